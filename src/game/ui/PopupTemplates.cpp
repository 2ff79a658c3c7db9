/*
 * Ties each template key to the function that builds it, so that Resources can make the object
 * when it is asked for by key. Only function pointers are handed over here; no popup is built.
 */
#include "game/ui/PopupTemplates.h"

#include "engine/core/Resources.h"
#include "game/services/Canvas_ScreenShot.h"
#include "game/ui/EndGameLayout.h"
#include "game/ui/Item_Skin.h"
#include "game/ui/Popup_CharacterSkin.h"
#include "game/ui/Popup_Dialog.h"
#include "game/ui/Popup_Earning.h"
#include "game/ui/Popup_EndGame.h"
#include "game/ui/Popup_Mode.h"
#include "game/ui/Popup_Offer.h"
#include "game/ui/Popup_Pause.h"
#include "game/ui/Popup_RankUp.h"
#include "game/ui/Popup_Rate.h"
#include "game/ui/Popup_Revive.h"
#include "game/ui/Popup_SelectAbility.h"
#include "game/ui/Popup_ShareImage.h"
#include "game/ui/Popup_UnlockZombieCity.h"
#include "game/ui/Popup_Weapon.h"
#include "game/ui/WeaponShopLayout.h"

// This has to run before the first spawn by key, and a new template needs its own line here.
void PopupTemplates::RegisterAll() {
  Resources::Register(Popup_Pause::kTemplate, &Popup_Pause::Build);
  Resources::Register(Popup_RankUp::kTemplate, &Popup_RankUp::Build);
  Resources::Register(Popup_Dialog::kTemplate, &Popup_Dialog::Build);
  // The key belongs to the popup, but its builder lives in a separate layout class, as with the
  // weapon shop below.
  Resources::Register(Popup_EndGame::kTemplate, &EndGameLayout::Build);
  Resources::Register(Popup_Revive::kTemplate, &Popup_Revive::Build);
  Resources::Register(Popup_SelectAbility::kTemplate, &Popup_SelectAbility::Build);
  Resources::Register(Popup_Mode::kTemplate, &Popup_Mode::Build);
  Resources::Register(Popup_UnlockZombieCity::kTemplate, &Popup_UnlockZombieCity::Build);
  Resources::Register(Popup_Weapon::kTemplate, &WeaponShopLayout::Build);
  Resources::Register(Popup_CharacterSkin::kTemplate, &Popup_CharacterSkin::Build);
  // A card rather than a popup: the character skin shop instantiates it by this key for its grid.
  Resources::Register(Item_Skin::kTemplate, &Item_Skin::Build);
  Resources::Register(Popup_Offer::kTemplate, &Popup_Offer::Build);
  Resources::Register(Popup_Earning::kTemplate, &Popup_Earning::Build);
  Resources::Register(Popup_Rate::kTemplate, &Popup_Rate::Build);
  Resources::Register(Popup_ShareImage::kTemplate, &Popup_ShareImage::Build);
  Resources::Register(Canvas_ScreenShot::kTemplate, &Canvas_ScreenShot::Build);
}
