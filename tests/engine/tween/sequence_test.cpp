// Sequences: placement on the timeline, callbacks, loops (endless, restart, yoyo), nesting,
// kill and complete, children whose object dies, and refused edits.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

// Steps a world frame by frame and compares what a sequence's children have written with positions
// worked out on its timeline. Items are laid out while the sequence is being built; stepping the
// world then moves the sequence, which drives its children. Linear eases keep the expected values
// simple fractions of the elapsed time. Callback counters show whether a point on the timeline was
// passed once, repeatedly or not at all.
class SequenceTest : public testing::TweenFixture {};

// The target also sets y and z to 0, and the linear ease replaces the default one, so x follows
// time directly.
Tween LinearMoveX(Transform& t, float x, float duration) {
  return Tweens::LocalMove(t, {x, 0, 0}, duration).SetEase(Ease::Linear);
}

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackLayOutTheTimeline) {
  Transform& t = NewTransform();
  float joined = -1;
  int called = 0;
  int completed = 0;
  Sequence s =
      Tweens::NewSequence()
          .Append(LinearMoveX(t, 1, 1.0f))
          .Join(Tweens::Float(0, 1, 0.5f, [&](float v) { joined = v; }).SetEase(Ease::Linear))
          .AppendInterval(0.5f)
          .AppendCallback([&] { ++called; })
          .Append(LinearMoveX(t, 3, 1.0f))
          .OnComplete([&] { ++completed; });
  // 1.0 + 0.5 + 1.0: the joined half-second tween runs beside the first move and adds no length.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);

  Frames(15);  // 0.25 s
  EXPECT_NEAR(t.localPosition().x, 0.25f, 1e-3f);
  // The joined tween began with the move at 0, so 0.25 s is half of its 0.5 s.
  EXPECT_NEAR(joined, 0.5f, 1e-3f);
  Frames(15);  // 0.5 s
  EXPECT_EQ(joined, 1.0f);
  Frames(45);  // 1.25 s: in the interval
  EXPECT_EQ(t.localPosition().x, 1.0f);
  Frames(12);  // 1.45 s
  // The callback sits after the interval, at 1.5 s.
  EXPECT_EQ(called, 0);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  Frames(9);  // 1.6 s
  EXPECT_EQ(called, 1);
  // 0.1 s into the move from 1 to 3: 1 + 2 * 0.1 = 1.2.
  EXPECT_NEAR(t.localPosition().x, 1.2f, 1e-3f);  // the second move starts from the first's end
  Frames(24);                                     // 2.0 s
  EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-3f);
  EXPECT_EQ(completed, 0);
  Frames(30);  // 2.5 s
  EXPECT_EQ(t.localPosition().x, 3.0f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, InsertAndPrependIntervalPlaceItemsAtTimes) {
  float value = -1;
  int called = 0;
  Sequence s =
      Tweens::NewSequence()
          .Insert(0.5f,
                  Tweens::Float(0, 1, 0.5f, [&](float v) { value = v; }).SetEase(Ease::Linear))
          .InsertCallback(0.2f, [&] { ++called; })
          .PrependInterval(0.25f);
  // The tween ends at 0.5 + 0.5 = 1.0 s, and the prepended interval shifts everything by 0.25 s.
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Frames(26);  // 0.43 s
  EXPECT_EQ(called, 0);
  Frames(2);  // 0.47 s: the callback moved to 0.45
  EXPECT_EQ(called, 1);
  Frames(14);  // 0.7 s: the tween moved to 0.75
  // Still the initial -1: the setter is not called, even with the start value, before the tween's
  // own start.
  EXPECT_EQ(value, -1.0f);
  Frames(18);  // 1.0 s
  // (1.0 - 0.75) / 0.5 is half way.
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  Frames(15);
  EXPECT_EQ(value, 1.0f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessRestartReplaysEveryCycleAndCompleteEndsTheCurrentOne) {
  Transform& t = NewTransform();
  int starts = 0;
  int ends = 0;
  int completed = 0;
  Sequence s = Tweens::NewSequence()
                   .InsertCallback(0, [&] { ++starts; })
                   .Append(LinearMoveX(t, 1, 0.5f))
                   .AppendCallback([&] { ++ends; })
                   .AppendInterval(0.25f)
                   .SetLoops(-1)
                   .OnComplete([&] { ++completed; });
  Frames(150);  // 2.5 s: three cycles of 0.75 s and a third of the fourth
  // Cycles begin at 0, 0.75, 1.5 and 2.25 s, and the callback at time 0 fires in each of them.
  EXPECT_EQ(starts, 4);
  // The end callbacks came at 0.5, 1.25 and 2.0 s; the fourth is due at 2.75 s.
  EXPECT_EQ(ends, 3);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);  // back from the start, half way again
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(completed, 0);

  // An endless sequence has no last loop, so completing it plays out the current cycle: the
  // pending end callback fires, and no new cycle starts.
  s.Complete();
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_EQ(ends, 4);
  EXPECT_EQ(starts, 4);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, YoyoPlaysEveryOtherLoopBackwards) {
  Transform& t = NewTransform();
  int turns = 0;
  Sequence s = Tweens::NewSequence()
                   .Append(LinearMoveX(t, 1, 1.0f))
                   .AppendCallback([&] { ++turns; })
                   .SetLoops(2, LoopType::Yoyo);
  Frames(30);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);
  Frames(45);  // 1.25 s
  // 0.25 s into the way back: 1 - 0.25 = 0.75.
  EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-3f);
  Frames(45);  // 2.0 s
  EXPECT_EQ(t.localPosition().x, 0.0f);
  // The callback lies exactly on the turning point, which counts as one pass and not as one for
  // each direction.
  EXPECT_EQ(turns, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesPlayAndRestartInsideTheirParent) {
  Transform& t = NewTransform();
  float y = -1;
  Sequence inner = Tweens::NewSequence().Append(LinearMoveX(t, 1, 0.5f));
  Sequence outer =
      Tweens::NewSequence()
          .Append(Tweens::Float(0, 1, 0.5f, [&](float v) { y = v; }).SetEase(Ease::Linear))
          .Append(inner)
          .SetLoops(2);
  // Each loop is 0.5 + 0.5 s, and there are two loops.
  EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
  Frames(45);  // 0.75 s
  EXPECT_EQ(y, 1.0f);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-3f);
  Frames(30);  // 1.25 s: second loop, the inner sequence rewound to its start
  EXPECT_NEAR(y, 0.5f, 1e-3f);
  // The inner sequence starts 0.5 s into the loop and only 0.25 s have gone by, so x is reset by
  // the outer restart and not by the inner one playing.
  EXPECT_EQ(t.localPosition().x, 0.0f);
  // 121 frames in all, one past the 2.0 s end.
  Frames(46);
  EXPECT_EQ(t.localPosition().x, 1.0f);
  EXPECT_FALSE(outer.IsActive());
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, KillEndsChildrenQuietlyAndKillCompletePlaysTheRestAtOnce) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    // A new transform for each pass, so both start at position 0 and scale 1.
    Transform& t = NewTransform();
    int called = 0;
    int completed = 0;
    Tween move = LinearMoveX(t, 2, 1.0f);
    Sequence s = Tweens::NewSequence()
                     .Append(move)
                     .AppendCallback([&] { ++called; })
                     .Append(Tweens::Scale(t, 2.0f, 1.0f))
                     .OnComplete([&] { ++completed; });
    Frames(30);
    s.Kill(complete);
    EXPECT_FALSE(move.IsActive());
    // Far beyond the 2 s timeline, so a child that outlived the kill would show in the values
    // below.
    Frames(120);
    // Half of the 1 s move to 2 was played before the kill, which leaves x at 1.
    EXPECT_EQ(t.localPosition().x, complete ? 2.0f : 1.0f);
    // The scale tween was due at 1.0 s and had not started: a plain kill leaves it untouched,
    // while completing carries it to its end.
    EXPECT_EQ(t.localScale().x, complete ? 2.0f : 1.0f);
    EXPECT_EQ(called, complete ? 1 : 0);
    EXPECT_EQ(completed, complete ? 1 : 0);
  }
}

TEST_F(SequenceTest, AChildWhoseObjectDiesIsSkippedAndTheRestPlaysOn) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  int called = 0;
  int completed = 0;
  Tween bMove = LinearMoveX(b, 1, 1.0f);
  Sequence s = Tweens::NewSequence()
                   .Append(LinearMoveX(a, 1, 1.0f))
                   .Join(bMove)
                   .AppendCallback([&] { ++called; })
                   .OnComplete([&] { ++completed; });
  Frames(30);
  // Only the joined child belongs to b; the sequence keeps its length, and its callback still
  // comes at 1.0 s.
  Destroy(&b.gameObject());
  EXPECT_FALSE(bMove.IsActive());
  Frames(31);
  EXPECT_EQ(a.localPosition().x, 1.0f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EditsThatWouldBreakATimelineAreRefusedWithALogLine) {
  LogCapture log;
  Tween shared = Tweens::Float(0, 1, 0.5f, nullptr);
  Sequence first = Tweens::NewSequence().Append(shared);
  Sequence second = Tweens::NewSequence().Append(shared);
  // The refused child adds nothing, so the second sequence stays empty.
  EXPECT_EQ(second.Duration(), 0.0f);
  EXPECT_TRUE(log.Contains("one sequence only"));

  Sequence self = Tweens::NewSequence();
  // Appending a sequence to itself is refused for the same reason as a second parent.
  self.Append(self);
  Sequence outer = Tweens::NewSequence();
  Sequence inner = Tweens::NewSequence().Append(Tweens::Float(0, 1, 0.5f, nullptr));
  outer.Append(inner);
  inner.Append(outer);  // would contain itself
  // Three refusals so far: the shared tween, the sequence in itself, and the outer one in its own
  // child.
  EXPECT_EQ(log.Count("one sequence only"), 3);
  EXPECT_FLOAT_EQ(inner.Duration(), 0.5f);

  Sequence endless = Tweens::NewSequence().Append(Tweens::Float(0, 1, 0.5f, nullptr).SetLoops(-1));
  // An endless child would leave no end to place later items at, so it is taken in as one 0.5 s
  // loop.
  EXPECT_FLOAT_EQ(endless.Duration(), 0.5f);
  EXPECT_TRUE(log.Contains("single loop"));

  // Its parent drives its time, so a child cannot be completed alone and stays active.
  shared.Complete();
  EXPECT_TRUE(shared.IsActive());
  EXPECT_TRUE(log.Contains("completes with its sequence"));

  // One step starts the sequence and closes its timeline: both edits below are refused and the
  // length stays 0.5 s.
  Frames(1);
  first.Append(Tweens::Float(0, 1, 5.0f, nullptr)).AppendCallback([] {});
  EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
  EXPECT_TRUE(log.Contains("before the sequence starts"));
}

}  // namespace
}  // namespace engine
