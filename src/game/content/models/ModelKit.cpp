/*
 * Turns colours and build callbacks into cached meshes, materials and ready scene objects. Meshes
 * and materials go through ModelCache, so copies share them, while objects and components are new
 * on every call. Table-driven models take the path RegisterColoured, then the registered factory,
 * then ColouredModel, which adds the renderer and the Obj_3D.
 */
#include "game/content/models/ModelKit.h"

#include "engine/core/Resources.h"
#include "game/characters/Obj_3D.h"
#include "game/content/models/ModelCache.h"

Color ModelKit::Hex(uint32_t rgb, float alpha) { return ColorFromRgb(rgb, alpha); }

// Colour and glossiness count only when the key is first made; a later call with other values gets
// the first material back. The same holds for Fade and Additive.
MaterialPtr ModelKit::Opaque(const std::string& key, const Color& color, float glossiness) {
  return ModelCache::Current().GetMaterial(key, [&] {
    auto m = std::make_shared<Material>(key, color);
    m->SetGlossiness(glossiness);
    return m;
  });
}

MaterialPtr ModelKit::Fade(const std::string& key, const Color& color) {
  return ModelCache::Current().GetMaterial(key, [&] {
    auto m = std::make_shared<Material>(key, color);
    m->SetFadeMode();
    return m;
  });
}

MaterialPtr ModelKit::Additive(const std::string& key, const Color& color) {
  return ModelCache::Current().GetMaterial(key, [&] {
    auto m = std::make_shared<Material>(key, color);
    m->SetAdditiveMode();
    return m;
  });
}

MeshPtr ModelKit::CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
  // Capturing by reference is fine because GetMesh runs the maker before it returns, or not at
  // all.
  return ModelCache::Current().GetMesh(key, [&] {
    MeshBuilder b;
    build(b);
    return b.Build(key);
  });
}

MeshRenderer& ModelKit::AddMesh(const std::string& name, Transform* parent, MeshPtr mesh,
                                std::vector<MaterialPtr> materials) {
  GameObject& go = GameObject::Create(name, parent);
  auto& r = go.AddComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterials = std::move(materials);
  return r;
}

Transform& ModelKit::AddBone(const std::string& name, Transform& parent, const Vector3& position,
                             const Vector3& euler) {
  Transform& t = GameObject::Create(name, &parent).transform();
  t.SetLocalPosition(position);
  t.SetLocalEulerAngles(euler);
  return t;
}

SkinnedMeshRenderer& ModelKit::AddBodyPart(const std::string& name, Transform& bone, MeshPtr mesh,
                                           std::vector<MaterialPtr> materials) {
  auto& r = GameObject::Create(name, &bone).AddComponent<SkinnedMeshRenderer>();
  r.mesh = std::move(mesh);
  // Uses SetMaterials where AddMesh fills sharedMaterials, since the list must belong to this part
  // alone.
  r.SetMaterials(std::move(materials));
  return r;
}

GameObject& ModelKit::ColouredModel(const std::string& name, Transform* parent, const std::vector<Color>& colours,
                                    const std::function<void(MeshBuilder&)>& build, float glossiness) {
  GameObject& root = GameObject::Create(name, parent);
  auto& r = root.AddComponent<MeshRenderer>();
  r.mesh = CachedMesh("mesh/" + name, [&](MeshBuilder& b) {
    // Selects every colour's slot once before going back to 0, so `build` starts in the first
    // colour and can leave out SetSubMesh(0).
    for (size_t i = 0; i < colours.size(); ++i) b.SetSubMesh(static_cast<int>(i));
    b.SetSubMesh(0);
    build(b);
  });
  for (size_t i = 0; i < colours.size(); ++i) {
    // Slot i must match sub-mesh i. The key holds the name and slot but not the colour, as in
    // "mat/Crown/1", so one name must always come with the same colours.
    r.sharedMaterials.push_back(Opaque("mat/" + name + "/" + std::to_string(i), colours[i], glossiness));
  }
  auto& obj = root.AddComponent<Obj_3D>();
  obj.mesh3D = &r;
  obj.listColor = colours;
  return root;
}

std::vector<std::string> ModelKit::Names(const std::vector<ColouredDef>& defs) {
  std::vector<std::string> out;
  out.reserve(defs.size());
  for (const ColouredDef& d : defs) out.push_back(d.name);
  return out;
}

void ModelKit::RegisterColoured(const std::vector<ColouredDef>& defs, float glossiness) {
  for (const ColouredDef& def : defs) {
    // `def` refers to the table's own entry, so this address stays valid after the loop for as
    // long as the table is neither destroyed nor resized.
    const ColouredDef* d = &def;
    Resources::Register(std::string("Models/") + d->name, [d, glossiness](Transform* parent) -> GameObject& {
      std::vector<Color> colours;
      for (uint32_t c : d->colours) colours.push_back(Hex(c));
      return ColouredModel(d->name, parent, colours, d->build, glossiness);
    });
  }
}
