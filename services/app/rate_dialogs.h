// The two rate-dialog behaviours of the dialog templates: NativeAndroidRateDialogListener (five
// stars, a rate button that hands four or five stars to the store review, a later button) and
// IOSRateMenuSupportManager (a holding screen that keeps the game frozen until its OK button).
// Both freeze the game while open and set the time scale back to 1 when closed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
}  // namespace engine

namespace woodyard {

class NativeAndroidRateDialogListener : public engine::Component {
 public:
  static constexpr const char* kProductName = "Woodyard";

  std::string passiveStar;
  std::string activeStar;
  engine::Ref<engine::Text> title;
  std::vector<engine::Ref<engine::Image>> stars;
  engine::Ref<engine::GameObject> finalPanel;
  engine::Ref<engine::Button> rateButton;
  engine::Ref<engine::Button> exitButton;
  int index = 1;

  // `starIndex`'s name is its 0-based index in decimal; any other name is a template error,
  // logged, and changes nothing.
  void starsClicked(engine::Ref<engine::GameObject> starIndex);
  void rateInStoreClicked();
  void laterBtnClicked();

  void Start() override;
};

class IOSRateMenuSupportManager : public engine::Component {
 public:
  engine::Ref<engine::Text> txt_Loading;
  engine::Ref<engine::Text> txt_Ok;
  float timer = 1;

  void okButtonCLicked();

  void Start() override;
  void Update() override;
};

}  // namespace woodyard
