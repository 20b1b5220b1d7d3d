#include "game/register_game.h"

namespace woodyard {

void RegisterGameComponents() {}

}  // namespace woodyard
