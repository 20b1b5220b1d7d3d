// Events: a multicast Event that tolerates listeners being added or removed while it dispatches,
// and WiredEvent, the designer-wired kind whose bindings come from the scene file and to which code
// can add and remove listeners too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // `owner` lets a subscriber drop all its listeners at once (RemoveOwner), e.g. on disable.
  ListenerId Add(Fn fn, const void* owner = nullptr) {
    auto entry = std::make_unique<Entry>();
    entry->id = ++nextId_;
    entry->owner = owner;
    entry->fn = std::move(fn);
    ListenerId id = entry->id;
    entries_.push_back(std::move(entry));
    return id;
  }

  void Remove(ListenerId id) {
    for (auto& e : entries_) {
      if (e->alive && e->id == id) {
        Kill(*e);
        break;
      }
    }
    Sweep();
  }

  void RemoveOwner(const void* owner) {
    if (!owner) return;
    for (auto& e : entries_) {
      if (e->alive && e->owner == owner) Kill(*e);
    }
    Sweep();
  }

  bool HasOwner(const void* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [owner](const auto& e) { return e->alive && e->owner == owner; });
  }

  void Clear() {
    for (auto& e : entries_) Kill(*e);
    Sweep();
  }

  int Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->alive; }));
  }
  bool Empty() const { return Count() == 0; }

  // Listeners added during dispatch are called from the next Invoke on; removed ones are skipped.
  void Invoke(Args... args) {
    ++depth_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry* e = entries_[i].get();  // entries are boxed, so adding during dispatch is safe
      if (e->alive) e->fn(args...);
    }
    --depth_;
    Sweep();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    const void* owner = nullptr;
    bool alive = true;
    Fn fn;
  };

  void Kill(Entry& e) {
    e.alive = false;
    ++dead_;
  }
  // Dead entries are dropped only outside dispatch, so a running loop never loses its place.
  void Sweep() {
    if (depth_ > 0 || dead_ == 0) return;
    std::erase_if(entries_, [](const auto& x) { return !x->alive; });
    dead_ = 0;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
  int dead_ = 0;
};

// A designer-wired event: scene bindings (set by the loader) run first, in file order, then the
// listeners code added at run time.
template <class... Args>
class WiredEvent {
 public:
  using Fn = std::function<void(Args...)>;

  void AddBinding(Fn fn) { bindings_.push_back(std::move(fn)); }
  void ClearBindings() { bindings_.clear(); }
  int BindingCount() const { return static_cast<int>(bindings_.size()); }

  ListenerId AddListener(Fn fn, const void* owner = nullptr) {
    return listeners_.Add(std::move(fn), owner);
  }
  void RemoveListener(ListenerId id) { listeners_.Remove(id); }
  void RemoveListeners(const void* owner) { listeners_.RemoveOwner(owner); }
  void RemoveAllListeners() { listeners_.Clear(); }
  int ListenerCount() const { return listeners_.Count(); }

  void Invoke(Args... args) {
    const size_t n = bindings_.size();
    for (size_t i = 0; i < n && i < bindings_.size(); ++i) bindings_[i](args...);
    listeners_.Invoke(args...);
  }

 private:
  std::vector<Fn> bindings_;
  Event<Args...> listeners_;
};

}  // namespace engine
