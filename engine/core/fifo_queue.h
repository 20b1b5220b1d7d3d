// FifoQueue: a first-in first-out queue over one vector that keeps its storage. std::deque frees
// and allocates a block as items flow through it; this one stops allocating once it has held the
// most items it will hold, so a queue refilled every frame costs no heap traffic.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class FifoQueue {
 public:
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  bool empty() const { return head_ == items_.size(); }
  std::size_t size() const { return items_.size() - head_; }
  T& front() { return items_[head_]; }
  const T& front() const { return items_[head_]; }

  template <class... Args>
  T& emplace_back(Args&&... args) {
    MakeRoom();
    return items_.emplace_back(std::forward<Args>(args)...);
  }
  void push_back(T value) { emplace_back(std::move(value)); }

  void pop_front() {
    items_[head_] = T{};  // let go of what it held now, not when the slot is reused
    if (++head_ == items_.size()) clear();
  }
  void clear() {
    items_.clear();
    head_ = 0;
  }

  iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
  const_iterator end() const { return items_.end(); }

 private:
  // Before the vector would grow, the slots already popped are reused instead.
  void MakeRoom() {
    if (head_ == 0 || items_.size() < items_.capacity()) return;
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
  }

  std::vector<T> items_;
  std::size_t head_ = 0;
};

}  // namespace engine
