// Registers the UI components, their enums and the animation clip struct with the component
// registry, under the names scenes use (Canvas, RectTransform, Image, Text, Button, Slider,
// CanvasGroup, ScrollView, UiAnimation).
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
