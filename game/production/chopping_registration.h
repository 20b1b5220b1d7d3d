// Registration of the trees and stones, their save queue and money-tree offer, and the tractor's
// tools with their buttons, wheels and animation switch.
#pragma once

namespace woodyard {

void RegisterChoppingComponents();

}  // namespace woodyard
