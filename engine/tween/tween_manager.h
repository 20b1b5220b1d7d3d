// TweenManager: the world service that owns every tween record and plays them in the Tweens frame
// phase (after Update and routines, before LateUpdate).
//
// Why it is shaped so:
//  - Records live in fixed-size chunks, so their addresses never move: a callback that creates
//    tweens while the update loop is playing one does not pull the record from under it.
//  - Ended records go back to a free list only at a safe point (no callback on the stack), so a
//    callback may kill any tween, itself included; handles carry a serial, so a recycled record
//    never answers to an old handle.
//  - The update loop walks a vector of indices that only grows when tweens are made; steady state
//    allocates nothing.
//  - Before any value is written, the target's and the link's handles are checked: a tween whose
//    object was destroyed dies quietly (no callbacks) and never touches that object.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenManager final : public WorldService {
 public:
  TweenManager() = default;
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current world's manager, if it has one yet.
  static TweenManager* Current();
  // The current world's manager, made on first use; null (with a log line) without a world.
  static TweenManager* Require();

  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Tweens); }
  void OnPhase(FramePhase phase) override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnComponentDestroyed(Component& component) override;

  // Plays every running tween one step; tweens made during the step start next step.
  void Update(float deltaTime, float unscaledDeltaTime);

  // ---- handle operations ----
  // A tween whose target or link is destroyed counts as ended at once.
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;
  void Kill(TweenId id, bool complete);
  void Complete(TweenId id);
  void SetPaused(TweenId id, bool paused);
  float Elapsed(TweenId id, bool includeLoops) const;
  float Duration(TweenId id, bool includeLoops) const;
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, float seconds);
  void SetRealTime(TweenId id, bool realTime);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetOnComplete(TweenId id, std::function<void()> callback);
  void SetOnUpdate(TweenId id, std::function<void()> callback);
  void SetTarget(TweenId id, Transform& target);
  void SetLink(TweenId id, const Object& owner);

  // ---- sequences ----
  enum class Placement { Append, Join, Insert };
  void AddToSequence(TweenId sequence, Placement placement, float at, TweenId tween);
  void AddCallback(TweenId sequence, float at, bool append, std::function<void()> callback);
  void AppendInterval(TweenId sequence, float seconds);
  void PrependInterval(TweenId sequence, float seconds);

  // ---- bulk ----
  // Every tween whose target is this transform; returns how many were ended.
  int KillTarget(const Transform& target, bool complete);
  // Every tween aimed at or linked to this object, its components or its children, without
  // completing (the pool calls it on despawn so no work of one life reaches the next).
  int KillOwnedBy(const GameObject& root);
  void KillAll(bool complete);
  // Tweens and sequences alive at the top level (tweens inside a sequence are not counted).
  int ActiveCount() const;
  bool IsTweening(const Transform& target) const;
  // Records ever allocated: stays flat while tweens are recycled.
  size_t RecordCapacity() const { return count_; }

  Ease defaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

 private:
  friend class Tweens;

  static constexpr uint32_t kNone = 0xffffffffu;
  static constexpr size_t kChunk = 64;

  enum class Kind : uint8_t {
    Float,
    Move,
    LocalMove,
    Jump,
    LocalJump,
    Rotate,
    LocalRotate,
    Scale,
    ShakePosition,
    PunchPosition,
    PunchScale,
    Sequence,
  };

  struct SequenceItem {
    double start = 0;
    double span = 0;
    uint32_t child = kNone;  // kNone: a callback
    std::function<void()> callback;
  };

  struct Record {
    uint32_t serial = 0;
    uint32_t parent = kNone;  // the sequence that plays it
    Kind kind = Kind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool alive = false;
    bool paused = false;
    bool started = false;     // start values read
    bool reachedEnd = false;  // OnComplete fired for the current pass
    bool realTime = false;
    int loops = 1;  // -1: endless
    float duration = 0;
    float delay = 0;
    double position = 0;  // seconds on the record's own timeline, delay included; -1: rewound

    Transform* target = nullptr;
    ObjectId targetId;  // the target's object; checked before every write
    ObjectId linkId;    // object or component the tween dies with

    // Values; which ones are used depends on the kind.
    Vec3 from, to, amount, phase;
    Quat qFrom, qTo;
    float f0 = 0, f1 = 0;
    float power = 0;
    int count = 0;
    std::function<void(float)> setter;
    std::function<float()> getter;    // Float: reads the start value
    std::function<Vec3()> endGetter;  // Move/Jump: an end that moves
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    std::vector<SequenceItem> items;
    double lastStart = 0;  // where Join places the next tween
  };

  struct LoopPoint {
    int loop = 0;
    double time = 0;  // seconds into the loop
  };

  Record& At(uint32_t index) { return (*chunks_[index / kChunk])[index % kChunk]; }
  const Record& At(uint32_t index) const { return (*chunks_[index / kChunk])[index % kChunk]; }
  Record* Find(TweenId id);
  const Record* Find(TweenId id) const;
  bool Alive(uint32_t index, uint32_t serial) const {
    const Record& r = At(index);
    return r.alive && r.serial == serial;
  }
  bool OwnersAlive(const Record& r) const;

  // Makes a top-level record of that kind; the factories fill in its values.
  std::pair<TweenId, Record*> Create(Kind kind, float duration);
  void KillRecord(uint32_t index);
  void Free(uint32_t index);
  void FlushDead();
  void CompleteRecord(uint32_t index);
  // Runs a stored callback; false when its tween ended meanwhile.
  bool Fire(uint32_t index, uint32_t serial, std::function<void()> Record::*slot);

  // Playback.
  static double PlayLength(const Record& r);  // loops x duration; infinity when endless
  static LoopPoint LoopAt(const Record& r, double playTime);
  bool Goto(uint32_t index, double position, bool fire);
  bool Start(uint32_t index);
  bool Apply(uint32_t index, LoopPoint at);
  bool MoveSequence(uint32_t index, double from, double to, bool fire);
  bool Pass(uint32_t index, int loop, double from, double to, bool fire);
  void RewindChildren(uint32_t index);
  void Rewind(uint32_t index);

  std::vector<std::unique_ptr<std::array<Record, kChunk>>> chunks_;
  uint32_t count_ = 0;            // records handed out so far
  std::vector<uint32_t> free_;    // recycled records
  std::vector<uint32_t> active_;  // top-level records, in creation order
  std::vector<uint64_t> ownerScratch_;
  int depth_ = 0;          // > 0 while a step or a callback is on the stack
  size_t dead_ = 0;        // killed top-level records waiting for FlushDead
  bool detached_ = false;  // a record joined a sequence and leaves active_
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
