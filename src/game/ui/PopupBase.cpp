#include "game/ui/PopupBase.h"

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "game/ui/GUIManager.h"

void PopupBase::Show() {
  if (!isHireUIForm && GUIManager::instance) GUIManager::instance->HideForm(true, !isViewGold);
  isOpened = true;
  gameObject().SetActive(true);
  if (animator) animator->SetTrigger("Open");
  GUIManager::ScreenOpened(gameObject().name);
}

void PopupBase::Close(bool showUIForm) {
  isOpened = false;
  if (OnClosed) {
    // Cleared before running: the closure may reopen this popup and set a new one.
    auto closed = std::move(OnClosed);
    OnClosed = nullptr;
    closed();
  }
  if (showUIForm && !isHireUIForm && GUIManager::instance) GUIManager::instance->HideForm(false, !isViewGold);
  gameObject().SetActive(false);
}
