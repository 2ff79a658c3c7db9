#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

class Obj_3D;

// Shared steps of the model templates: colours, the standard materials and
// the objects that carry a cached mesh.
class ModelKit {
 public:
  static Color Hex(uint32_t rgb, float alpha = 1.0f);

  // Cached materials by key: opaque lit, alpha-faded, and added light (glows).
  static MaterialPtr Opaque(const std::string& key, const Color& color, float glossiness = 0.15f);
  static MaterialPtr Fade(const std::string& key, const Color& color);
  static MaterialPtr Additive(const std::string& key, const Color& color);

  // A mesh made once per engine under `key`.
  static MeshPtr CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build);

  // A child (or root when parent is null) drawing `mesh` with `materials`.
  static MeshRenderer& AddMesh(const std::string& name, Transform* parent, MeshPtr mesh,
                               std::vector<MaterialPtr> materials);

  // An empty child placed and turned in its parent: a bone of a figure rig.
  static Transform& AddBone(const std::string& name, Transform& parent, const Vector3& position,
                            const Vector3& euler = Vector3(0.0f));
  // A body part hung on a bone. The list is the part's own from the start, so
  // a figure's parts can share one body material that no other figure sees.
  static SkinnedMeshRenderer& AddBodyPart(const std::string& name, Transform& bone, MeshPtr mesh,
                                          std::vector<MaterialPtr> materials);

  // A table entry of ColouredModel templates: the model's name, its colours
  // (0xRRGGBB, one per slot) and what it adds to the mesh.
  struct ColouredDef {
    const char* name;
    std::vector<uint32_t> colours;
    void (*build)(MeshBuilder&);
  };
  static std::vector<std::string> Names(const std::vector<ColouredDef>& defs);
  // Registers "Models/<name>" for every entry; the table must outlive the
  // templates (the model files keep theirs in function statics).
  static void RegisterColoured(const std::vector<ColouredDef>& defs, float glossiness);

  // A colourable model whose sub-mesh i takes colour i: the template root
  // with its renderer and Obj_3D, materials shared per template and slot.
  // `build` puts each part in the sub-mesh of its colour.
  static GameObject& ColouredModel(const std::string& name, Transform* parent, const std::vector<Color>& colours,
                                   const std::function<void(MeshBuilder&)>& build, float glossiness = 0.2f);
};
