// Icon flights of the HUD bursts (experience stars): one icon popped in beside its burst's centre
// and flown to a target. Under a canvas an icon is placed by its rect, so the flight moves its
// anchored position; elsewhere it moves the transform.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace woodyard {

// Puts `icon` at `offset` from `parent`'s centre (in the parent's units, x and y) and returns the
// tween, not yet eased, that carries it onto `target` over `duration`. Either transform may be
// null: the burst then sits at the origin, and a missing target keeps the icon where it is.
engine::Tween PlaceAndFlyIcon(engine::GameObject& icon, engine::Transform* parent,
                              engine::Transform* target, engine::Vec2 offset, float duration);

}  // namespace woodyard
