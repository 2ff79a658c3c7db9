#pragma once

#include <string>
#include <vector>

class GameObject;
class ObjectWorld;

// A loaded scene: a name and the objects that belong to it. Objects live in
// the ObjectWorld; a scene is their label, so moving one across scenes
// (DontDestroyOnLoad) moves no memory.
class Scene {
 public:
  Scene(ObjectWorld& world, std::string name, int handle);

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

 private:
  friend class SceneManager;
  ObjectWorld* world_;
  std::string name_;
  int handle_;
  bool loaded_ = true;
};
