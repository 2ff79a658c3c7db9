#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/EngineModule.h"

class BlobShadow;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;

// What is there to draw: the enabled renderers, cameras, lights, shadows and
// particle systems of the loaded scenes, in the order they were enabled.
// Kept headless too, so the game's code and tests see the same objects with
// or without a GL renderer.
class RenderWorld : public EngineModule {
 public:
  static RenderWorld& Current();

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<BlobShadow*>& shadows() const { return shadows_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

  void Add(MeshRenderer* r) { renderers_.push_back(r); }
  void Remove(MeshRenderer* r) { Erase(renderers_, r); }
  void Add(Camera* c) { cameras_.push_back(c); }
  void Remove(Camera* c) { Erase(cameras_, c); }
  void Add(Light* l) { lights_.push_back(l); }
  void Remove(Light* l) { Erase(lights_, l); }
  void Add(BlobShadow* s) { shadows_.push_back(s); }
  void Remove(BlobShadow* s) { Erase(shadows_, s); }
  void Add(ParticleSystem* p) { particles_.push_back(p); }
  void Remove(ParticleSystem* p) { Erase(particles_, p); }

 private:
  template <class T>
  static void Erase(std::vector<T*>& list, T* item) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<long>(i));
        return;
      }
    }
  }

  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<BlobShadow*> shadows_;
  std::vector<ParticleSystem*> particles_;
};
