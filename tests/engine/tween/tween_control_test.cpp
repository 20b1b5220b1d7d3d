// Ending tweens: kill, kill with complete, Complete, killing by transform, death with the owner,
// and killing or making tweens from inside callbacks while the update loop runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine {
namespace {

using testing::Near;

// Ends tweens in different ways and checks what is left behind: the values written, the callbacks
// fired, and the handles still held. A tween can end through its handle, through its transform, or
// through the death of the object or component it is tied to. Stepping on after the end shows that
// nothing more is written or called. Some callbacks kill, create or replace tweens while the
// update loop is walking over them, and a stale handle must not reach the tween that later reuses
// its record.
class TweenControlTest : public testing::TweenFixture {};

TEST_F(TweenControlTest, KillLeavesValuesWhileCompletingJumpsToTheEndAndFiresOnce) {
  struct Case {
    const char* name;
    // Takes the handle by value; a copy controls the same tween as the original.
    std::function<void(Tween)> end;
    float x;
    int completions;
  };
  const Case cases[] = {
      {"Kill", [](Tween t) { t.Kill(); }, 5.0f, 0},
      {"KillComplete", [](Tween t) { t.Kill(true); }, 10.0f, 1},
      {"Complete", [](Tween t) { t.Complete(); }, 10.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& tr = NewTransform(c.name);
    int completions = 0;
    int updates = 0;
    Tween t = Tweens::Move(tr, {10, 0, 0}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completions; });
    Seconds(0.5f);
    c.end(t);
    // The linear move is half way at 0.5 s, so a plain kill leaves x at 5 while the completing
    // ways jump to 10.
    EXPECT_NEAR(tr.position().x, c.x, 1e-3f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_FALSE(t.IsActive());
    const int updatesAtEnd = updates;
    // Runs past the planned end, where a tween that was still alive would update or complete
    // again.
    Seconds(1.0f);
    EXPECT_EQ(updates, updatesAtEnd);
    EXPECT_EQ(completions, c.completions);
    t.Complete();  // a dead handle does nothing
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenControlTest, KillByTransformEndsOnlyThatTransformsTweens) {
  Transform& item = NewTransform("item");
  Transform& other = NewTransform("other");
  int completions = 0;
  auto start = [&] {
    // A sequence without a target of its own is found through its first tween's target.
    Tweens::NewSequence().Append(Tweens::Move(item, {4, 0, 0}, 1.0f)).AppendCallback([&] {
      ++completions;
    });
    Tweens::Scale(item, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    // The 5 s delay keeps this one waiting when the kill comes at 0.25 s.
    Tweens::Rotate(item, {0, 90, 0}, 1.0f).SetDelay(5).OnComplete([&] { ++completions; });
    Tweens::NewSequence()
        .Append(Tweens::Float(0, 1, 1.0f, nullptr))
        .AppendCallback([&] { ++completions; })
        .SetTarget(item);
  };
  Tween untouched = Tweens::Move(other, {1, 0, 0}, 1.0f);

  start();
  Seconds(0.25f);
  // Counts the two sequences and the two single tweens; the move inside the first sequence is not
  // counted separately.
  EXPECT_EQ(Tweens::Kill(item, true), 4);
  EXPECT_EQ(item.position(), (Vec3{4, 0, 0}));
  EXPECT_EQ(item.localScale(), (Vec3{2, 2, 2}));
  EXPECT_TRUE(Near(item.rotation(), Quat::Euler(0, 90, 0)));  // even the one still waiting
  EXPECT_EQ(completions, 4);
  EXPECT_FALSE(Tweens::IsTweening(item));
  EXPECT_TRUE(untouched.IsActive());

  // The first round ended at the final values, so put the start values back before the second.
  item.SetPosition({});
  item.SetLocalScale(Vec3::One());
  item.SetRotation(Quat{});
  completions = 0;
  start();
  Seconds(0.25f);
  // The move is under way here, so the comparison after the kill would reveal any later write.
  const Vec3 midway = item.position();
  EXPECT_EQ(Tweens::Kill(item), 4);
  Seconds(1.0f);
  EXPECT_EQ(item.position(), midway);
  EXPECT_EQ(completions, 0);
  // Its 1 s ran out during the 1.5 s of both rounds.
  EXPECT_EQ(Tweens::ActiveCount(), 0);  // `untouched` finished meanwhile
}

// Destroys its victim in Update and looks at it again in LateUpdate, after the tween phase; the
// memory lives until the end of the frame, so a stray write would show.
struct Saboteur : Component {
  // Set from outside between frames; it must be cleared before the frame ends, when the object's
  // memory goes.
  GameObject* victim = nullptr;
  Vec3 before;
  Vec3 afterTweens;
  void Update() override {
    if (!victim) return;
    before = victim->transform().position();
    // The pointer is kept on purpose, so that LateUpdate can still read the position.
    Destroy(victim);
  }
  void LateUpdate() override {
    if (!victim) return;
    afterTweens = victim->transform().position();
    // Left set, it would make the next Update read and destroy a freed object.
    victim = nullptr;
  }
};

TEST_F(TweenControlTest, ATweenDiesWithItsObjectWithoutTouchingItOrCompleting) {
  Transform& item = NewTransform("item");
  auto* saboteur = NewTransform("saboteur").gameObject().AddComponent<Saboteur>();
  int updates = 0;
  int completions = 0;
  Tween move = Tweens::Move(item, {10, 0, 0}, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completions;
  });
  // The explicit target ties the whole sequence to the item, so it ends as a whole and does not
  // skip the dead child and complete.
  Tween sequence = Tweens::NewSequence()
                       .Append(Tweens::Scale(item, 3.0f, 1.0f))
                       .OnComplete([&] { ++completions; })
                       .SetTarget(item);
  Seconds(0.25f);
  const int updatesBefore = updates;
  saboteur->victim = &item.gameObject();
  Frames(1);
  // Compared exactly: the tween phase lies between the two readings and must not have moved the
  // item at all.
  EXPECT_EQ(saboteur->afterTweens, saboteur->before);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(sequence.IsActive());
  Seconds(1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, AnOwnerDestroyedBetweenFramesEndsItsTweensAtOnce) {
  Transform& item = NewTransform("item");
  Tween t = Tweens::Move(item, {1, 0, 0}, 1.0f);
  Seconds(0.1f);
  Destroy(&item.gameObject());
  // No frame is stepped in between: destroying the owner ends the tween right away.
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // The update loop must also cope with the frames after the owner is gone.
  Frames(2);
}

TEST_F(TweenControlTest, DelayedCallsDieWithTheObjectOrComponentTheyAreLinkedTo) {
  struct Owner : Component {};
  struct Case {
    const char* name;
    // Linking to a component covers two deaths: the component removed alone, and the component
    // going down with its object.
    bool linkComponent;
    bool destroyComponentOnly;
  };
  const Case cases[] = {
      {"object", false, false},
      {"component", true, true},
      {"component's object", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = NewTransform(c.name).gameObject();
    Owner* owner = o.AddComponent<Owner>();
    int linked = 0;
    // The unlinked call is the control: it fires at 0.5 s and proves that the linked one had its
    // chance.
    int free = 0;
    Tween call = Tweens::DelayedCall(0.5f, [&] { ++linked; });
    if (c.linkComponent) {
      call.SetLink(*owner);
    } else {
      call.SetLink(o);
    }
    Tweens::DelayedCall(0.5f, [&] { ++free; });
    Seconds(0.25f);
    if (c.destroyComponentOnly) {
      Destroy(owner);
    } else {
      Destroy(&o);
    }
    // Reaches 0.75 s, past the moment when both calls were due.
    Seconds(0.5f);
    EXPECT_EQ(linked, 0);
    EXPECT_EQ(free, 1);
  }
}

TEST_F(TweenControlTest, CallbacksMayKillOtherTweensOrTheirOwnWhileTheLoopRuns) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  Transform& c = NewTransform("c");
  int bUpdates = 0;
  int bCompletions = 0;
  int cCompletions = 0;
  Tween tb = Tweens::Move(b, {1, 0, 0}, 1.0f).OnUpdate([&] { ++bUpdates; }).OnComplete([&] {
    ++bCompletions;
  });
  // Captures a copy of the handle, which is enough to kill the other tween half way through its
  // second.
  Tweens::Move(a, {1, 0, 0}, 0.5f).OnComplete([tb] { tb.Kill(); });
  // Declared before the tween is made, because the callback captures it by reference and kills
  // through it; the assignment is done before a frame runs the callback.
  Tween tc;
  tc = Tweens::Move(c, {1, 0, 0}, 1.0f).OnUpdate([&] { tc.Kill(); }).OnComplete([&] {
    ++cCompletions;
  });
  Seconds(0.5f);
  const int bUpdatesAtKill = bUpdates;
  // The tween killed itself in its first update, so this is still the position from that frame.
  const Vec3 cAfterFirstFrame = c.position();
  Seconds(1.0f);
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(bUpdates, bUpdatesAtKill);
  EXPECT_EQ(bCompletions, 0);
  EXPECT_EQ(c.position(), cAfterFirstFrame);
  EXPECT_EQ(cCompletions, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, CallbacksMayMakeTweensAndKillEverything) {
  Transform& item = NewTransform("item");
  int hops = 0;
  // Each completion starts the next hop from inside the loop; the new one starts next frame.
  std::function<void()> hop = [&] {
    // The third completion stops the chain. The hops end at x = 1, 2 and 3, which gives the final
    // position below.
    if (++hops == 3) return;
    Tweens::Move(item, {static_cast<float>(hops + 1), 0, 0}, 0.25f).OnComplete(hop);
  };
  Tweens::Move(item, {1, 0, 0}, 0.25f).OnComplete(hop);
  // Three hops of 0.25 s, with room for the frames between them.
  Seconds(1.0f);
  EXPECT_EQ(hops, 3);
  EXPECT_EQ(item.position(), (Vec3{3, 0, 0}));

  int later = 0;
  for (int i = 0; i < 5; ++i) Tweens::DelayedCall(0.5f, [&] { ++later; });
  // Must stop the five calls due later as well as the one due in the same frame but not yet
  // reached.
  Tweens::DelayedCall(0.25f, [] { Tweens::KillAll(); });
  Tweens::DelayedCall(0.25f, [&] { ++later; });  // same frame, after the KillAll
  Seconds(1.0f);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenControlTest, ACallbackMayReplaceItsOwnCallback) {
  int first = 0;
  int second = 0;
  Tween t;
  t = Tweens::Float(0, 1, 1.0f, nullptr).OnUpdate([&] {
    ++first;
    // Replaces the function that is running at this moment; from the next update on the new one is
    // called, so the first count stays at 1.
    t.OnUpdate([&] { ++second; });
  });
  Seconds(0.5f);
  EXPECT_EQ(first, 1);
  // About 29 of the 30 frames are left for the second callback; 20 leaves a margin.
  EXPECT_GT(second, 20);
}

TEST_F(TweenControlTest, RecycledRecordsNeverAnswerToOldHandles) {
  auto& manager = world.Service<TweenManager>();
  Tween old = Tweens::Float(0, 1, 1.0f, nullptr);
  old.Kill();
  // Gives the manager a frame to take the killed record back.
  Frames(1);
  // Endless, so that it outlives the churn below and is the one tween still counted at the end.
  Tween fresh = Tweens::Float(0, 1, 1.0f, nullptr).SetLoops(-1);
  EXPECT_EQ(fresh.id().index, old.id().index);  // same record, new serial
  EXPECT_FALSE(old.IsActive());
  // Both calls go through the stale handle and must not touch the new tween in the same record.
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());

  // Churn: made and ended every frame, the pool of records stays as it is.
  const size_t capacity = manager.RecordCapacity();
  for (int i = 0; i < 200; ++i) {
    for (int k = 0; k < 5; ++k) Tweens::DelayedCall(0.0f, [] {});
    Frames(1);
  }
  // 1000 calls were made; growth of up to 64 records is allowed, far less than one record per
  // call.
  EXPECT_LE(manager.RecordCapacity(), capacity + 64);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST(TweenNoWorldTest, WithoutAWorldTweensAreRefusedWithALogLine) {
  // A plain test without the fixture, whose world member would defeat the purpose. A world left
  // over elsewhere would make the checks below meaningless, so stop here.
  ASSERT_EQ(World::Current(), nullptr);
  LogCapture log;
  int calls = 0;
  Tween t = Tweens::DelayedCall(0.1f, [&] { ++calls; });
  EXPECT_FALSE(t.IsActive());
  // Chaining on a refused handle must do nothing, and even Complete must not run the callbacks.
  t.SetDelay(1).OnComplete([&] { ++calls; }).Complete();
  Tweens::NewSequence().Append(t).Kill(true);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("need a world"));
}

}  // namespace
}  // namespace engine
