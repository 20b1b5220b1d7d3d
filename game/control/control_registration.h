// RegisterControlComponents: the controllables, their locomotion, camera rigs, the control
// switch, the field of view and the on-screen stick, under their class and field names.
#pragma once

namespace woodyard {

void RegisterControlComponents();

}  // namespace woodyard
