/*
 * Puts an engine and its renderer on top of the GL window, and lets a test fill the scene, draw it
 * and look up colours by world position. Open() must come before the builders that create game
 * objects, because they need the loaded scene. Those builders hand back plain pointers to
 * components the test does not own. After drawing, At() links a world point to its pixel through
 * the camera that drew it.
 */
#pragma once

#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/Renderer.h"

// An engine on the offscreen SDL window with the GL renderer, an empty scene
// loaded, and builders for the few shapes the drawing tests need.
class RenderScene : public OffscreenGl {
 protected:
  void Open(glm::ivec2 size) {
    OpenGl(size);
    engine_ = std::make_unique<Engine>(*platform_);
    // The engine takes ownership and returns the module by reference; the cast is right because
    // the object was made as a Renderer on this same line.
    renderer_ = static_cast<Renderer*>(&engine_->AddModule(std::make_unique<Renderer>()));
    ASSERT_TRUE(renderer_->active());
    // LoadNow finds the scene by name, so it has to be registered first. The empty function adds
    // no objects.
    SceneManager::RegisterScene("RenderTest", [](Scene&) {});
    engine_->sceneManager().LoadNow("RenderTest");
  }

  void TearDown() override {
    // The engine was built on *platform_ and its renderer draws through that window's context, so
    // it must go before the base class closes them. renderer_ points at nothing valid from here
    // on.
    engine_.reset();
    OffscreenGl::TearDown();
  }

  // A box centred on its origin, faces counter-clockwise from outside.
  static MeshPtr Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->subMeshes.emplace_back();
    const Vector3 half = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
      // Any axis square to n will do: x for the top and bottom faces, y for the others.
      const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
      // With v = n × u, u × v gives n back, so corners taken in u, v order run counter-clockwise
      // from outside. For n = +z, u is +y and v is -x.
      const Vector3 v = glm::cross(n, u);
      const Vector3 c = n * half, hu = u * half, hv = v * half;
      // Read before the four corners are added, so each face's indices start at its own: 0, 4, 8
      // up to 20.
      const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
      for (const Vector3& p : {c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv}) {
        Mesh::Vertex vert;
        vert.position = p;
        vert.normal = n;
        mesh->vertices.push_back(vert);
      }
      // Two triangles sharing the diagonal from corner 0 to corner 2.
      for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->subMeshes[0].push_back(base + k);
    }
    mesh->Apply();
    return mesh;
  }

  // A flat square at y = 0 facing up.
  static MeshPtr Ground(float size) { return Box(Vector3(size, 0.0f, size)); }

  static MeshRenderer* Place(const std::string& name, MeshPtr mesh, MaterialPtr material, const Vector3& at) {
    GameObject* go = &GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* r = &go->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetSharedMaterial(std::move(material));
    return r;
  }

  static MaterialPtr Matte(const Color& c) {
    auto m = std::make_shared<Material>("matte", c);
    m->SetGlossiness(0.0f);
    return m;
  }

  static Camera* LookFrom(const Vector3& from, const Vector3& at) {
    GameObject* go = &GameObject::Create("Camera");
    go->transform().SetPosition(from);
    // Aimed after the move, since the direction to `at` depends on where the camera stands.
    go->transform().LookAt(at);
    auto* cam = &go->AddComponent<Camera>();
    // Opaque black, so a pixel nothing was drawn on has a brightness of 0.
    cam->backgroundColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    return cam;
  }

  static Light* Sun(const Vector3& direction) {
    GameObject* go = &GameObject::Create("Sun");
    go->transform().SetForward(direction);
    return &go->AddComponent<Light>();
  }

  // The drawn colour under a world point, from a picture read back bottom row first.
  static Color At(const Texture& picture, const Camera& camera, const Vector3& world) {
    // Screen y runs up from the bottom like the picture's rows, so no flip is needed. The cast
    // drops the fraction to get the pixel holding the point, which must lie inside the view.
    const Vector3 s = camera.WorldToScreenPoint(world);
    return picture.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  static float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

  std::unique_ptr<Engine> engine_;
  // Owned by engine_ and valid only as long as it is.
  Renderer* renderer_ = nullptr;
};
