// AppOpenAdLauncher: the second ad network's app-open launcher. Nothing starts that network's
// app-open set, so it only keeps its object across scene loads; the singleton base does the rest.
#pragma once

#include "engine/core/world.h"
#include "services/core/generic_singleton.h"

namespace woodyard::TovaAdmobOpenAds {

class AppOpenAdLauncher : public GenericSingletonClass<AppOpenAdLauncher> {
 public:
  void LoadAd() {}

  void OnEnable() override { engine::DontDestroyOnLoad(&gameObject()); }
  void Start() override {}
};

}  // namespace woodyard::TovaAdmobOpenAds
