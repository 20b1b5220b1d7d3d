// ResourceDataSO: the authored definition of one kind of item (a log, a plank, a stone, a money
// bundle). Definitions live in a region's data asset (ResourceDatabase); saved stacks store only
// the `id` and find the definition again by it.
#pragma once

#include <string>

#include "engine/assets/template_ref.h"
#include "engine/core/math.h"

namespace woodyard {

struct ResourceDataSO {
  std::string id;
  engine::TemplateRef resourcePrefab;  // the pooled item template spawned for this kind
  int resourceCountPerSeg = 3;         // items a tree or stone drops per visual stage
  float resourceSpawnForce = 5;        // explosion force and torque scale of dropped items
  int value = 4;                       // cash worth of one item
  bool setColorOnSpawn = true;
  engine::Color color = engine::Color::White();  // written to "_BaseColor" when tinting
};

}  // namespace woodyard
