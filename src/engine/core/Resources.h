#pragma once

#include <functional>
#include <map>
#include <string>

class GameObject;
class ObjectWorld;
class Transform;

// A template builds a fresh object tree under a parent (or at the root of the
// active scene) and returns its root.
using TemplateBuilder = std::function<GameObject&(Transform* parent)>;

// Templates by path ("Popup/Popup_EndGame", "Effect_GetHit"), registered by
// the game's content at start-up.
class Resources {
 public:
  explicit Resources(ObjectWorld& world) : world_(world) {}

  static void Register(const std::string& path, TemplateBuilder builder);
  static bool Exists(const std::string& path);
  // Builds a copy; Awake and OnEnable run once the whole tree is built.
  // Null (and an error logged) for an unknown path.
  static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

  void Add(const std::string& path, TemplateBuilder builder) { templates_[path] = std::move(builder); }
  bool Has(const std::string& path) const { return templates_.count(path) > 0; }
  GameObject* Build(const std::string& path, Transform* parent);

 private:
  ObjectWorld& world_;
  std::map<std::string, TemplateBuilder> templates_;
};
