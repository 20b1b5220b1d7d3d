// WhileAlive: a callback that reaches an object only while it lives. Tween completions, delayed
// calls and event listeners may fire after the object that scheduled them is destroyed; the
// callback holds a weak handle and does nothing once the handle tests false.
//
//   stack->OnItemAdded.Add(engine::WhileAlive<&Truck::CheckStack>(this), this);
//   tween.OnComplete(engine::WhileAlive(this, [](Choppable& unit) { unit.leanTween = {}; }));
//   tween.OnComplete(engine::WhileAlive(engine::PooledRef(this), [](Resource& item) { ... }));
//
// The callback is a weak handle plus the function (nothing for a member named as a template
// argument or a lambda without captures), so a std::function holds it without allocating.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

// Handle: anything with get() returning the object or null (Ref, PooledRef).
template <class Handle, class Fn>
class AliveCall {
 public:
  AliveCall(Handle self, Fn fn) : self_(std::move(self)), fn_(std::move(fn)) {}

  template <class... Args>
  void operator()(Args&&... args) const {
    if (auto* alive = self_.get()) std::invoke(fn_, *alive, std::forward<Args>(args)...);
  }

 private:
  Handle self_;
  [[no_unique_address]] Fn fn_;
};

// Calls fn(object, args...) while the object lives.
template <class T, class Fn>
AliveCall<Ref<T>, Fn> WhileAlive(T* object, Fn fn) {
  return {Ref<T>(object), std::move(fn)};
}

// Calls fn(object, args...) while the handle resolves (a PooledRef: while that life lasts).
template <class Handle, class Fn>
requires requires(const Handle& h) {
  h.get();
}
AliveCall<Handle, Fn> WhileAlive(Handle handle, Fn fn) {
  return {std::move(handle), std::move(fn)};
}

namespace detail {
template <auto Method>
struct CallMethod {
  template <class T, class... Args>
  void operator()(T& object, Args&&... args) const {
    (object.*Method)(std::forward<Args>(args)...);
  }
};
}  // namespace detail

// Calls object->Method(args...) while the object lives.
template <auto Method, class T>
AliveCall<Ref<T>, detail::CallMethod<Method>> WhileAlive(T* object) {
  return {Ref<T>(object), {}};
}

}  // namespace engine
