/*
 * Holds a scene's identity and asks the world for the roots at each call, keeping no list.
 */
#include "engine/core/Scene.h"

#include "engine/core/ObjectWorld.h"

Scene::Scene(ObjectWorld& world, std::string name, int handle)
    : world_(&world), name_(std::move(name)), handle_(handle) {}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return world_->RootsOf(*this); }
