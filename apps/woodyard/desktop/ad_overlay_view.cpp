// AdOverlayView: the simulated ads as ImGui boxes and a modal full-screen window.
#include "apps/woodyard/desktop/ad_overlay_view.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/ad_overlay.h"

namespace woodyard::desktop {
namespace {

// Draws the simulated ads in two layers and reports whether the player asked to close the
// full-screen one. Draw first paints the banner boxes straight into ImGui's background list,
// converting the engine's rectangles to ImGui's coordinates, and returns false there if no
// full-screen ad is up. Otherwise it builds a display-sized window with title, label, status and
// Close button, using the helpers for wording and centring. It keeps no state between frames: ads
// and countdown are read afresh from engine::AdOverlay.
const char* KindName(engine::FullScreenAdKind kind) {
  switch (kind) {
    case engine::FullScreenAdKind::Interstitial:
      return "Interstitial ad";
    case engine::FullScreenAdKind::Rewarded:
      return "Rewarded ad";
    case engine::FullScreenAdKind::AppOpen:
      return "App open ad";
  }
  return "Ad";
}

void CentredText(const std::string& text, float y) {
  float w = ImGui::CalcTextSize(text.c_str()).x;
  // Text wider than the window starts at the left edge instead of at a negative position.
  ImGui::SetCursorPos(ImVec2(std::max(0.0f, (ImGui::GetWindowWidth() - w) * 0.5f), y));
  ImGui::TextUnformatted(text.c_str());
}

}  // namespace

bool AdOverlayView::Draw(float screenHeight, float pixelsPerPoint, ImFont* font) {
  // A zero or negative scale falls back to 1, so the divisions below stay valid.
  const float scale = pixelsPerPoint > 0 ? pixelsPerPoint : 1.0f;
  // Over the game's canvases but under ImGui's windows, so a full-screen ad covers them.
  ImDrawList& boxes = *ImGui::GetBackgroundDrawList();
  for (const engine::AdBox& box : engine::AdOverlay::banners()) {
    engine::Rect r = engine::AdOverlay::BoxScreenRect(box);
    // The engine measures pixels upwards from the bottom, ImGui points downwards from the top, so
    // yMax gives the upper edge. At height 1440 and scale 2, a box from y 0 to 100 spans 670 to
    // 720.
    ImVec2 min(r.xMin() / scale, (screenHeight - r.yMax()) / scale);
    ImVec2 max(r.xMax() / scale, (screenHeight - r.yMin()) / scale);
    boxes.AddRectFilled(min, max, IM_COL32(236, 236, 236, 245));
    boxes.AddRect(min, max, IM_COL32(60, 60, 60, 255), 0.0f, 0, 2.0f);
    std::string label = box.label.empty() ? "Ad" : box.label;
    ImFont* labelFont = font ? font : ImGui::GetFont();
    const float fontSize = labelFont->FontSize;
    // The huge maximum width and zero wrap width measure the label without clipping or wrapping,
    // which the centring below needs.
    ImVec2 size = labelFont->CalcTextSizeA(fontSize, 1e30f, 0.0f, label.c_str());
    boxes.AddText(labelFont, fontSize,
                  ImVec2((min.x + max.x - size.x) * 0.5f, (min.y + max.y - size.y) * 0.5f),
                  IM_COL32(40, 40, 40, 255), label.c_str());
  }

  const engine::FullScreenAd* ad = engine::AdOverlay::fullScreen();
  if (!ad) return false;
  const ImGuiIO& io = ImGui::GetIO();
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::SetNextWindowBgAlpha(0.94f);
  ImGui::SetNextWindowFocus();
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoBringToFrontOnFocus;
  bool closed = false;
  if (font) ImGui::PushFont(font);
  if (ImGui::Begin("##fullscreen_ad", nullptr, kFlags)) {
    const float h = ImGui::GetWindowHeight();
    const float line = ImGui::GetTextLineHeightWithSpacing();
    CentredText(std::string(KindName(ad->kind)) + " (simulated)", h * 0.38f);
    // The status keeps the third row either way, so an ad without a label leaves a blank row
    // between.
    if (!ad->label.empty()) CentredText(ad->label, h * 0.38f + line);
    const bool rewarded = ad->kind == engine::FullScreenAdKind::Rewarded;
    std::string status;
    if (ad->watchedToEnd()) {
      status = rewarded ? "Reward earned - close to collect" : "Ad finished";
    } else {
      // Rounding up keeps the countdown from reading 0 early: with 4.2 s left it shows 5.
      int left = engine::TruncateToInt(std::ceil(ad->duration - ad->elapsed));
      status = (rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s";
    }
    CentredText(status, h * 0.38f + 2 * line);
    const float buttonWidth = ImGui::CalcTextSize("Close").x + 24;
    // With a window 400 wide and a 60 wide button, x is 328, leaving a margin of 12; a very narrow
    // window pins it at 8.
    ImGui::SetCursorPos(ImVec2(std::max(8.0f, ImGui::GetWindowWidth() - buttonWidth - 12), 12));
    closed = ImGui::Button("Close", ImVec2(buttonWidth, 0));
    closed = closed || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape));
  }
  // ImGui requires End after Begin whatever Begin returned, so it stays outside the if.
  ImGui::End();
  if (font) ImGui::PopFont();
  return closed;
}

}  // namespace woodyard::desktop
