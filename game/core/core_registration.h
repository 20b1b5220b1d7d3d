// RegisterCoreComponents: the scene-level services, the currency and the panel framework.
#pragma once

namespace woodyard {

// UiPanel is registered here, so this runs before any registration of a derived panel.
void RegisterCoreComponents();

}  // namespace woodyard
