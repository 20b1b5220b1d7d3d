// Registration of the carried inventory and the floor pads.
#pragma once

namespace woodyard {

void RegisterPadComponents();

}  // namespace woodyard
