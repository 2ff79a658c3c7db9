/*
 * Clears the shared pause flag and hides its own object, either on a press polled in Update or
 * through BtnResume while paused.
 */
#include "game/ui/TouchToResume.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "game/ui/GUIManager.h"

void TouchToResume::Update() {
  const Platform* platform = Platform::Current();
  if (platform && platform->PointerDown()) Resume();
}

void TouchToResume::BtnResume() {
  if (GUIManager::isPause) Resume();
}

void TouchToResume::Resume() {
  GUIManager::isPause = false;
  gameObject().SetActive(false);
}
