// NativeMessages: the handler table and main-thread delivery by object name.
#include "engine/device/native_messages.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Holds a flat list of handlers, each tied to a component and a method name, and routes text
// messages to them. Send queues a message for the main thread, where Deliver finds the object by
// name and calls the matching handlers in the order they were registered. The list has no lock, so
// only Send may be called from other threads. Entries of destroyed components are removed when the
// list is next used.
struct Entry {
  Ref<Component> component;
  std::string method;
  NativeMessageHandler handler;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

void Prune() {
  std::erase_if(Entries(), [](const Entry& e) { return !e.component; });
}

const int kReset = ProcessReset::Register("NativeMessages", [] { NativeMessages::Reset(); });

}  // namespace

void NativeMessages::Send(std::string objectName, std::string methodName, std::string message) {
  // The strings are moved into the task, so it outlives the caller's data. The object is looked up
  // when the task runs, not here.
  MainThreadQueue::Post(
      [objectName = std::move(objectName), methodName = std::move(methodName),
       message = std::move(message)] { Deliver(objectName, methodName, message); });
}

void NativeMessages::Register(Component& component, std::string methodName,
                              NativeMessageHandler handler) {
  Prune();
  for (Entry& e : Entries()) {
    if (e.component.get() == &component && e.method == methodName) {
      // Replacing in place keeps the entry's position, and so its turn in the delivery order.
      e.handler = std::move(handler);
      return;
    }
  }
  Entries().push_back({Ref<Component>(&component), std::move(methodName), std::move(handler)});
}

void NativeMessages::Unregister(Component& component, std::string_view methodName) {
  std::erase_if(Entries(), [&](const Entry& e) {
    return !e.component || (e.component.get() == &component && e.method == methodName);
  });
}

void NativeMessages::UnregisterAll(Component& component) {
  std::erase_if(Entries(),
                [&](const Entry& e) { return !e.component || e.component.get() == &component; });
}

int NativeMessages::handlerCount() {
  Prune();
  return static_cast<int>(Entries().size());
}

bool NativeMessages::Deliver(const std::string& objectName, const std::string& methodName,
                             const std::string& message) {
  World* world = World::Current();
  GameObject* target = world ? world->FindObject(objectName) : nullptr;
  if (!target) {
    LogWarning("Native message " + objectName + "." + methodName +
               " dropped: no active object named '" + objectName + "'");
    return false;
  }
  // Must come before the loop, which dereferences each entry's component.
  Prune();
  // Copied first: a handler may register or unregister others.
  std::vector<std::pair<Ref<Component>, NativeMessageHandler>> receivers;
  for (const Entry& e : Entries()) {
    if (e.method == methodName && &e.component->gameObject() == target) {
      receivers.emplace_back(e.component, e.handler);
    }
  }
  if (receivers.empty()) {
    LogWarning("Native message " + objectName + "." + methodName + " dropped: '" + objectName +
               "' has no receiver for " + methodName);
    return false;
  }
  for (auto& [component, handler] : receivers) {
    // An earlier handler may have destroyed this component, so it is checked again. One that was
    // merely unregistered during this delivery still gets the message, because the copy holds its
    // handler.
    if (component) handler(message);
  }
  return true;
}

void NativeMessages::Reset() {
  Entries().clear();
}

}  // namespace engine
