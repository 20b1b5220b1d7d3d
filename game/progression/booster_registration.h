// Registers the boosters (types, data, offers, effects and timer rows) under their class and
// field names.
#pragma once

namespace woodyard {

void RegisterBoosterComponents();

}  // namespace woodyard
