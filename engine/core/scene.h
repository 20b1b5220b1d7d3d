// Scene: a loaded set of root objects with its name and build index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<GameObject*>& roots() const { return roots_; }

  // "Root/Child/Leaf" from the scene root; inactive objects are found too.
  GameObject* FindPath(std::string_view path) const;

 private:
  friend class World;
  friend class GameObject;
  std::string name_;
  int buildIndex_;
  std::vector<GameObject*> roots_;
};

}  // namespace engine
