// Network: the device's reachability as the game polls it before ads and remote calls. Settable
// from tests, the device profile and the scenario runner; readable from any thread.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrier, ViaLocalArea };

class Network {
 public:
  static NetworkReachability reachability();
  static void SetReachability(NetworkReachability reachability);
  static bool isReachable() { return reachability() != NetworkReachability::NotReachable; }

  static const char* Name(NetworkReachability reachability);
  // Member names as Name() writes them; nullopt for anything else.
  static std::optional<NetworkReachability> Parse(std::string_view name);
};

}  // namespace engine
