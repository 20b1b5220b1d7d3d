// Routines: C++20 coroutines owned by a component. Starting one runs it at once up to its first
// wait; the world resumes it once per frame after Update when its wait is over. Waits: next
// frame, seconds of game time, seconds of real time, or until a condition holds.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

struct RoutineWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Until };
  Kind kind = Kind::None;
  double due = 0;                 // GameTime / RealTime: resume when the clock reaches it
  int64_t frame = 0;              // NextFrame: resume in a later frame than this
  bool (*test)(void*) = nullptr;  // Until: resume when test(context) is true
  void* context = nullptr;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from per-size free lists, so routines started again and again (a stacker's
    // placement run, a panel opening) stop allocating once warm. Main thread only.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Identifies a started routine; stays valid (and tests false in IsRunning) after it ends.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of game time: frozen while the time scale is 0.
struct WaitSeconds {
  float seconds;
  explicit WaitSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Seconds of real time: runs whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  explicit WaitRealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds, else checks it once per frame.
// g++ 12 destroys a lambda written inside the co_await expression twice; when its captures own
// anything (shared_ptr, string, function), name it first:
//   auto closed = [opening] { return opening->closed; };
//   co_await WaitUntil(closed);
template <class F>
struct WaitUntil {
  F condition;
  explicit WaitUntil(F f) : condition(std::move(f)) {}
  bool await_ready() { return condition(); }
  void await_suspend(Routine::Handle h) noexcept {
    auto& w = h.promise().wait;
    w.kind = RoutineWait::Kind::Until;
    w.test = [](void* self) { return static_cast<WaitUntil*>(self)->condition(); };
    w.context = this;
  }
  void await_resume() const noexcept {}
};

}  // namespace engine
