// DirectStartServices: the first object of a gameplay region. The services object (ad controller,
// analytics, ad facade, second network) is placed in the splash, the first scene the application
// loads, and kept across scenes. A region started directly (`--scene GamePlayEnv1`, tests,
// scenarios) finds none: then this component logs that and builds the services from
// `servicesTemplate` in its Awake, so they wake before every later object of the region, as they
// would had they come from the splash. With the services already there it does nothing.
#pragma once

#include "engine/assets/template_ref.h"
#include "engine/core/component.h"

namespace woodyard {

class DirectStartServices : public engine::Component {
 public:
  engine::TemplateRef servicesTemplate;

  void Awake() override;
};

}  // namespace woodyard
