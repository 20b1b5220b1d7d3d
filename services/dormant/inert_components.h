// Components without behaviour that the ad plug-in's scenes carry: FindAdsPluginFolder and
// ResourcesTextureOptimization.
#pragma once

#include "engine/core/component.h"

namespace woodyard {

class FindAdsPluginFolder : public engine::Component {};

class ResourcesTextureOptimization : public engine::Component {};

}  // namespace woodyard
