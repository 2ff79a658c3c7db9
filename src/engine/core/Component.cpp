/*
 * Passes a component's enabling, tag and coroutine calls on to its GameObject and that object's
 * world, which holds the routine runner. Apart from isActiveAndEnabled, the methods here use
 * gameObject_ without a null test, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Transform.h"

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool value) { gameObject_->world().SetEnabled(*this, value); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

RoutineHandle Component::StartCoroutine(Routine routine) {
  // The component's own enabled flag isn't consulted: a disabled component on an active object can
  // still start routines.
  if (!gameObject_->activeInHierarchy() || IsDestroying()) {
    Log::Warning("Coroutine couldn't be started because the game object '" + gameObject_->name + "' is inactive!");
    return {};
  }
  return gameObject_->world().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) { gameObject_->world().routines().Stop(handle); }

void Component::StopAllCoroutines() { gameObject_->world().routines().StopAll(*this); }
