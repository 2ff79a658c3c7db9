#include "game/characters/camFollower.h"

void camFollower::Awake() { Instance = this; }
void camFollower::Start() {}
void camFollower::LateUpdate() {}
void camFollower::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}
void camFollower::EnableCamera() {}
void camFollower::ResetMainCamera() {}
