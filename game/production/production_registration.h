// Registration of the production area's components, enums and data structs.
#pragma once

namespace woodyard {

void RegisterProductionComponents();

}  // namespace woodyard
