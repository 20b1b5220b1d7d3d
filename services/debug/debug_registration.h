// Registration of the debug ad panel, its companions and the monetisation layer's dormant
// components, so scenes and templates can place them.
#pragma once

namespace woodyard {

void RegisterDebugComponents();

}  // namespace woodyard
