// NativeMessages: messages from the platform side ("object name, method name, text"), as the
// Android plugins send them. Send may be called from any thread; the message is handed to the
// main thread through MainThreadQueue and delivered at the start of the next frame to the active
// object with that name: every handler that one of its components registered for the method gets
// the text (whether the component is enabled or not, as a platform message does). A message for a
// missing object, or one nobody on it listens to, is dropped with a log line.
//
// Handlers are tied to their component: they stop at once when it is destroyed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

using NativeMessageHandler = std::function<void(const std::string& message)>;

class NativeMessages {
 public:
  // Any thread.
  static void Send(std::string objectName, std::string methodName, std::string message);

  // Main thread. A second handler for the same component and method replaces the first.
  static void Register(Component& component, std::string methodName, NativeMessageHandler handler);
  static void Unregister(Component& component, std::string_view methodName);
  static void UnregisterAll(Component& component);
  static int handlerCount();  // live handlers

  // Main thread: delivers now; false when the message was dropped.
  static bool Deliver(const std::string& objectName, const std::string& methodName,
                      const std::string& message);

  // Tests: drops every handler.
  static void Reset();
};

}  // namespace engine
