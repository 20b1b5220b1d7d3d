// Network: the reachability value, atomic so any thread may read it.
#include "engine/device/network.h"

#include <atomic>

namespace engine {
namespace {
// Keeps one process-wide reachability value, ViaLocalArea until set, and converts between its
// members and their names.
std::atomic<NetworkReachability> g_reachability{NetworkReachability::ViaLocalArea};
}  // namespace

NetworkReachability Network::reachability() {
  return g_reachability.load();
}

void Network::SetReachability(NetworkReachability reachability) {
  g_reachability = reachability;
}

const char* Network::Name(NetworkReachability reachability) {
  switch (reachability) {
    case NetworkReachability::NotReachable:
      return "NotReachable";
    case NetworkReachability::ViaCarrier:
      return "ViaCarrier";
    case NetworkReachability::ViaLocalArea:
      return "ViaLocalArea";
  }
  return "NotReachable";
}

// Compares exactly, case included, so "viacarrier" gives nullopt. Going through Name keeps both
// directions in step, but a new member must be added to this list as well as to the switch.
std::optional<NetworkReachability> Network::Parse(std::string_view name) {
  for (auto r : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrier,
                 NetworkReachability::ViaLocalArea}) {
    if (name == Name(r)) return r;
  }
  return std::nullopt;
}

}  // namespace engine
