/*
 * Plays pooled tween records once per frame. Update advances each top-level record through Goto,
 * which reads the start values on the first move, then either writes one value (Apply) or moves a
 * sequence's children (MoveSequence, Pass), and fires the callbacks. Ending a tween just marks its
 * record; FlushDead returns records to the free list later, when no step or callback is running,
 * which depth_ tracks. Setters, getters and callbacks are user code that may end any tween, so
 * after each such call the record is checked again by index and serial. A false result from a
 * playback method means that the tween is gone.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Serials are unique across managers, so a handle from a world that is gone never matches a
// record of the next one.
uint32_t g_lastSerial = 0;
uint32_t NextSerial() {
  // Zero is skipped when the counter wraps, because a serial of 0 means "no tween".
  if (++g_lastSerial == 0) ++g_lastSerial;
  return g_lastSerial;
}

uint64_t Key(ObjectId id) {
  // The index fills the high half and the generation the low half, so ids can be sorted and
  // searched as plain integers.
  return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Lands exactly on b when e is 1: a + (b - a) * 1 can miss by an ulp.
Vec3 LerpTo(Vec3 a, Vec3 b, float e) {
  return e == 1.0f ? b : a + (b - a) * e;
}
float LerpTo(float a, float b, float e) {
  return e == 1.0f ? b : a + (b - a) * e;
}

// Height of the jump arc as a fraction of the jump power: numJumps parabolas, 0 at both ends.
float Hop(float e, int numJumps) {
  // Back curves push e outside 0 to 1, where the arc stays flat. Inside, two jumps at e = 0.25
  // give u = 0.5 and the full height, and at e = 0.5 they touch the ground.
  if (numJumps <= 0 || e <= 0.0f || e >= 1.0f) return 0.0f;
  float s = e * static_cast<float>(numJumps);
  float u = s - std::floor(s);
  return 4.0f * u * (1.0f - u);
}

// A huge step through a short looping sequence plays out at most this many loops with callbacks.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Current() {
  World* w = World::Current();
  return w ? w->FindService<TweenManager>() : nullptr;
}

// Unlike Current, this logs when there is no world. A null result has that one cause.
TweenManager* TweenManager::Require() {
  World* w = World::Current();
  if (!w) {
    LogError("Tweens need a world; the tween was not started");
    return nullptr;
  }
  return &w->Service<TweenManager>();
}

void TweenManager::OnPhase(FramePhase phase) {
  // Both clocks are passed on, since each top-level record chooses its own through realTime.
  if (phase == FramePhase::Tweens) Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

// ---------------------------------------------------------------- records

TweenManager::Record* TweenManager::Find(TweenId id) {
  if (id.serial == 0 || id.index >= count_) return nullptr;
  Record& r = At(id.index);
  // A reused record carries a new serial, so a handle to its former tween no longer matches.
  return r.alive && r.serial == id.serial ? &r : nullptr;
}

const TweenManager::Record* TweenManager::Find(TweenId id) const {
  if (id.serial == 0 || id.index >= count_) return nullptr;
  const Record& r = At(id.index);
  return r.alive && r.serial == id.serial ? &r : nullptr;
}

// An id index of 0 means that no owner was set. `target` is a raw pointer, and this check is what
// shows that it may still be followed, so it has to come before a use of `target` and again after
// user code has run.
bool TweenManager::OwnersAlive(const Record& r) const {
  if (r.targetId.index != 0 && !ObjectTable::Resolve(r.targetId)) return false;
  if (r.linkId.index != 0 && !ObjectTable::Resolve(r.linkId)) return false;
  return true;
}

std::pair<TweenId, TweenManager::Record*> TweenManager::Create(Kind kind, float duration) {
  // Compacting walks every record, so it waits until enough have ended to pay for itself;
  // otherwise the next Update frees them.
  if (free_.empty() && depth_ == 0 && dead_ >= std::max<size_t>(kChunk, active_.size() / 4)) {
    FlushDead();
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // Chunks are separate heap blocks that stay put as the pool grows, so a Record reference
    // survives tweens being created in a callback.
    if (count_ % kChunk == 0) chunks_.push_back(std::make_unique<std::array<Record, kChunk>>());
    index = count_++;
  }
  Record& r = At(index);
  std::vector<SequenceItem> items = std::move(r.items);  // keeps its capacity for reuse
  items.clear();
  r = Record{};
  r.items = std::move(items);
  r.serial = NextSerial();
  r.alive = true;
  r.kind = kind;
  r.duration = std::max(0.0f, duration);
  // A sequence's own ease is not applied to its children's time, and SetEase ignores sequences as
  // well.
  r.ease = kind == Kind::Sequence ? Ease::Linear : defaultEase_;
  active_.push_back(index);
  return {TweenId{index, r.serial}, &r};
}

// Marks the record and its children and leaves their storage and functions alone, because one of
// those functions may be running right now. A child killed on its own stays in its sequence's item
// list, where Pass skips it.
void TweenManager::KillRecord(uint32_t index) {
  Record& r = At(index);
  if (!r.alive) return;
  r.alive = false;
  // Children are not counted: they are freed along with their sequence, not through active_.
  if (r.parent == kNone) ++dead_;
  for (const SequenceItem& item : r.items) {
    if (item.child != kNone) KillRecord(item.child);
  }
}

// Takes the children along, since active_ no longer lists them. Clearing the functions releases
// whatever they captured, and the zero serial makes old handles stale.
void TweenManager::Free(uint32_t index) {
  Record& r = At(index);
  for (const SequenceItem& item : r.items) {
    if (item.child != kNone) Free(item.child);
  }
  r.items.clear();
  r.setter = nullptr;
  r.getter = nullptr;
  r.endGetter = nullptr;
  r.onComplete = nullptr;
  r.onUpdate = nullptr;
  r.alive = false;
  r.serial = 0;
  free_.push_back(index);
}

void TweenManager::FlushDead() {
  // Only with no callback on the stack: a running callback's record must keep its functions.
  if (depth_ > 0 || (dead_ == 0 && !detached_)) return;
  size_t kept = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    const uint32_t index = active_[i];
    Record& r = At(index);
    // Free leaves `parent` set, so a child that comes up after its freed sequence is still dropped
    // here and not freed a second time.
    if (r.parent != kNone) continue;  // played by its sequence from now on
    if (!r.alive) {
      Free(index);
      continue;
    }
    // Survivors keep their order, which is the order in which Update plays them.
    active_[kept++] = index;
  }
  active_.resize(kept);
  dead_ = 0;
  detached_ = false;
}

// The slot must hold a function. False means that the callback ended the tween, and the caller
// must stop working on it.
bool TweenManager::Fire(uint32_t index, uint32_t serial, std::function<void()> Record::*slot) {
  // Called from a moved-out copy, so the callback may replace or end its own tween.
  Record& r = At(index);
  std::function<void()> callback = std::move(r.*slot);
  r.*slot = nullptr;
  callback();
  if (!Alive(index, serial)) return false;
  // The callback goes back for the next time, unless it installed a successor while it ran.
  if (!(r.*slot)) r.*slot = std::move(callback);
  return true;
}

// ---------------------------------------------------------------- frame

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // While depth_ is above 0 no record is freed and active_ is not compacted. Callbacks can still
  // append to it and make it reallocate, hence the loop by index.
  ++depth_;
  const size_t n = active_.size();  // tweens made by callbacks start next step
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    Record& r = At(index);
    if (!r.alive || r.parent != kNone || r.paused) continue;
    const float step = r.realTime ? unscaledDeltaTime : deltaTime;
    if (step <= 0.0f) continue;  // frozen: not even started
    const uint32_t serial = r.serial;
    if (!Goto(index, r.position + step, true)) continue;
    // An OnComplete that calls SetLoops(-1) turns the tween endless and so keeps it alive here.
    if (Alive(index, serial) && r.reachedEnd && r.loops >= 0) KillRecord(index);
  }
  --depth_;
  FlushDead();
}

// ---------------------------------------------------------------- playback

double TweenManager::PlayLength(const Record& r) {
  if (r.loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(r.duration) * r.loops;
}

// Splits a play time into a loop number and a time within that loop. With duration 2 and 3 loops,
// 4.5 gives loop 2 at 0.5. An inner boundary belongs to the next loop (2 gives loop 1 at 0), but
// the final end stays in the last one (6 gives loop 2 at 2), so the tween rests on its end value.
TweenManager::LoopPoint TweenManager::LoopAt(const Record& r, double playTime) {
  if (r.duration <= 0.0f) return {r.loops > 0 ? r.loops - 1 : 0, 0.0};
  if (r.loops >= 0 && playTime >= PlayLength(r)) return {r.loops - 1, r.duration};
  if (playTime <= 0) return {0, 0.0};
  const double d = r.duration;
  double loops = std::floor(playTime / d);
  // The division can round up to the loop count just before the end; this keeps the loop number in
  // range.
  if (r.loops >= 0) loops = std::min(loops, static_cast<double>(r.loops - 1));
  // Limits the value before the cast, as converting a double too large for int is undefined.
  loops = std::min(loops, static_cast<double>(std::numeric_limits<int>::max()));
  return {static_cast<int>(loops), std::clamp(playTime - loops * d, 0.0, d)};
}

// Moves a tween to an absolute position that includes its delay; `fire` false seeks without
// callbacks. Returns true while the delay is still running, and false once the tween has ended.
bool TweenManager::Goto(uint32_t index, double position, bool fire) {
  Record& r = At(index);
  const uint32_t serial = r.serial;
  if (!OwnersAlive(r)) {
    KillRecord(index);
    return false;
  }
  const double previous = r.position;
  r.position = position;
  double to = position - r.delay;
  if (to < 0) {
    // Still waiting, or already showing the start; a parent playing backwards may bring it
    // back here from further on.
    if (!r.started || previous < r.delay) return true;
    // For example, with a delay of 1, going back from 1.5 to 0.5 must still write the start value
    // once.
    to = 0;
  }
  double from = -1;  // before the first frame: callbacks at time 0 fire
  if (!r.started) {
    if (!Start(index)) return false;
  } else if (previous >= 0) {
    from = previous - r.delay;
  }

  if (r.kind == Kind::Sequence) {
    if (!MoveSequence(index, from, to, fire)) return false;
  } else if (!Apply(index, LoopAt(r, to))) {
    return false;
  }
  if (fire && r.onUpdate && !Fire(index, serial, &Record::onUpdate)) return false;

  if (to < PlayLength(r)) {
    // Moving back before the end arms OnComplete again, so a child of a looping sequence completes
    // once in each loop that brings it to its end.
    r.reachedEnd = false;
    return true;
  }
  if (r.reachedEnd) return true;
  // Set before the callback runs: if OnComplete calls Complete on its own tween, the nested Goto
  // finds the end already reached and does not fire it again.
  r.reachedEnd = true;
  if (!fire) return true;
  if (r.onComplete && !Fire(index, serial, &Record::onComplete)) return false;
  return true;
}

// Runs on the first move after the delay, so the tween continues from wherever its target is by
// then. Rewind leaves `started` set, so later loops reuse these values. Apart from Float and
// Sequence, each kind follows `target`, which must be set before the first step.
bool TweenManager::Start(uint32_t index) {
  Record& r = At(index);
  const uint32_t serial = r.serial;
  r.started = true;
  Transform* t = r.target;
  switch (r.kind) {
    case Kind::Float:
      if (r.getter) {
        r.f0 = r.getter();
        // The getter may have ended this tween or destroyed its owners.
        if (!Alive(index, serial)) return false;
        if (!OwnersAlive(r)) {
          KillRecord(index);
          return false;
        }
      }
      break;
    case Kind::Move:
    case Kind::Jump:
      r.from = t->position();
      break;
    case Kind::LocalMove:
    case Kind::LocalJump:
    case Kind::ShakePosition:
    case Kind::PunchPosition:
      r.from = t->localPosition();
      break;
    case Kind::Rotate:
      // Both forms are kept because Apply picks one by rotateMode: quaternions for the shortest
      // way, Euler angles for turns beyond 360 degrees.
      r.qFrom = t->rotation();
      r.from = t->eulerAngles();
      break;
    case Kind::LocalRotate:
      r.qFrom = t->localRotation();
      r.from = t->localEulerAngles();
      break;
    case Kind::Scale:
    case Kind::PunchScale:
      r.from = t->localScale();
      break;
    case Kind::Sequence:
      break;
  }
  return true;
}

bool TweenManager::Apply(uint32_t index, LoopPoint at) {
  Record& r = At(index);
  const uint32_t serial = r.serial;
  // A tween without duration counts as finished at once.
  float t = r.duration > 0.0f ? static_cast<float>(at.time / r.duration) : 1.0f;
  // Flipped before easing, so the way back retraces the same curve: a quarter into an odd loop
  // shows the value of t = 0.75.
  if (r.loopType == LoopType::Yoyo && (at.loop & 1)) t = 1.0f - t;
  const float e = EvaluateEase(r.ease, t);

  // Callers check the owners right before; a getter is user code and may destroy them.
  if (r.endGetter) {
    // Read again at each step, so the end point can follow something that moves.
    r.to = r.endGetter();
    if (!Alive(index, serial)) return false;
    if (!OwnersAlive(r)) {
      KillRecord(index);
      return false;
    }
  }
  Transform* tr = r.target;
  switch (r.kind) {
    case Kind::Float:
      if (r.setter) r.setter(LerpTo(r.f0, r.f1, e));
      return Alive(index, serial);
    case Kind::Move:
      tr->SetPosition(LerpTo(r.from, r.to, e));
      break;
    case Kind::LocalMove:
      tr->SetLocalPosition(LerpTo(r.from, r.to, e));
      break;
    case Kind::Jump:
    case Kind::LocalJump: {
      Vec3 p = LerpTo(r.from, r.to, e);
      p.y += r.power * Hop(e, r.count);
      if (r.kind == Kind::Jump) {
        tr->SetPosition(p);
      } else {
        tr->SetLocalPosition(p);
      }
      break;
    }
    case Kind::Rotate:
    case Kind::LocalRotate: {
      Quat q;
      if (e == 1.0f) {
        q = r.qTo;
      } else if (r.rotateMode == RotateMode::Fast) {
        // Unclamped, so that Back curves can swing past the end rotation.
        q = Quat::SlerpUnclamped(r.qFrom, r.qTo, e);
      } else {
        q = Quat::Euler(LerpTo(r.from, r.to, e));
      }
      if (r.kind == Kind::Rotate) {
        tr->SetRotation(q);
      } else {
        tr->SetLocalRotation(q);
      }
      break;
    }
    case Kind::Scale:
      tr->SetLocalScale(LerpTo(r.from, r.to, e));
      break;
    case Kind::ShakePosition: {
      // Three detuned sines under a decaying envelope: ends exactly where it started.
      const float cycles = std::max(1.0f, static_cast<float>(r.count) * r.duration);
      const float a = 2.0f * kPi * cycles * e;
      const float decay = 1.0f - e;
      Vec3 offset{r.amount.x * std::sin(a + r.phase.x),
                  r.amount.y * std::sin(a * 1.37f + r.phase.y),
                  r.amount.z * std::sin(a * 0.83f + r.phase.z)};
      tr->SetLocalPosition(e >= 1.0f ? r.from : r.from + offset * decay);
      break;
    }
    case Kind::PunchPosition:
    case Kind::PunchScale: {
      // Half waves of a decaying sine; elasticity scales the swings back past the start.
      const float halfWaves = static_cast<float>(std::max(1, r.count));
      float s = std::sin(kPi * halfWaves * e);
      // For punches f1 holds the elasticity, not an end value. With count 3 and f1 = 0.4, e = 0.5
      // gives a sine of -1, scaled to -0.4 and halved by the decay: 0.2 of the amount on the far
      // side of the start.
      if (s < 0) s *= r.f1;
      const Vec3 v = e >= 1.0f ? r.from : r.from + r.amount * (s * (1.0f - e));
      if (r.kind == Kind::PunchScale) {
        tr->SetLocalScale(v);
      } else {
        tr->SetLocalPosition(v);
      }
      break;
    }
    case Kind::Sequence:
      break;
  }
  return true;
}

// Splits a move that crosses loops into one Pass per loop. With a length of 2 and 3 restarting
// loops, going from 1.5 to 4.5 plays loop 0 from 1.5 to 2, all of loop 1, then loop 2 up to 0.5.
bool TweenManager::MoveSequence(uint32_t index, double from, double to, bool fire) {
  Record& s = At(index);
  const double length = s.duration;
  if (to >= from) {
    const LoopPoint a = from < 0 ? LoopPoint{0, -1.0} : LoopAt(s, from);
    const LoopPoint b = LoopAt(s, to);
    if (a.loop == b.loop) return Pass(index, a.loop, a.time, b.time, fire);
    if (!Pass(index, a.loop, a.time, length, fire)) return false;
    for (int loop = a.loop + 1; loop <= b.loop; ++loop) {
      // Drops loops from the middle and keeps the latest ones. If b.loop is 100 and loop is 1, it
      // jumps to 37, and 37 to 100 are 64 loops.
      if (b.loop - loop >= kMaxLoopsPerStep) loop = b.loop - kMaxLoopsPerStep + 1;
      const bool restart = s.loopType == LoopType::Restart;
      if (restart) RewindChildren(index);
      const double end = loop == b.loop ? b.time : length;
      // A restarted loop begins at -1, before its first instant, so callbacks at time 0 fire
      // again. A yoyo loop begins at 0, the turning point that the previous pass already covered,
      // so a callback there does not fire twice.
      if (!Pass(index, loop, restart ? -1.0 : 0.0, end, fire)) return false;
    }
    return true;
  }
  // Backwards: only inside a parent that plays backwards. Across loops it just seeks.
  const LoopPoint a = LoopAt(s, from);
  const LoopPoint b = LoopAt(s, to);
  if (a.loop == b.loop) return Pass(index, a.loop, a.time, b.time, fire);
  RewindChildren(index);
  return Pass(index, b.loop, -1.0, b.time, false);
}

// Moves the items within one loop; `from` and `to` are times in that loop. Equal times move
// nothing.
bool TweenManager::Pass(uint32_t index, int loop, double from, double to, bool fire) {
  Record& s = At(index);
  const uint32_t serial = s.serial;
  const double length = s.duration;
  if (s.loopType == LoopType::Yoyo && (loop & 1)) {
    // Odd yoyo loops are mirrored into a backward move: with a length of 2, going from 0.5 to 1.5
    // becomes 1.5 to 0.5. A start before the loop maps past its end, so that items lying exactly
    // at the end are included.
    from = from < 0 ? length + 1.0 : length - from;
    to = length - to;
  }
  // Items are never added once the sequence plays, so the vector does not move under us.
  if (from < to) {
    for (size_t i = 0; i < s.items.size(); ++i) {
      SequenceItem& item = s.items[i];
      if (item.child == kNone) {
        // Excludes `from` and includes `to`, so a callback on the border of two steps fires in the
        // first one and is not repeated in the second.
        if (fire && item.callback && from < item.start && item.start <= to) {
          item.callback();
          if (!Alive(index, serial)) return false;
        }
        continue;
      }
      // Judged by overlap, not by the end time alone: a step from 0.9 to 2 over a tween lying from
      // 1 to 1.5 still drives it, and the clamp below puts it at its end.
      if (to < item.start || from > item.start + item.span || !At(item.child).alive) continue;
      // The result is not used, because a child that ends, say with its target, does not stop the
      // sequence. What matters next is whether the sequence itself survived.
      Goto(item.child, std::clamp(to - item.start, 0.0, item.span), fire);
      if (!Alive(index, serial)) return false;
    }
  } else if (to < from) {
    // Backwards, last item first, so the earliest tween of a property has the last word.
    for (size_t i = s.items.size(); i-- > 0;) {
      SequenceItem& item = s.items[i];
      if (item.child == kNone) {
        if (fire && item.callback && to <= item.start && item.start < from) {
          item.callback();
          if (!Alive(index, serial)) return false;
        }
        continue;
      }
      if (from < item.start || to > item.start + item.span || !At(item.child).alive) continue;
      Goto(item.child, std::clamp(to - item.start, 0.0, item.span), fire);
      if (!Alive(index, serial)) return false;
    }
  }
  return true;
}

void TweenManager::RewindChildren(uint32_t index) {
  // Last item first: when two tweens drive one property, the earliest one's start wins.
  Record& s = At(index);
  for (size_t i = s.items.size(); i-- > 0;) {
    const uint32_t child = s.items[i].child;
    if (child != kNone && At(child).alive) Rewind(child);
  }
}

void TweenManager::Rewind(uint32_t index) {
  Record& r = At(index);
  // A tween that has not started has captured no start values to put back.
  if (r.started) {
    if (r.kind == Kind::Sequence) {
      RewindChildren(index);
    } else if (OwnersAlive(r)) {
      Apply(index, {0, 0.0});
    }
  }
  // Negative means "before the first frame": the next Goto then treats a callback at time 0 as not
  // yet passed.
  r.position = -1;
  r.reachedEnd = false;
}

void TweenManager::CompleteRecord(uint32_t index) {
  Record& r = At(index);
  const uint32_t serial = r.serial;
  if (!OwnersAlive(r)) {
    KillRecord(index);
    return;
  }
  if (r.loops < 0) {
    // Endless: complete at the end of the loop it is in.
    const double played = std::max(0.0, r.position - r.delay);
    // With duration 2 and 5 s played it is in loop 2, so loops becomes 3 and the end lies at 6 s.
    // One that has not started gets a single loop.
    r.loops = r.started ? LoopAt(r, played).loop + 1 : 1;
  }
  // Holds back freeing while the callbacks run; the record itself waits for a later FlushDead.
  ++depth_;
  Goto(index, r.delay + PlayLength(r), true);
  --depth_;
  if (Alive(index, serial)) KillRecord(index);
}

// ---------------------------------------------------------------- handle operations

bool TweenManager::IsActive(TweenId id) const {
  const Record* r = Find(id);
  // An owner may be gone before the next step has marked the record, so the owners are checked
  // here as well.
  return r && OwnersAlive(*r);
}

bool TweenManager::IsPlaying(TweenId id) const {
  const Record* r = Find(id);
  return r && !r->paused && OwnersAlive(*r);
}

void TweenManager::Kill(TweenId id, bool complete) {
  Record* r = Find(id);
  if (!r) return;
  if (!complete) {
    // Also allowed for a tween inside a sequence; the rest of the sequence plays on.
    KillRecord(id.index);
    return;
  }
  Complete(id);
}

void TweenManager::Complete(TweenId id) {
  Record* r = Find(id);
  if (!r) return;
  if (r->parent != kNone) {
    LogWarning("Tween: a tween inside a sequence completes with its sequence");
    return;
  }
  CompleteRecord(id.index);
}

// Update looks at the flag on top-level records alone. Pausing does not hold back Complete, nor a
// tween that a sequence is driving.
void TweenManager::SetPaused(TweenId id, bool paused) {
  if (Record* r = Find(id)) r->paused = paused;
}

float TweenManager::Elapsed(TweenId id, bool includeLoops) const {
  const Record* r = Find(id);
  if (!r) return 0.0f;
  // Reads 0 during the delay, and also after a rewind, when the position is -1.
  const double played = std::clamp(r->position - r->delay, 0.0, PlayLength(*r));
  return static_cast<float>(includeLoops ? played : LoopAt(*r, played).time);
}

float TweenManager::Duration(TweenId id, bool includeLoops) const {
  const Record* r = Find(id);
  if (!r) return 0.0f;
  return includeLoops ? static_cast<float>(PlayLength(*r)) : r->duration;
}

void TweenManager::SetEase(TweenId id, Ease ease) {
  Record* r = Find(id);
  if (r && r->kind != Kind::Sequence) r->ease = ease;
}

void TweenManager::SetDelay(TweenId id, float seconds) {
  Record* r = Find(id);
  if (!r) return;
  // Joining copies delay, duration and loops into the item's span, so changing the delay later
  // would put the child out of step with its slot. SetLoops refuses for the same reason.
  if (r->started || r->parent != kNone) {
    LogWarning("Tween: SetDelay is ignored once the tween has started or joined a sequence");
    return;
  }
  r->delay = std::max(0.0f, seconds);
}

void TweenManager::SetRealTime(TweenId id, bool realTime) {
  // Has no effect on a child, which moves with the clock of its sequence.
  if (Record* r = Find(id)) r->realTime = realTime;
}

void TweenManager::SetLoops(TweenId id, int loops, LoopType type) {
  Record* r = Find(id);
  if (!r) return;
  if (r->parent != kNone) {
    LogWarning("Tween: SetLoops is ignored once the tween has joined a sequence");
    return;
  }
  // Any negative count means endless, and 0 is raised to 1.
  r->loops = loops < 0 ? -1 : std::max(1, loops);
  r->loopType = type;
}

void TweenManager::SetOnComplete(TweenId id, std::function<void()> callback) {
  if (Record* r = Find(id)) r->onComplete = std::move(callback);
}

void TweenManager::SetOnUpdate(TweenId id, std::function<void()> callback) {
  if (Record* r = Find(id)) r->onUpdate = std::move(callback);
}

void TweenManager::SetTarget(TweenId id, Transform& target) {
  Record* r = Find(id);
  if (!r) return;
  r->target = &target;
  // Pointer and id belong together: OwnersAlive vouches for the pointer through the id, and
  // KillTarget compares both.
  r->targetId = target.gameObject().objectId();
}

void TweenManager::SetLink(TweenId id, const Object& owner) {
  // A tween holds one link; a second call replaces the first.
  if (Record* r = Find(id)) r->linkId = owner.objectId();
}

// ---------------------------------------------------------------- sequences

void TweenManager::AddToSequence(TweenId sequence, Placement placement, float at, TweenId tween) {
  Record* s = Find(sequence);
  if (!s) return;
  if (s->kind != Kind::Sequence) {
    LogWarning("Sequence: the handle does not name a sequence");
    return;
  }
  if (s->started) {
    LogWarning("Sequence: tweens can only be added before the sequence starts playing");
    return;
  }
  Record* c = Find(tween);
  if (!c) {
    LogWarning("Sequence: the tween to add has ended or does not exist");
    return;
  }
  bool cycle = tween.index == sequence.index;
  // Climbs from the sequence through its parents. Finding the tween there would make it contain
  // itself, and the recursive kill, free and rewind would not end.
  for (uint32_t p = s->parent; p != kNone && !cycle; p = At(p).parent) cycle = p == tween.index;
  if (cycle || c->parent != kNone || c->started) {
    LogWarning("Sequence: a tween joins one sequence only, before it starts playing");
    return;
  }
  if (c->loops < 0) {
    LogWarning("Sequence: an endless tween plays a single loop inside a sequence");
    // A loop count of -1 would also make the span below negative.
    c->loops = 1;
  }
  // The whole time the child occupies: a delay of 0.5 and two loops of 1 s take 2.5 s.
  const double span = c->delay + static_cast<double>(c->duration) * c->loops;
  double start = std::max(0.0, static_cast<double>(at));
  if (placement == Placement::Append) start = s->duration;
  if (placement == Placement::Join) start = s->lastStart;
  s->items.push_back({start, span, tween.index, {}});
  s->lastStart = start;
  // Grows only when the new item reaches past the current end.
  s->duration = std::max(s->duration, static_cast<float>(start + span));
  c->parent = sequence.index;
  if (s->targetId.index == 0 && c->targetId.index != 0) {
    // So Tweens::Kill(item) finds the sequence built to animate that item.
    s->target = c->target;
    s->targetId = c->targetId;
  }
  // Tells FlushDead to compact active_ even if nothing has died, since the child still has an
  // entry there.
  detached_ = true;
}

void TweenManager::AddCallback(TweenId sequence, float at, bool append,
                               std::function<void()> callback) {
  Record* s = Find(sequence);
  if (!s || s->kind != Kind::Sequence) return;
  if (s->started) {
    LogWarning("Sequence: callbacks can only be added before the sequence starts playing");
    return;
  }
  const double start = append ? s->duration : std::max(0.0f, at);
  // An item with no child is a callback: it has no span, and lastStart is left alone, so Join
  // still refers to the last tween.
  s->items.push_back({start, 0.0, kNone, std::move(callback)});
  s->duration = std::max(s->duration, static_cast<float>(start));
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
  Record* s = Find(sequence);
  if (!s || s->kind != Kind::Sequence || s->started) return;
  s->duration += std::max(0.0f, seconds);
}

void TweenManager::PrependInterval(TweenId sequence, float seconds) {
  Record* s = Find(sequence);
  if (!s || s->kind != Kind::Sequence || s->started) return;
  const float shift = std::max(0.0f, seconds);
  // Moves tweens and callbacks alike. lastStart shifts with them, or the next Join would start too
  // early.
  for (SequenceItem& item : s->items) item.start += shift;
  s->lastStart += shift;
  s->duration += shift;
}

// ---------------------------------------------------------------- bulk

int TweenManager::KillTarget(const Transform& target, bool complete) {
  const ObjectId id = target.gameObject().objectId();
  int ended = 0;
  // Completing runs callbacks, and compaction of active_ must wait until this loop is over.
  ++depth_;
  // By index: completion callbacks may make tweens (appended) or end others (skipped).
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    const Record& r = At(index);
    // The id is compared as well as the address, because a new transform may sit where a destroyed
    // one was. Children are left to their sequence, so a sequence that animates several objects is
    // found by its own target alone.
    if (!r.alive || r.parent != kNone || r.target != &target || !(r.targetId == id)) continue;
    ++ended;
    if (complete) {
      CompleteRecord(index);
    } else {
      KillRecord(index);
    }
  }
  --depth_;
  return ended;
}

// Collects the ids of the object, its components and all its descendants into a sorted list, then
// tests each record's target and link against it.
int TweenManager::KillOwnedBy(const GameObject& root) {
  ownerScratch_.clear();
  auto gather = [this](auto& self, const GameObject& o) -> void {
    ownerScratch_.push_back(Key(o.objectId()));
    for (const auto& c : o.components()) ownerScratch_.push_back(Key(c->objectId()));
    for (const Transform* child : o.transform().children()) self(self, child->gameObject());
  };
  gather(gather, root);
  std::sort(ownerScratch_.begin(), ownerScratch_.end());
  auto owned = [this](ObjectId id) {
    return id.index != 0 && std::binary_search(ownerScratch_.begin(), ownerScratch_.end(), Key(id));
  };
  int ended = 0;
  // Walks the whole pool, because children of sequences may be missing from active_. A child can
  // end alone while its sequence goes on, and is then left out of the count.
  for (uint32_t i = 0; i < count_; ++i) {
    const Record& r = At(i);
    if (!r.alive || !(owned(r.targetId) || owned(r.linkId))) continue;
    if (r.parent == kNone) ++ended;
    KillRecord(i);
  }
  return ended;
}

void TweenManager::KillAll(bool complete) {
  ++depth_;
  // The count is fixed up front, so tweens that completion callbacks create survive this call.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    const Record& r = At(index);
    if (!r.alive || r.parent != kNone) continue;
    if (complete) {
      CompleteRecord(index);
    } else {
      KillRecord(index);
    }
  }
  --depth_;
}

int TweenManager::ActiveCount() const {
  int n = 0;
  for (uint32_t index : active_) {
    const Record& r = At(index);
    // A sequence counts as one, whatever it holds.
    if (r.alive && r.parent == kNone && OwnersAlive(r)) ++n;
  }
  return n;
}

bool TweenManager::IsTweening(const Transform& target) const {
  const ObjectId id = target.gameObject().objectId();
  for (uint32_t index : active_) {
    const Record& r = At(index);
    if (r.alive && r.parent == kNone && r.target == &target && r.targetId == id && OwnersAlive(r)) {
      return true;
    }
  }
  return false;
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
  const ObjectId id = object.objectId();
  // Goes through the pool and not active_, so tweens inside sequences are ended too. They end
  // without completing, and their callbacks do not fire.
  for (uint32_t i = 0; i < count_; ++i) {
    const Record& r = At(i);
    if (r.alive && (r.targetId == id || r.linkId == id)) KillRecord(i);
  }
}

void TweenManager::OnComponentDestroyed(Component& component) {
  const ObjectId id = component.objectId();
  for (uint32_t i = 0; i < count_; ++i) {
    const Record& r = At(i);
    // The target is not compared: SetTarget records the game object's id, so a component can be
    // named by the link alone.
    if (r.alive && r.linkId == id) KillRecord(i);
  }
}

}  // namespace engine
