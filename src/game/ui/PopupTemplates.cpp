#include "game/ui/PopupTemplates.h"

#include "engine/core/Resources.h"
#include "game/ui/EndGameLayout.h"
#include "game/ui/Popup_Dialog.h"
#include "game/ui/Popup_EndGame.h"
#include "game/ui/Popup_Pause.h"
#include "game/ui/Popup_RankUp.h"

void PopupTemplates::RegisterAll() {
  Resources::Register(Popup_Pause::kTemplate, &Popup_Pause::Build);
  Resources::Register(Popup_RankUp::kTemplate, &Popup_RankUp::Build);
  Resources::Register(Popup_Dialog::kTemplate, &Popup_Dialog::Build);
  Resources::Register(Popup_EndGame::kTemplate, &EndGameLayout::Build);
}
