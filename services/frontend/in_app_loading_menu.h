// InAppLoadingMenu: lets a scene button take a loading overlay away: destroyMe destroys the
// topmost object of the hierarchy the component sits in.
#pragma once

#include "engine/core/component.h"

namespace woodyard {

class InAppLoadingMenu : public engine::Component {
 public:
  void destroyMe();
};

}  // namespace woodyard
