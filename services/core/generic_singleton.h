// GenericSingletonClass<T>: the base of the monetisation layer's persistent singletons. T is the
// derived component. The first T published wins and lives across scene loads; any later T
// destroys its own object in its creation step, also one that comes with a newly loaded scene.
//
// The published instance is a weak handle, so it reads as none from the moment its object is
// destroyed and a later Instance() finds or makes a live one; a process restart clears it too.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/process_reset.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace woodyard {

// The type's name without namespaces: "woodyard::TovaAdmobOpenAds::AppOpenAdLauncher" gives
// "AppOpenAdLauncher".
inline std::string PlainTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // The last "::" outside template arguments.
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i + 1 < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

template <class T>
class GenericSingletonClass : public engine::Component {
 public:
  // The published T; else the first T among the loaded scenes' objects; else a new object named
  // after T carrying a new T. Null only when there is no world.
  static T* Instance() {
    (void)kReset;
    if (T* live = instance.get()) return live;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // The world's search still lists what was destroyed this frame; that one is gone.
    std::vector<T*> found;
    world->FindObjectsOfType<T>(found);
    for (T* candidate : found) {
      if (candidate->IsAlive() && candidate->gameObject().IsAlive()) {
        instance = candidate;
        return candidate;
      }
    }
    engine::GameObject* object = world->CreateObject(PlainTypeName(typeid(T)));
    T* created = object->template AddComponent<T>();
    instance = created;
    return created;
  }

  // The creation step.
  void Awake() override {
    (void)kReset;
    engine::DontDestroyOnLoad(&gameObject());
    T* live = instance.get();
    if (live && live != static_cast<T*>(this)) {
      engine::Destroy(&gameObject());
    } else {
      instance = static_cast<T*>(this);
    }
  }

 private:
  static inline engine::Ref<T> instance;
  static inline const int kReset =
      engine::ProcessReset::Register(PlainTypeName(typeid(T)), [] { instance.reset(); });
};

}  // namespace woodyard
