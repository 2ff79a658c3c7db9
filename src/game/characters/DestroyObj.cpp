#include "game/characters/DestroyObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Timer.h"

void DestroyObj::OnEnable() {
  // Deactivation stops the task with the object's other routines, so each
  // activation schedules exactly one.
  Timer::Schedule(*this, static_cast<float>(lifeTime), [this] {
    if (isDisable) {
      gameObject().SetActive(false);
    } else {
      Destroy(&gameObject());
    }
  });
}
