// NativeDialogView: draws the Android bridge stand-in's open dialogs (alert, confirmation,
// prompt) as ImGui modal windows with their buttons; a prompt gets a text field, and Escape closes
// a cancelable dialog as the back key does. Like the ad view it never answers while it draws: it
// reports what the player did and the client applies it between frames, on the bridge's UI
// thread, whose listener then hands the answer to the main thread.
#pragma once

#include <string>

struct ImFont;

namespace woodyard::desktop {

class NativeDialogView {
 public:
  // Inside an ImGui frame: the newest open dialog. True while one is open (it owns the input).
  bool Draw(float pixelsPerPoint, ImFont* font);
  // Between frames: presses the button chosen (or cancels) on the bridge.
  void ApplyAnswer();
  static bool anyOpen();

 private:
  enum class Action { None, Positive, Negative, Cancel };
  Action action_ = Action::None;
  int handle_ = 0;
  int typedFor_ = 0;  // the dialog whose field `typed_` holds
  std::string typed_;
  std::string sentText_;
};

}  // namespace woodyard::desktop
