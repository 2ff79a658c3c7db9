#include "game/ui/GUIManager.h"

void GUIManager::Awake() { instance = this; }
void GUIManager::Start() {}
void GUIManager::Update() {}
void GUIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}
void GUIManager::ChangeForm(FormUI) {}
void GUIManager::OpenLoading() {}
void GUIManager::HideForm(bool, bool) {}
void GUIManager::BlockInput(bool) {}
void GUIManager::BlockInput(float) {}
void GUIManager::ShowPopup_Mode() {}
void GUIManager::ShowPopup_Weapon() {}
void GUIManager::ShowPopup_CharacterSkin() {}
void GUIManager::ShowPopup_Rate() {}
void GUIManager::ShowPopup_Share() {}
void GUIManager::ShowPopup_SelectAbility() {}
void GUIManager::ShowPopup_Revive() {}
void GUIManager::ShowPopup_Pause(bool, bool) {}
void GUIManager::ShowPopup_EndGame(float, int) {}
void GUIManager::ShowPopup_Earning() {}
void GUIManager::ShowPopup_Offer() {}
void GUIManager::ShowPopup_UnlockZombieCity() {}
void GUIManager::ShowTextWhenKill(int) {}
void GUIManager::ShowTextWhenSizeUp() {}
void GUIManager::EffectShop() {}
void GUIManager::CreatePooling() {}
FormUI GUIManager::HomeForm() { return FormUI::FormGamePlay_0; }
std::string GUIManager::SizeText(float) { return {}; }
bool GUIManager::IsLoading() const { return false; }
PopupBase* GUIManager::EnsurePopup(Ref<PopupBase>&, const std::string&) { return nullptr; }
Routine GUIManager::WaitAndShowForm() { co_return; }
Routine GUIManager::BlockCountdown() { co_return; }
Routine GUIManager::Pooling() { co_return; }
