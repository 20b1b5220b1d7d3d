// PlaceAndFlyIcon: the start place and the flight of one burst icon, on a canvas or in the world.
#include "game/ui/ui_flight.h"

#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace woodyard {
namespace {

// Where an icon's anchoredPosition must be for its pivot to sit at `local` (units of its parent,
// from the parent's pivot).
engine::Vec2 AnchoredFor(const engine::RectTransform& icon, const engine::UiSpace& parent,
                         engine::Vec2 local) {
  const engine::Vec2 min = parent.local.min();
  const engine::Vec2 size = parent.local.size();
  const engine::Vec2 anchorLo{min.x + size.x * icon.anchorMin.x, min.y + size.y * icon.anchorMin.y};
  const engine::Vec2 span{size.x * (icon.anchorMax.x - icon.anchorMin.x),
                          size.y * (icon.anchorMax.y - icon.anchorMin.y)};
  return local - (anchorLo + engine::Vec2{span.x * icon.pivot.x, span.y * icon.pivot.y});
}

}  // namespace

engine::Tween PlaceAndFlyIcon(engine::GameObject& icon, engine::Transform* parent,
                              engine::Transform* target, engine::Vec2 offset, float duration) {
  engine::Transform& t = icon.transform();
  auto* rect = icon.GetComponent<engine::RectTransform>();
  const engine::UiSpace parentSpace =
      parent ? engine::UiSpace::Of(parent->gameObject()) : engine::UiSpace{};
  if (rect && parentSpace.valid) {
    engine::Vec2 targetLocal = offset;
    if (target) parentSpace.ToLocal(engine::UiSpace::Of(target->gameObject()).origin, &targetLocal);
    const engine::Vec2 from = AnchoredFor(*rect, parentSpace, offset);
    const engine::Vec2 to = AnchoredFor(*rect, parentSpace, targetLocal);
    rect->anchoredPosition = from;
    engine::Ref<engine::RectTransform> handle(rect);
    engine::Tween move = engine::Tweens::Float(0, 1, duration, [handle, from, to](float k) {
      if (engine::RectTransform* r = handle.get()) r->anchoredPosition = from + (to - from) * k;
    });
    move.SetLink(icon);
    return move;
  }
  const engine::Vec3 centre = parent ? parent->position() : engine::Vec3{};
  t.SetPosition(centre + engine::Vec3{offset.x, offset.y, 0});
  return engine::Tweens::Move(t, target ? target->position() : t.position(), duration);
}

}  // namespace woodyard
