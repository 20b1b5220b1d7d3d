// UI registration: fields in lower camel case, named as the members are.
#include "engine/ui/ui_registration.h"

#include <string>

#include "engine/assets/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_animation.h"

namespace engine {
namespace {

// Ties string names to the C++ members of the UI components, so that data and calls by name can
// reach them. RegisterUiComponents is the entry point: it runs RegisterUiEnums first, then
// describes the animation clip struct, then adds each component to the shared registry through a
// chained builder. In a chain, Field binds a member directly, Property pairs a getter with a
// setter, Derived supplies a getter alone and Method binds a call. No state is kept here.
void RegisterUiEnums() {
  // The strings are the spelling data uses and the enumerators the one code uses. An enumerator
  // can be renamed in C++ without touching the data as long as its string here stays the same.
  RegisterEnum<CanvasScaleMode>("CanvasScaleMode",
                                {{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                 {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
  RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple},
                                        {"Sliced", ImageType::Sliced},
                                        {"Tiled", ImageType::Tiled},
                                        {"Filled", ImageType::Filled}});
  // The list is written by hand, so a value added to FillMethod has no name until a pair is added
  // here too.
  RegisterEnum<FillMethod>("FillMethod", {{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial90", FillMethod::Radial90},
                                          {"Radial180", FillMethod::Radial180},
                                          {"Radial360", FillMethod::Radial360}});
  // Each name joins a row (Upper, Middle, Lower) and a column (Left, Center, Right), which gives 3
  // x 3 = 9 pairs.
  RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                    {"RightToLeft", SliderDirection::RightToLeft},
                                                    {"BottomToTop", SliderDirection::BottomToTop},
                                                    {"TopToBottom", SliderDirection::TopToBottom}});
  // One clip struct serves all four kinds: its registration below offers offset, from/to and
  // fromAlpha/toAlpha side by side, whichever kind is chosen.
  RegisterEnum<UiAnimationKind>("UiAnimationKind", {{"SlideFrom", UiAnimationKind::SlideFrom},
                                                    {"SlideTo", UiAnimationKind::SlideTo},
                                                    {"Scale", UiAnimationKind::Scale},
                                                    {"Fade", UiAnimationKind::Fade}});
}

}  // namespace

void RegisterUiComponents() {
  RegisterUiEnums();
  // Clips are plain values and not components, so they go through RegisterStruct and not through
  // the component registry. They are described before UiAnimation, the component that exposes the
  // animations.
  RegisterStruct<UiAnimationClip>("UiAnimationClip")
      .Field("id", &UiAnimationClip::id)
      .Field("kind", &UiAnimationClip::kind)
      .Field("offset", &UiAnimationClip::offset)
      .Field("from", &UiAnimationClip::from)
      .Field("to", &UiAnimationClip::to)
      .Field("fromAlpha", &UiAnimationClip::fromAlpha)
      .Field("toAlpha", &UiAnimationClip::toAlpha)
      .Field("duration", &UiAnimationClip::duration)
      .Field("delay", &UiAnimationClip::delay)
      .Field("ease", &UiAnimationClip::ease)
      .Field("ignoreTimeScale", &UiAnimationClip::ignoreTimeScale);

  // Bound as a reference, so that the chains below add to the shared instance.
  ComponentRegistry& registry = ComponentRegistry::Get();

  // scaleFactor is the stored setting and can be written. effectiveScaleFactor calls ScaleFactor()
  // at each read and has no setter, so the setting and the result stay apart under two names.
  registry.Register<Canvas>("Canvas")
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Derived("effectiveScaleFactor", [](const Canvas& c) { return c.ScaleFactor(); });

  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);

  // alpha is the group's own value. The product with the groups above is worked out per graphic
  // when the UI tree is collected and has no name here.
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // The fill settings are registered whatever the imageType, so data may give a Simple image a
  // fillAmount; nothing in this chain ties the two together.
  registry.Register<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("imageType", &Image::type)  // "type" names the component in scene files
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect);

  // The field "text" writes the member directly, while "SetText" runs the component's own setter.
  // The lambda owns its string and moves it on, which spares a copy at that point.
  registry.Register<Text>("Text")
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("raycastTarget", &Text::raycastTarget)
      .Method("SetText", [](Text& t, std::string value) { t.SetText(std::move(value)); });

  registry.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Method("Press", [](Button& b) { b.Press(); });

  // Bounds before the value, so a value loaded with them is clamped to the right range.
  registry.Register<Slider>("Slider")
      .Field("interactable", &Slider::interactable)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property(
          "value", [](const Slider& s) { return s.value; }, &Slider::SetValue)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Derived("normalizedValue", [](const Slider& s) { return s.normalizedValue(); })
      .Method("SetValue", &Slider::SetValue);

  // As with the slider, the order counts when values are loaded: the references and axis switches
  // come before the normalized positions, whose setters run ScrollView code. Put first, those
  // setters would run on a view whose content and viewport had not been read.
  registry.Register<ScrollView>("ScrollView")
      .Field("content", &ScrollView::content)
      .Field("viewport", &ScrollView::viewport)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("onValueChanged", &ScrollView::onValueChanged)
      .Property("normalizedPosition", &ScrollView::normalizedPosition,
                &ScrollView::SetNormalizedPosition)
      .Property("verticalNormalizedPosition", &ScrollView::verticalNormalizedPosition,
                &ScrollView::SetVerticalNormalizedPosition)
      .Property("horizontalNormalizedPosition", &ScrollView::horizontalNormalizedPosition,
                &ScrollView::SetHorizontalNormalizedPosition);

  // Two pairs of names lead to the same calls: Restart and DORestartById both run Restart(id),
  // Play and DOPlayById both run Play(id). Data may use either name, so a change to one lambda
  // belongs in its twin as well.
  registry.Register<UiAnimation>("UiAnimation")
      .Field("animations", &UiAnimation::animations)
      .Field("playOnEnable", &UiAnimation::playOnEnable)
      .Derived("isPlaying", [](const UiAnimation& a) { return a.IsPlaying(); })
      .Method("Restart", [](UiAnimation& a, std::string id) { a.Restart(id); })
      .Method("DORestartById", [](UiAnimation& a, std::string id) { a.Restart(id); })
      .Method("Play", [](UiAnimation& a, std::string id) { a.Play(id); })
      .Method("DOPlayById", [](UiAnimation& a, std::string id) { a.Play(id); })
      .Method("Stop", [](UiAnimation& a) { a.Stop(); })
      .Method("ResetToRest", [](UiAnimation& a) { a.ResetToRest(); });
}

}  // namespace engine
