// SceneLoader: the load routine, its release of activation and the gameplay loader's progress.
#include "services/frontend/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace woodyard {
namespace {

constexpr float kLoadedProgress = 0.9f;  // where a held load stops until activation is released
constexpr float kMaxCounting = 99.9f;    // the counting value stays below the full scale

// "000": rounded half away from zero, as the percentage format rounds.
int RoundedPercent(float value) {
  return static_cast<int>(std::lround(value));
}

}  // namespace

const char* SceneLoader::NameOf(SceneName scene) {
  switch (scene) {
    case SceneName::Menu:
      return "Menu";
    case SceneName::GamePlayEnv1:
      return "GamePlayEnv1";
  }
  return "";
}

void SceneLoader::Awake() {
  startLoading = false;
}

void SceneLoader::OnEnable() {
  StartRoutine(LoadRoutine());
}

void SceneLoader::ActivateScene() {
  startLoading = true;
}

engine::Routine SceneLoader::LoadRoutine() {
  co_await engine::NextFrame{};
  if (!operation_ || operation_->isDone()) {
    operation_ = engine::SceneManager::LoadSceneAsync(NameOf(sceneName));
    operation_->allowSceneActivation = false;
    loadingStartTime = engine::Time::time();
  }
  isLoading = true;
  while (!operation_->isDone()) {
    if (operation_->progress() >= kLoadedProgress && ActivationReleased()) {
      operation_->allowSceneActivation = true;
    }
    co_await engine::NextFrame{};
  }
  isLoading = false;
}

bool SceneLoader::ActivationReleased() const {
  if (isGamePlay) return engine::Time::time() - loadingStartTime >= Duration;
  return startLoading;
}

void SceneLoader::Update() {
  if (!isGamePlay || !isLoading) return;
  const float elapsed = engine::Time::time() - loadingStartTime;
  if (elapsed >= Duration) {
    current = 100.0f;
    ShowProgress(100.0f, 100);
    return;
  }
  const float t = Duration > 0 ? std::clamp(elapsed / Duration, 0.0f, 1.0f) : 1.0f;
  current = std::min(total * t, kMaxCounting);
  ShowProgress(current, RoundedPercent(current));
}

void SceneLoader::ShowProgress(float value, int shownPercent) {
  if (engine::Slider* slider = loadingSlider.get()) slider->SetValue(value);
  if (shownPercent == shownPercent_) return;
  shownPercent_ = shownPercent;
  if (engine::Text* text = m_Text.get()) {
    char buffer[16];  // the pattern "000": a whole number of at least three digits, then "%"
    std::snprintf(buffer, sizeof buffer, "%03d%%", shownPercent);
    text->text.assign(buffer);  // keeps the text's storage: no allocation per frame
  }
}

}  // namespace woodyard
