// ListLayout: stacks the active RectTransform children of its object from the top down, each
// below the one before with `spacing` between them, so rows added or removed at run time (the
// task list) close up. Children keep their own size and x position; their pivot should be at
// their top edge.
#pragma once

#include "engine/core/component.h"

namespace woodyard {

class ListLayout : public engine::Component {
 public:
  float paddingTop = 0;
  float spacing = 0;

  void LateUpdate() override;
};

}  // namespace woodyard
