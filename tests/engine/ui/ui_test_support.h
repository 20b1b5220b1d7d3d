// Builders for small UI trees in tests: a canvas at the default 1080x1920 screen (scale 1) and
// rects placed by their lower-left corner and size in screen pixels.
#pragma once

#include <string>

#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing_ui {

inline Canvas* MakeCanvas(World& world, const std::string& name, int sortingOrder = 0) {
  GameObject* o = world.CreateObject(name);
  o->AddComponent<RectTransform>();
  Canvas* c = o->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  return c;
}

// A rect anchored at the parent's lower-left corner, pivot there too, so `x, y` is its corner.
inline RectTransform* MakeRect(World& world, GameObject& parent, const std::string& name, float x,
                               float y, float w, float h) {
  GameObject* o = world.CreateObject(name, &parent.transform());
  RectTransform* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = Vec2{0, 0};
  rt->anchoredPosition = {x, y};
  rt->sizeDelta = {w, h};
  return rt;
}

inline Image* MakeImage(World& world, GameObject& parent, const std::string& name, float x, float y,
                        float w, float h) {
  return MakeRect(world, parent, name, x, y, w, h)->gameObject().AddComponent<Image>();
}

// An image with a button that counts its clicks.
struct CountingButton {
  Button* button = nullptr;
  int clicks = 0;
};

inline void MakeButton(World& world, GameObject& parent, const std::string& name, float x, float y,
                       float w, float h, CountingButton& out) {
  Image* image = MakeImage(world, parent, name, x, y, w, h);
  out.button = image->gameObject().AddComponent<Button>();
  out.button->onClick.AddListener([&out] { ++out.clicks; });
}

}  // namespace engine::testing_ui
