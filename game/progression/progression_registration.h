// Registers the player level, the task list, locks, areas and regions under their class and field
// names.
#pragma once

namespace woodyard {

void RegisterProgressionComponents();

}  // namespace woodyard
