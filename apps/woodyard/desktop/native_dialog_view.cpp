// NativeDialogView: the bridge's dialogs as ImGui modals.
#include "apps/woodyard/desktop/native_dialog_view.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <imgui.h>

#include "sdk/android/simulated_android.h"

namespace woodyard::desktop {

// Shows the last entry of the simulated Android's open-dialog list as a centred ImGui window and
// carries the player's choice back in a second step. Draw rebuilds the window each frame and, once
// a button or Escape is used, stores the action, the dialog's handle and the typed text.
// ApplyAnswer consumes those stored values, so it has to run after Draw, and it does nothing while
// no choice is pending.
bool NativeDialogView::anyOpen() {
  return !sdk::SimulatedAndroid::Get().OpenDialogs().empty();
}

bool NativeDialogView::Draw(float pixelsPerPoint, ImFont* font) {
  const auto dialogs = sdk::SimulatedAndroid::Get().OpenDialogs();
  if (dialogs.empty()) return false;
  const sdk::SimulatedAndroid::OpenDialog& d = dialogs.back();
  // A different handle means another dialog is on top now, so text typed for the previous one must
  // not appear in its field.
  if (typedFor_ != d.handle) {
    typedFor_ = d.handle;
    typed_.clear();
  }
  const ImGuiIO& io = ImGui::GetIO();
  // Dim the game (drawn in the background list) behind the dialog, as the platform's do.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize,
                                                IM_COL32(0, 0, 0, 110));
  // At 1 pixel per point a display 1000 pixels wide gives min(860, 560) = 560, and one 400 pixels
  // wide gives 344.
  const float width = std::min(io.DisplaySize.x * 0.86f, 560.0f * pixelsPerPoint);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f),
                          ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(width, 0));
  ImGui::SetNextWindowFocus();
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                 ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_AlwaysAutoResize;
  if (font) ImGui::PushFont(font);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding,
                      ImVec2(18 * pixelsPerPoint, 16 * pixelsPerPoint));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, IM_COL32(250, 250, 250, 255));
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(20, 20, 20, 255));
  ImGui::PushStyleColor(ImGuiCol_Button, IM_COL32(0, 121, 107, 255));
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, IM_COL32(0, 150, 136, 255));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, IM_COL32(225, 225, 225, 255));
  ImGui::Begin("##native_dialog", nullptr, flags);
  ImGui::PushTextWrapPos(width - 18 * pixelsPerPoint);
  ImGui::TextUnformatted(d.spec.title.c_str());
  if (!d.spec.message.empty()) {
    ImGui::Spacing();
    ImGui::TextUnformatted(d.spec.message.c_str());
  }
  ImGui::PopTextWrapPos();
  if (d.spec.kind == sdk::DialogKind::Prompt) {
    std::array<char, 256> buffer{};
    // The buffer starts zeroed and the copy stops one byte short, so the text stays terminated; a
    // field holds at most 255 bytes.
    std::strncpy(buffer.data(), typed_.c_str(), buffer.size() - 1);
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputTextWithHint("##field", d.spec.hint.c_str(), buffer.data(), buffer.size()))
      typed_ = buffer.data();
  }
  ImGui::Spacing();
  const ImVec2 button(0, 0);
  // White is for the button labels only. It is popped right after them, which leaves exactly the
  // five colours pushed before Begin for the later PopStyleColor(5).
  ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(255, 255, 255, 255));
  if (!d.spec.negativeText.empty()) {
    if (ImGui::Button(d.spec.negativeText.c_str(), button)) action_ = Action::Negative;
    ImGui::SameLine();
  }
  if (ImGui::Button(d.spec.positiveText.c_str(), button)) action_ = Action::Positive;
  ImGui::PopStyleColor();
  // Tested after the buttons, so Escape wins over a click in the same frame.
  if (d.spec.cancelable && ImGui::IsKeyPressed(ImGuiKey_Escape)) action_ = Action::Cancel;
  ImGui::End();
  ImGui::PopStyleColor(5);
  ImGui::PopStyleVar();
  if (font) ImGui::PopFont();
  if (action_ != Action::None) {
    handle_ = d.handle;
    sentText_ = typed_;
  }
  return true;
}

void NativeDialogView::ApplyAnswer() {
  if (action_ == Action::None) return;
  sdk::SimulatedAndroid& android = sdk::SimulatedAndroid::Get();
  const Action action = action_;
  // Cleared before the bridge is called, so one choice is sent only once.
  action_ = Action::None;
  if (action == Action::Cancel) {
    android.Cancel(handle_);
    return;
  }
  // The text has to be in the field before the press that answers the dialog.
  android.TypeText(sentText_, handle_);
  android.PressButton(action == Action::Positive ? sdk::kButtonPositive : sdk::kButtonNegative,
                      handle_);
}

}  // namespace woodyard::desktop
