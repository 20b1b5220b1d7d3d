// Registers the front-end components: the splash hand-over, the loading screens, the menu chain
// and a region's services fallback.
#pragma once

namespace woodyard {

void RegisterFrontendComponents();

}  // namespace woodyard
