// Canvas: the root of a UI tree drawn over the screen. Its rect covers the whole screen in canvas
// units (pixels divided by the scale factor); canvases draw and take pointers in sortingOrder, the
// highest on top. A canvas nested under another lays out like a plain rect of its parent.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class CanvasScaleMode {
  ConstantPixelSize,    // scaleFactor as set
  ScaleWithScreenSize,  // fits referenceResolution, blending width and height by matchWidthOrHeight
};

class Canvas : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // used by ConstantPixelSize
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0.0f;  // 0 matches width, 1 height, in between blends
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  // The canvas rect's size in canvas units.
  Vec2 size() const;
  // True when no canvas lies above this one.
  bool isRootCanvas() const;
  // The top-most canvas this one sits under (itself when root).
  Canvas* rootCanvas();

  // A scene with a canvas gets an event system, so its buttons take clicks.
  void Awake() override;
};

}  // namespace engine
