// ChoppableDataSO: the authored data of one kind of tree or stone: its hit feedback, its sawdust
// effect and the item it drops (with what that item converts into). Entries of
// data/choppables.json.
#pragma once

#include "engine/assets/template_ref.h"
#include "engine/core/math.h"
#include "game/production/resource_database.h"
#include "game/production/unit.h"

namespace woodyard {

struct ChoppableDataSO : UnitData {
  engine::Vec3 shakeAmount{0, 0.1f, 0};
  float shakeDuration = 0.25f;
  int shakeVibrato = 20;
  float shakeRandomness = 0;
  float maxLeanAngle = 10;  // degrees
  engine::TemplateRef sawDustParticle;
  ResourceDataRef resourceData;
  ResourceDataRef convertibleResourceData;  // may be empty
};

}  // namespace woodyard
