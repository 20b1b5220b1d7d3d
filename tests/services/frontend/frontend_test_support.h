// Shared pieces of the front-end tests: the game's build list with scenes that load empty (their
// files are only counted), so a test sees which loads ran and when, without scene files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_loading.h"

namespace woodyard::test {

class FakeBuildList : public engine::SceneProvider {
 public:
  int SceneCount() const override { return static_cast<int>(names.size()); }
  std::string SceneNameAt(int i) const override { return names[static_cast<size_t>(i)]; }
  int BuildIndexOf(std::string_view name) const override {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return name == "Menu" ? 1 : -1;  // as the real list's alias
  }
  bool Populate(const std::string& file, engine::Scene&) override {
    populated.push_back(file);
    return true;
  }
  std::string SceneFileAt(int i) const override { return names[static_cast<size_t>(i)] + ".json"; }

  std::vector<std::string> names{"Splash", "MainMenu", "GamePlayEnv1", "GamePlayEnv2"};
  std::vector<std::string> populated;
};

}  // namespace woodyard::test
