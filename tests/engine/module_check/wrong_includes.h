// Fixture for the module include check (never compiled): read as a file of engine/device,
// which may use core only. The core include is allowed; each of the others must be reported.
#pragma once

#include <sqlite3.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/device/vibration.h"
#include "engine/ui/rect_transform.h"
#include "game/production/stacker.h"
