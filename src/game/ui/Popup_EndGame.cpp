/*
 * Turns a finished match into the result screen, the saved progress and the way out. Show() picks
 * the panel for the save's mode; that panel's method sets the user's place in top and the raw
 * gold, from which Show() works out experience, pending gold and records before it saves and posts
 * the analytics. The buttons triple the pending gold for a video, or leave by way of a rating
 * popup, an interstitial or ChangeScene() directly. Places count from 0, the best, so a smaller
 * top is better.
 */
#include "game/ui/Popup_EndGame.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenScale.h"
#include "engine/platform/ReplayKeeper.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/ui/Card_ProcessionDay.h"
#include "game/ui/Card_TopPlayer.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Popup_SelectAbility.h"

namespace {

// An opponent's standings row: black at 150 of 255.
constexpr float kRowShadeAlpha = 150.0f / 255.0f;

// Null while no save is loaded, so callers test it. Otherwise it points into DataLoader::gameSave
// itself, and writing through it changes the live save.
GameSave* Save() { return DataLoader::gameSave ? &*DataLoader::gameSave : nullptr; }

// A widget that is not set is passed over, here as in the helpers below, so a layout lacking one
// still shows the rest.
void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void SetText(const Ref<Label>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetSprite(const Ref<Image>& image, const std::string& sprite) {
  if (image) image->sprite = Sprite(sprite);
}

void Play(const Ref<AudioSource>& source) {
  if (source && MatchRules::SoundOn()) source->Play();
}

// A short prefix and a number, formatted in place: GCC 12 warns falsely
// (-Wrestrict) on a one-letter literal plus std::to_string.
std::string Prefixed(const char* prefix, int n) {
  // An int takes at most 11 characters, so a prefix of up to 20 fits along with the closing zero;
  // snprintf cuts off more than that.
  char text[32];
  std::snprintf(text, sizeof text, "%s%d", prefix, n);
  return text;
}

// Maps are counted from 0 and zones from 1, so idMap 0 reads "ZONE: 1".
std::string Zone(int idMap) { return "ZONE: " + std::to_string(idMap + 1); }

std::string ModeName(const GameSave& save) {
  const int m = save.idMode;
  return m >= 0 && m < static_cast<int>(save.gameMode.size()) ? save.gameMode[m].name : "Error";
}

std::string WeaponName(const GameManager& gm, const GameSave& save) {
  const WeaponData* weapon = MatchRules::At(gm.listWeapon, save.idWeapon);
  return weapon ? weapon->nameWeapon : std::string();
}

// Gives 0 when the list has no such map. SurvivalRewardIndex() and ProgressWidth() test for that
// before they divide.
int AmountAI(const GameManager& gm, int idMap) {
  const Data_Map* map = MatchRules::At(gm.listMap, idMap);
  return map ? map->amountAI : 0;
}

std::string MapIcon(const GameManager& gm, int idMap) {
  const Data_Map* map = MatchRules::At(gm.listMap, idMap);
  return map ? map->icon : gm.iconMapComingSoon;
}

// The widget's width, its height kept.
void SetWidth(const Ref<RectTransform>& rt, float width) {
  if (rt) rt->sizeDelta.x = width;
}

}  // namespace

// --- rules ---

int Popup_EndGame::GoldOf(int amount, const GameTuning& tuning, int idCharSkin) {
  // A skin with the Gold property adds its value in percent, and the cast drops the fraction: 15
  // gold with a value of 10 make 16.5, paid as 16. With no such skin, or one with another
  // property, the amount stays as it is.
  const Data_CharSkin* skin = MatchRules::At(tuning.listCharSkin, idCharSkin);
  const double c = skin && skin->property == Property_CharSkin::Gold ? 1.0 + skin->valueProperty * 0.01 : 1.0;
  return static_cast<int>(c * amount);
}

// An index past either end takes the nearest entry. The empty table has to be caught first, since
// clamp needs an upper bound no lower than 0.
int Popup_EndGame::RewardAt(const std::vector<int>& rewards, int index) {
  if (rewards.empty()) return 0;
  return rewards[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rewards.size()) - 1))];
}

// Turns a place into tenths of the field, so maps of different sizes share one reward table: place
// 12 in a field of 50 gives 1200 / 50 = 24, then 24 / 10 = index 2.
int Popup_EndGame::SurvivalRewardIndex(int top, int amountAI) {
  if (amountAI <= 0) return 0;
  return (top * 100 / amountAI) / 10;
}

// An entry of 15 is worth 7 in kDudireDide, where the half is rounded down, and 30 in survival,
// where the entry is chosen by tenths. The survival panels and the winning zombie panel repeat
// these formulas for the figures they show, so change them together.
int Popup_EndGame::Experience(int mode, int top, int amountAI, const std::vector<int>& rewards) {
  switch (mode) {
    case MatchRules::kDudireDide: return RewardAt(rewards, top) / 2;
    case MatchRules::kSurvival: return 2 * RewardAt(rewards, SurvivalRewardIndex(top, amountAI));
    default: return RewardAt(rewards, top);
  }
}

// Goes up one rank at most per call: 80 saved plus 50 earned against a threshold of 100 raises the
// rank and carries 30 over. At the table's last rank, or with a rank outside it, the experience
// simply adds up.
void Popup_EndGame::AddExperience(GameSave& save, int experience, const std::vector<int>& thresholds) {
  const int rank = save.rank;
  const bool known = rank >= 0 && rank < static_cast<int>(thresholds.size());
  if (known && save.exp + experience >= thresholds[rank] && rank + 1 < static_cast<int>(thresholds.size())) {
    save.exp = save.exp + experience - thresholds[rank];
    save.rank = rank + 1;
  } else {
    save.exp += experience;
  }
}

// Cuts the field into fifths by integer division. A field of 48 puts the limits at 9, 19, 28 and
// 38, so place 9 already reads "You're almost there."
std::string Popup_EndGame::SurvivalMessage(int top, int amountAI) {
  const int A = amountAI;
  if (top < A / 5) return "You're close to enter next Zone.";
  if (top < 2 * A / 5) return "You're almost there.";
  if (top < 3 * A / 5) return "You're doing good, try again to unlock next Zone.";
  if (top < 4 * A / 5) return "You're far from next Zone, try again.";
  return "Too bad, try again.";
}

// The width falls in a straight line from kBarFull at place 0 to kBarSpan less at a place equal to
// the field; place 10 of 50 takes off a fifth of kBarSpan. With no field to measure against, the
// bar is full.
float Popup_EndGame::ProgressWidth(int top, int amountAI) {
  if (amountAI <= 0) return kBarFull;
  const float width = static_cast<float>(top) * -kBarSpan / static_cast<float>(amountAI) + kBarFull;
  // A placement past the map's field (a best kept from a bigger map, a new
  // save's worst) shows as the worst, not as a bar of negative width.
  return std::clamp(width, kBarFull - kBarSpan, kBarFull);
}

// Labels card k of the block of days that holds zombieLevel: with 10 days to a block, level 23 and
// k = 4 give 20 + 4 + 1, "Day 25". Day 365 is written as "Day Z". The division needs a block of at
// least one day.
std::string Popup_EndGame::DayLabel(int zombieLevel, int maxDay, int k) {
  const int D = std::max(maxDay, 1);
  const int n = (zombieLevel / D) * D + k + 1;
  return "Day " + (n == 365 ? std::string("Z") : std::to_string(n));
}

// Stops at the last day there is: with 10 days and 3 levels, 29 stays 29. An empty level list
// makes the limit -1, which the outer max brings back to 0.
int Popup_EndGame::NextZombieLevel(int zombieLevel, int maxDay, int levelCount) {
  return std::max(std::min(zombieLevel + 1, maxDay * levelCount - 1), 0);
}

// Here a is raw gold, kept at its highest, and t a place, kept at its lowest. A mode outside the
// save's list changes nothing.
void Popup_EndGame::CheckBestCore(GameSave& save, int a, int t) {
  const int m = save.idMode;
  if (m < 0 || m >= static_cast<int>(save.gameMode.size())) return;
  GameMode_Save& entry = save.gameMode[m];
  entry.bestCore = std::max(entry.bestCore, a);
  entry.top = std::min(entry.top, t);
}

// The question stops once the matching star rating is 0 or more. After a kDudireDide match it
// needs level 2 and a user still alive. After another match the records of both other modes count,
// whichever was played: a best place index under 5, or a survival best above 8.
bool Popup_EndGame::RatingRule(const GameSave& save, int userHp) {
  if (save.idMode == MatchRules::kDudireDide) return save.starRate_Zombie < 0 && save.zombie_level >= 2 && userHp > 0;
  const auto& modes = save.gameMode;
  const bool goodRaroza = modes.size() > 0 && modes[MatchRules::kRaroza].top < 5;
  const bool goodSurvival = modes.size() > 1 && modes[MatchRules::kSurvival].bestCore > 8;
  return save.starRate < 0 && (goodRaroza || goodSurvival);
}

// Needs two counted matches, no video watched on this screen and one record good enough. Show()
// has already counted the match on screen, so that one is among the two.
bool Popup_EndGame::InterstitialRule(const GameSave& save, bool videoWatched) {
  const auto& modes = save.gameMode;
  const bool engaged = (modes.size() > 0 && modes[MatchRules::kRaroza].top < 6) ||
                       (modes.size() > 1 && modes[MatchRules::kSurvival].bestCore > 2) ||
                       (modes.size() > 2 && modes[MatchRules::kDudireDide].bestCore > 5);
  return save.playTime >= 2 && !videoWatched && engaged;
}

// --- showing ---

void Popup_EndGame::Show() {
  PopupBase::Show();
  ++showing_;
  isFirebase_Click = false;
  isVideoAds = false;
  StopSafety();
  GUIManager* gui = GUIManager::instance;
  GameManager* gm = GameManager::instance;
  GameSave* save = Save();
  if (gui && gui->tutorial) gui->tutorial->SetActive(false);
  if (gui && gui->cam_Follower) gui->cam_Follower->EnableCamera();
  HideButtons();
  if (txt_KeepReplay) txt_KeepReplay->text = "KEEP REPLAY";
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  if (player && player->twn_Scale_RangeAttack_Fake) player->twn_Scale_RangeAttack_Fake->gameObject().SetActive(false);
  // The panel methods use these pointers without testing them, so this check has to stay ahead of
  // them.
  if (!gm || !save || !player) {
    Log::Error("Popup_EndGame: the match controller, the save and the user's character are all needed");
    return;
  }

  const int m = save->idMode;
  // Rank, level and map are read before anything changes. AddExperience() may raise the rank, and
  // a win moves the level or the survival map on, while the rewards and analytics belong to the
  // match as it was played.
  const int R = save->rank;
  const int Z = save->zombie_level;
  const int M = m >= 0 && m < static_cast<int>(save->gameMode.size()) ? save->gameMode[m].idMap : 0;
  // The panel method fills this with the raw gold, before the skin's bonus; a mode without a panel
  // leaves it at 0.
  int a = 0;
  bool unlocked = false;
  SetShown(obj_ClassicMode, m == MatchRules::kRaroza);
  SetShown(obj_SurvivalMode, m == MatchRules::kSurvival);
  SetShown(obj_ZombieCity, m == MatchRules::kDudireDide);
  if (m == MatchRules::kRaroza) {
    ShowRaroza(a);
  } else if (m == MatchRules::kSurvival) {
    ShowSurvival(M, a, unlocked);
  } else if (m == MatchRules::kDudireDide) {
    int p = 0;
    ShowDudireDide(Z, p, a);
  }

  // Progress.
  const int e = Experience(m, top, AmountAI(*gm, M), gm->amountReward_ByTop);
  AddExperience(*save, e, gm->amountExp_NextRank);
  // The gold is only noted here as pending, bonus included. BtnX3Reward() triples this very
  // figure, so it must hold the whole sum.
  save->goldIcrease = GoldOf(a, *gm, player->idCharSkin);
  save->timeQuit = DateTime::Now().ToString();
  // A win that opened a zone has just stored the new map's worst place as the best. Passing top,
  // which is 0, would replace it at once; 9999 loses the comparison and leaves it alone.
  CheckBestCore(*save, a, unlocked ? 9999 : top);
  if (CharSkin_Save* lent = save->idCharSkin >= 0 && save->idCharSkin < static_cast<int>(save->listCharSkin.size())
                                ? &save->listCharSkin[save->idCharSkin]
                                : nullptr;
      lent && lent->amountVideAds > 0) {
    // A worn skin with videos counted on it is marked as having been played for its match, and
    // this must happen before the save below.
    lent->play1Game_Unlock1Time = true;
  }
  save->playTime += 1;
  save->playTime_Session += 1;
  // The panel methods change the save too, the zombie level and the survival map among them, and
  // rely on this call to write it.
  DataLoader::SaveGame();
  StartCoroutine(X3LookRoutine());

  PostAnalytics(m, M, Z, R, a);
}

// Clears the last showing's buttons and fireworks. The ways out come back late through
// ShowLater(), while survival shows its picture buttons at once.
void Popup_EndGame::HideButtons() {
  for (const Ref<GameObject>* go :
       {&obj_TouchToContinue_TimeOut, &obj_TouchToContinue_KillBy, &text_TouchToContinue_LastMan, &obj_Home_TimeOut,
        &obj_Home_ZombieCity_Lose, &obj_Home_ZombieCity_Win, &obj_BtnShot_Lose, &obj_BtnShot_Victory}) {
    SetShown(*go, false);
  }
  SetShown(obj_EffectFirework_1, false);
  SetShown(obj_EffectFirework_2, false);
}

void Popup_EndGame::ShowRaroza(int& a) {
  GUIManager& gui = *GUIManager::instance;
  GameManager& gm = *GameManager::instance;
  PlayerController& player = *gui.playerInstance;
  // Sorting comes first, since the rows below are filled by position in the standings.
  gm.SortPlayer(true);
  Play(gui.audio_Win);
  const auto& standings = gm.sortedDataForUI;
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  for (size_t i = 0; i < listCardTop.size(); ++i) {
    Card_TopPlayer* row = listCardTop[i].get();
    if (!row) continue;
    const CharacterBase* c = i < standings.size() ? standings[i].get() : nullptr;
    // A row without a standing is hidden, so it cannot show text from an earlier match.
    row->SetShown(c != nullptr);
    if (!c) continue;
    // Character 0 is the user, whose row takes the player's own colour with white text; the others
    // get the dark shade.
    const bool isUser = c->idChar == 0;
    // The shade is dark, so an opponent's colour is lifted just enough to read on it.
    const Color ink = isUser ? white : Card_TopPlayer::LegibleOnShade(c->color);
    row->idCard = static_cast<int>(i);
    row->idPlayer = c->idChar;
    if (row->img_BG) row->img_BG->color = isUser ? player.color : Color{0.0f, 0.0f, 0.0f, kRowShadeAlpha};
    for (const Ref<Label>* label : {&row->txt_IDTop, &row->txt_Name, &row->txt_KillCount, &row->txt_X}) {
      if (*label) (*label)->color = ink;
    }
    if (row->icon_Kill) row->icon_Kill->color = ink;
    SetText(row->txt_IDTop, Prefixed("#", static_cast<int>(i) + 1));
    SetText(row->txt_Name, c->namePlayer);
    SetText(row->txt_KillCount, Prefixed("x", c->point_gold));
    SetText(row->txt_Reward, std::to_string(RewardAt(gm.amountReward_ByTop, static_cast<int>(i))));
    if (isUser) {
      // The user's row also settles the result: its index becomes the place Show() works with, and
      // the player's points become the gold.
      top = static_cast<int>(i);
      a = player.point_gold;
    }
  }
  SetText(txt_Reward_TimeOut, std::to_string(RewardAt(gm.amountReward_ByTop, player.top)));
  SetText(txt_Gold_TimeOut, std::to_string(GoldOf(a, gm, player.idCharSkin)));
  SetX3Shown(obj_BtnX3Gold_TimeOut, a > 0, "show_x3_battle");
  if (player.top == 0) EffectWin();
  ZoomIn();
  ShowLater(2.0f, obj_TouchToContinue_TimeOut);
  ShowLater(2.0f, obj_Home_TimeOut);
}

void Popup_EndGame::ShowSurvival(int M, int& a, bool& unlocked) {
  GUIManager& gui = *GUIManager::instance;
  GameManager& gm = *GameManager::instance;
  GameSave& save = *Save();
  PlayerController& player = *gui.playerInstance;
  SetShown(obj_BtnShot_Lose, true);
  SetShown(obj_BtnShot_Victory, true);
  const int A = AmountAI(gm, M);
  const int maps = static_cast<int>(gm.listMap.size());
  const bool hasNext = M + 1 < maps;
  const std::string nextIcon = hasNext ? MapIcon(gm, M + 1) : gm.iconMapComingSoon;

  // An attacker id below 1 names no opponent, 0 being the user, so the user is the last one
  // standing. Past this branch the id is at least 1, and only its upper end needs testing before
  // it indexes listAllChar.
  if (idAttacker < 1) {
    Play(gui.audio_Win);
    SetShown(obj_LastMan, true);
    SetShown(obj_KillBy, false);
    top = 0;
    a = player.point_gold;
    SetText(txt_Reward_LastMan, std::to_string(2 * RewardAt(gm.amountReward_ByTop, SurvivalRewardIndex(top, A))));
    SetText(txt_Gold_LastMan, std::to_string(GoldOf(a, gm, player.idCharSkin)));
    SetSprite(img_MapCur_LastMan, MapIcon(gm, M));
    SetText(txt_ZoneCur_LastMan, Zone(M));
    SetSprite(img_MapNext_LastMan, nextIcon);
    SetText(txt_NotiNextMap_LastMan,
            hasNext ? "Congratulation, you have just unlocked Zone " + std::to_string(M + 2) + "!" : "Coming Soon!");
    SetText(txt_ZoneNext_LastMan, Zone(M + 1));
    SetX3Shown(obj_BtnX3Gold_LastMan, a > 0, "show_x3_survival");
    // The same test as hasNext. Winning the last zone opens nothing, so unlocked stays false and
    // Show() records the place as usual.
    if (M < maps - 1 && save.gameMode.size() > 1) {
      GameMode_Save& survival = save.gameMode[MatchRules::kSurvival];
      survival.idMap = M + 1;
      // The worst place on the new map, index 49 in a field of 50, so a better result there
      // replaces it.
      survival.top = AmountAI(gm, survival.idMap) - 1;
      if (FireBaseManager::me) {
        // A failed post is only logged, since the label and the unlocked flag that Show() depends
        // on are still to be set below.
        try {
          if (survival.idMap == 1) {
            FireBaseManager::me->post_event_play_survival_unlock_map2();
          } else {
            FireBaseManager::me->post_event_play_survival_unlock_map3();
          }
        } catch (const std::exception& e) {
          Log::Error(std::string("Popup_EndGame: the zone unlock could not be posted: ") + e.what());
        }
      }
      SetText(txt_TouchToContinue_LastMan, "Play Zone " + std::to_string(survival.idMap + 1));
      unlocked = true;
    }
    EffectWin();
    ZoomIn();
    ShowLater(1.8f, text_TouchToContinue_LastMan);
    return;
  }

  Play(gui.audio_Lose);
  SetShown(obj_LastMan, false);
  SetShown(obj_KillBy, true);
  // A negative place is taken as 0. The label counts from 1, so place 6 reads "#7".
  top = std::max(player.topPlayerSurrvival, 0);
  a = player.point_gold;
  SetText(txt_Top_KillBy, Prefixed("#", top + 1));
  const CharacterBase* killer =
      idAttacker < static_cast<int>(gui.listAllChar.size()) ? gui.listAllChar[idAttacker].get() : nullptr;
  if (txt_NameAttacker_KillBy) {
    txt_NameAttacker_KillBy->text = killer ? killer->namePlayer : std::string();
    if (killer) txt_NameAttacker_KillBy->color = killer->color;
  }
  SetText(txt_Reward_KillBy, std::to_string(2 * RewardAt(gm.amountReward_ByTop, SurvivalRewardIndex(top, A))));
  SetText(txt_Gold_KillBy, std::to_string(GoldOf(a, gm, player.idCharSkin)));
  SetSprite(img_MapCur_KillBy, MapIcon(gm, M));
  SetSprite(img_MapNext_KillBy, nextIcon);
  SetText(txt_ZoneCur_KillBy, Zone(M));
  SetText(txt_ZoneNext_KillBy, Zone(M + 1));
  SetText(txt_NotiNextMap_KillBy, SurvivalMessage(top, A));
  SetWidth(img_ProcessCur_KillBy, ProgressWidth(top, A));
  if (save.gameMode.size() > 1) {
    const GameMode_Save& survival = save.gameMode[MatchRules::kSurvival];
    // This is still the record from before the match, because Show() calls CheckBestCore() after
    // the panel is filled; the two bars can be compared.
    SetWidth(img_ProcessBest_KillBy, ProgressWidth(survival.top, AmountAI(gm, survival.idMap)));
    if (img_ProcessBest_KillBy && img_ProcessCur_KillBy) {
      img_ProcessBest_KillBy->sizeDelta.y = img_ProcessCur_KillBy->sizeDelta.y;
    }
  }
  SetX3Shown(obj_BtnX3Gold_KillBy, a > 0, "show_x3_survival");
  ShowLater(1.5f, obj_TouchToContinue_KillBy);
}

void Popup_EndGame::ShowDudireDide(int Z, int& p, int& a) {
  GUIManager& gui = *GUIManager::instance;
  GameManager& gm = *GameManager::instance;
  GameSave& save = *Save();
  PlayerController& player = *gui.playerInstance;
  top = 0;
  save.playTime_ZombieCity += 1;
  p = player.point_gold;
  // Half the points, rounded up: 5 give 3 and 1 gives 1, so there is gold to triple whenever p is
  // above 0.
  a = (p + 1) / 2;
  const int D = std::max(gm.MAX_DAY, 1);
  const int dayInBlock = Z % D;
  // Two bosses take turns from block to block. With 10 days to a block, level 23 is day 3 of block
  // 2 and shows boss 0.
  const Data_Boss* boss = MatchRules::At(gm.listDataBoss, (Z / D) % 2);
  const std::string bossSprite = boss ? boss->sprite_Boss : std::string();
  const int gold = GoldOf(a, gm, player.idCharSkin);

  auto fillCards = [&](const std::vector<Ref<Card_ProcessionDay>>& cards, bool won) {
    for (size_t k = 0; k < cards.size(); ++k) {
      Card_ProcessionDay* card = cards[k].get();
      if (!card) continue;
      const int day = static_cast<int>(k);
      card->idCard = day;
      SetText(card->txt_Day, DayLabel(Z, D, day));
      // With dayInBlock 3, a win sets the first mark on cards 0 to 3; a loss sets it on 0 to 2 and
      // gives card 3 the second mark.
      if (won) {
        card->SetMarks(day <= dayInBlock, false);
      } else {
        card->SetMarks(day < dayInBlock, day == dayInBlock);
      }
    }
  };

  if (player.Hp < 1) {
    Play(gui.audio_Lose);
    SetShown(obj_ZombieCity_Win, false);
    SetShown(obj_ZombieCity_Lose, true);
    // A loss counts as place 99. RewardAt() brings that down to the table's last entry, and it
    // does not beat a smaller saved place.
    top = 99;
    SetText(txt_Gold_ZombieCity_Lose, std::to_string(gold));
    SetText(txt_X3Gold_ZombieCity_Lose, std::to_string(3 * gold));
    SetX3Shown(obj_X3Gold_ZombieCity_Lose, p > 0, "show_x3_zombie");
    fillCards(listProcession_DayLose, false);
    SetSprite(img_Boss_Lose, bossSprite);
    ShowLater(2.0f, obj_Home_ZombieCity_Lose);
  } else {
    Play(gui.audio_Win);
    SetShown(obj_ZombieCity_Win, true);
    SetShown(obj_ZombieCity_Lose, false);
    // Z is the level just played, counted from 0; the save moves on only further down.
    SetText(txt_Title_ZombieCity_Win, "YOU SURVIVED DAY " + std::to_string(Z + 1) + "!");
    top = 0;
    SetText(txt_Exp_ZombieCity_Win, std::to_string(RewardAt(gm.amountReward_ByTop, 0) / 2));
    SetText(txt_Gold_ZombieCity_Win, std::to_string(gold));
    SetText(txt_X3Gold_ZombieCity_Win, std::to_string(3 * gold));
    SetX3Shown(obj_X3Gold_ZombieCity_Win, p > 0, "show_x3_zombie");
    fillCards(listProcession_DayWin, true);
    SetSprite(img_Boss_Win, bossSprite);
    // Uses D rather than MAX_DAY, so the limit agrees with the blocks above even when MAX_DAY is
    // 0.
    save.zombie_level = NextZombieLevel(Z, D, static_cast<int>(gm.listDataLevel.size()));
    if (!gm.isDayZ_Playing) save.zombie_level_old = save.zombie_level;
    EffectWin();
    ZoomIn();
    ShowLater(2.0f, obj_Home_ZombieCity_Win);
  }
  // The count already includes this match, so the first one ever played passes this by. It applies
  // to wins and losses alike.
  if (save.playTime_ZombieCity >= 2) {
    Popup_SelectAbility::RandomAbility_StartGame();
  }
}

// Only a button that is shown is reported. The event is chosen by its text, and a string other
// than the battle and survival ones is posted as the zombie event, so a new event needs its own
// branch here.
void Popup_EndGame::SetX3Shown(const Ref<GameObject>& button, bool shown, const char* postShow) {
  SetShown(button, shown);
  if (!shown || !FireBaseManager::me) return;
  try {
    const std::string event = postShow;
    if (event == "show_x3_battle") {
      FireBaseManager::me->post_event_show_x3_battle();
    } else if (event == "show_x3_survival") {
      FireBaseManager::me->post_event_show_x3_survival();
    } else {
      FireBaseManager::me->post_event_show_x3_zombie();
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Popup_EndGame: ") + postShow + " could not be posted: " + e.what());
  }
}

void Popup_EndGame::PostAnalytics(int m, int M, int Z, int R, int a) {
  FireBaseManager* fb = FireBaseManager::me;
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  GameSave* save = Save();
  if (!fb || !gm || !gui || !gui->playerInstance || !save) return;
  const PlayerController& player = *gui->playerInstance;
  const std::string weapon = WeaponName(*gm, *save);
  // Names the post being tried, so the single log line in the catch can tell which one failed; the
  // posts after it are skipped.
  std::string step = "level_end";
  try {
    // Show() has already counted this match, so 1 is taken off to report the number it started
    // with.
    fb->post_event_level_end(save->playTime - 1, ModeName(*save), weapon, top, a, R);
    if (m == MatchRules::kRaroza) {
      step = "play_battle_end";
      fb->post_event_play_battle_end(top + 1, a, weapon);
    } else if (m == MatchRules::kSurvival) {
      step = "play_survival_end";
      fb->post_event_play_survival_end(top + 1, player.isRebornCount, a, weapon, M);
    } else if (m == MatchRules::kDudireDide) {
      step = "play_zombie_end";
      if (save->zombie_level != 364) {
        fb->post_event_play_zombie_end(player.Hp > 0 ? "win" : "lose", player.isRebornCount, Z + 1, weapon,
                                       std::string(EnumName(gm->ability_Cur)));
      }
    } else {
      Log::Error("Lỗi Bắn Event trong PopupEndGame");
    }
    step = "check_point";
    fb->post_event_check_point(save->playTime - 1, save->secondsPlayed);
  } catch (const std::exception& e) {
    Log::Error("Popup_EndGame: the end-of-match analytics failed at " + step + ": " + e.what());
  }
}

void Popup_EndGame::ShowLater(float delay, Ref<GameObject> go) {
  // The number is copied when the timer is set. If the popup has been shown again by the time it
  // fires, the numbers differ and a button from the old result stays hidden.
  const int showing = showing_;
  Timer::Schedule(*this, delay, [this, showing, go] {
    if (showing == showing_) SetShown(go, true);
  });
}

Routine Popup_EndGame::X3LookRoutine() {
  for (;;) {
    // Asked again every second, because a video may become ready while the screen is open. Only
    // the sprites change; the buttons can be pressed either way.
    const bool ready = MaxManager::VideoReadyOrEditor();
    for (const Ref<Image>* image : {&img_BtnX3Gold_TimeOut, &img_BtnX3Gold_KillBy, &img_BtnX3Gold_LastMan,
                                    &img_BtnX3Gold_ZombieCity_Lose, &img_BtnX3Gold_ZombieCity_Win}) {
      if (*image) (*image)->sprite = ready ? sprite_BtnOn : sprite_BtnOff;
    }
    co_await WaitForSeconds(1.0);
  }
}

// ShowInter() starts a countdown only while this is empty, so a handle left behind would keep the
// next showing from getting one.
void Popup_EndGame::OnDisable() { safety_.reset(); }

// --- buttons ---

void Popup_EndGame::BtnX3Reward() {
  GUIManager::PlayClick();
  GameSave* save = Save();
  if (!save) return;
  if (!isFirebase_Click) {
    // Set before the post, so one showing reports one click at most, even when the post throws.
    isFirebase_Click = true;
    FireBaseManager* fb = FireBaseManager::me;
    try {
      switch (save->idMode) {
        case MatchRules::kRaroza:
          if (fb) fb->post_event_show_x3_battle_click();
          break;
        case MatchRules::kSurvival:
          if (fb) fb->post_event_show_x3_survival_click();
          break;
        case MatchRules::kDudireDide:
          if (fb) fb->post_event_show_x3_zombie_click();
          break;
        default: Log::Error("Popup_EndGame: no triple-gold click event for mode " + std::to_string(save->idMode));
      }
    } catch (const std::exception& e) {
      Log::Error(std::string("Popup_EndGame: the triple-gold click could not be posted: ") + e.what());
    }
  }
  if (!IronsourceServices::me) return;
  Ref<Popup_EndGame> self(this);
  IronsourceServices::me->OnCallShowVideo(
      "", kVideoEvent,
      [self] {
        GameSave* s = Save();
        if (!s) return;
        s->amountVideo += 1;
        // Tripled in the save and not on the popup, so the sum holds even if the popup has gone:
        // 40 pending becomes 120.
        s->goldIcrease = 3 * s->goldIcrease;
        if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kVideoEvent);
        // BtnHome() passes this to InterstitialRule(), which then turns the interstitial down.
        if (self) self->isVideoAds = true;
      },
      [self] {
        if (!self) return;
        // All the triple buttons go, whichever panel is open, so a further tap cannot triple the
        // sum again.
        for (const Ref<GameObject>* go :
             {&self->obj_BtnX3Gold_TimeOut, &self->obj_BtnX3Gold_KillBy, &self->obj_BtnX3Gold_LastMan,
              &self->obj_X3Gold_ZombieCity_Lose, &self->obj_X3Gold_ZombieCity_Win}) {
          SetShown(*go, false);
        }
        if (GameSave* s = Save()) self->SetGoldLabels(s->goldIcrease);
        DataLoader::SaveGame();
      },
      [] {});
}

void Popup_EndGame::SetGoldLabels(int gold) {
  for (const Ref<Label>* label :
       {&txt_Gold_TimeOut, &txt_Gold_KillBy, &txt_Gold_LastMan, &txt_Gold_ZombieCity_Lose, &txt_Gold_ZombieCity_Win}) {
    SetText(*label, std::to_string(gold));
  }
}

void Popup_EndGame::OpenRate(bool isBackHome) {
  GUIManager* gui = GUIManager::instance;
  if (gui) gui->ShowPopup_Rate();
  PopupBase* rate = gui ? gui->popup_Rate.get() : nullptr;
  // With no rating popup to answer, the way out is taken at once, as after its close.
  auto after = [self = Ref<Popup_EndGame>(this), isBackHome] {
    if (!self) return;
    const GameSave* save = Save();
    // A rating under 3, negative values included, takes the way home through the interstitial; 3
    // or more goes straight there. Continuing shows none in either case.
    if (isBackHome && save && save->starRate < 3) {
      self->ShowInter(true);
    } else {
      self->ChangeScene(isBackHome);
    }
  };
  if (!rate || !rate->isOpened) {
    after();
    return;
  }
  // The result panels are hidden only after the rating popup is known to be open, and it then has
  // the screen to itself.
  SetShown(obj_ClassicMode, false);
  SetShown(obj_SurvivalMode, false);
  SetShown(obj_ZombieCity, false);
  rate->OnClosed = after;
}

void Popup_EndGame::BtnHome() {
  GUIManager::PlayClick();
  try {
    const GameSave* save = Save();
    GUIManager* gui = GUIManager::instance;
    // Without a player the health counts as 0, which fails the zombie rating rule.
    const int hp = gui && gui->playerInstance ? gui->playerInstance->Hp : 0;
    // The exits are tried in order: the rating first, then the interstitial, then the plain
    // change. The catch leaves too, so an exception does not hold the user here.
    if (save && RatingRule(*save, hp)) {
      OpenRate(true);
    } else if (save && InterstitialRule(*save, isVideoAds)) {
      ShowInter(true);
    } else {
      ChangeScene(true);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Popup_EndGame: home failed: ") + e.what());
    ChangeScene(true);
  }
}

void Popup_EndGame::BtnContinue() {
  GUIManager::PlayClick();
  try {
    const GameSave* save = Save();
    GameManager* gm = GameManager::instance;
    GUIManager* gui = GUIManager::instance;
    const int hp = gui && gui->playerInstance ? gui->playerInstance->Hp : 0;
    // A Day Z match goes home from this button as well, before the rating is considered.
    if (save && save->idMode == MatchRules::kDudireDide && gm && gm->isDayZ_Playing) {
      ChangeScene(true);
    } else if (save && RatingRule(*save, hp)) {
      OpenRate(false);
    } else {
      ChangeScene(false);
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Popup_EndGame: continue failed: ") + e.what());
    ChangeScene(false);
  }
}

void Popup_EndGame::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

void Popup_EndGame::BtnShot() {
  GUIManager::PlayClick();
  if (GUIManager* gui = GUIManager::instance) gui->ShowPopup_Share();
}

void Popup_EndGame::BtnKeepReplay() {
  GUIManager::PlayClick();
  auto* keeper = Engine::HasCurrent() ? Engine::Current().FindModule<ReplayKeeper>() : nullptr;
  const bool kept = keeper && keeper->KeepLatestReplay();
  // Three outcomes: the replay was kept, the keeper could not keep it, or there is no keeper at
  // all. Show() puts the first text back.
  if (txt_KeepReplay) txt_KeepReplay->text = kept ? "REPLAY KEPT" : keeper ? "CANNOT KEEP" : "NOT RECORDED";
}

// --- leaving ---

void Popup_EndGame::ShowInter(bool isBackHome) {
  GameManager* gm = GameManager::instance;
  const bool ios = gm && gm->isIOS;
  if (ios) GUIManager::isPause = true;
  // Started before the advertisement is asked for, so the user still gets out if no callback
  // arrives. The test keeps a second tap from starting a second countdown.
  if (!safety_) safety_ = StartCoroutine(SafetyRoutine(isBackHome));
  Ref<Popup_EndGame> self(this);
  try {
    // Thrown to reach the catch below, so a missing facade leaves the same way as a failing call.
    if (!IronsourceServices::me) throw std::runtime_error("no advertising facade");
    IronsourceServices::me->OnCallShowInterstitialAdsPlace(
        "Reopen",
        [](bool shown) {
          // Only an interstitial that really showed is stamped and counted.
          if (!shown) return;
          if (FireBaseManager::me) FireBaseManager::me->post_event_ad_inters();
          if (GameSave* s = Save()) {
            s->amountInter += 1;
            s->timeShowInter = DateTime::Now().ToString();
          }
        },
        [self, ios, isBackHome] {
          if (ios) GUIManager::isPause = false;
          // Posted in this callback alone; the last one leaves the same way without reporting a
          // finished interstitial.
          if (FireBaseManager::me) FireBaseManager::me->post_event_ad_inter_finish();
          if (self) self->ChangeScene(isBackHome);
        },
        [self, ios, isBackHome] {
          if (ios) GUIManager::isPause = false;
          if (self) self->ChangeScene(isBackHome);
        });
  } catch (const std::exception& e) {
    Log::Error(std::string("Popup_EndGame: the interstitial failed: ") + e.what());
    ChangeScene(isBackHome);
  }
}

Routine Popup_EndGame::SafetyRoutine(bool isBackHome) {
  co_await WaitForSeconds(kSafetyFirst);
  co_await WaitForSeconds(kSafetyRest);
  // Emptied first, because ChangeScene() calls StopSafety(), which would otherwise stop this
  // coroutine from within itself.
  safety_.reset();
  ChangeScene(isBackHome);
}

void Popup_EndGame::StopSafety() {
  if (safety_) StopCoroutine(*safety_);
  safety_.reset();
}

void Popup_EndGame::ChangeScene(bool isBackHome) {
  // The countdown ends with the first exit taken; left running, it would change the form a second
  // time later.
  StopSafety();
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  // Only continuing in kDudireDide returns to the zombie form; the other cases lead to the home
  // form.
  if (GameManager::Mode() == MatchRules::kDudireDide && !isBackHome) {
    gui->ChangeForm(FormUI::FormZombieCity);
  } else {
    gui->ChangeForm(GUIManager::HomeForm());
  }
}

// --- effects ---

void Popup_EndGame::EffectWin() {
  GUIManager* gui = GUIManager::instance;
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  if (player) {
    if (player->tran_Rotate) player->tran_Rotate->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    player->ani = Ani_State::Win;
  }
  // The fireworks stay on until HideButtons() puts them out at the next showing.
  SetShown(obj_EffectFirework_1, true);
  SetShown(obj_EffectFirework_2, true);
}

void Popup_EndGame::ZoomIn() {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  if (camFollower* follower = gui->cam_Follower.get()) {
    // The camera rides at the rig's origin, so the rig is what comes down;
    // the follower stops gliding so it stays there.
    follower->state = 0;
    Transform& rig = follower->transform();
    Vector3 p = rig.localPosition();
    // Scaled from the present height, so a second call would come closer still: 10 becomes 8.3,
    // then 6.889. The panel methods call this once per result.
    p.y *= 0.83f;
    rig.SetLocalPosition(p);
  }
  PlayerController* player = gui->playerInstance.get();
  if (player && player->twn_Scale_RangeAttack) {
    TweenScale& circle = *player->twn_Scale_RangeAttack;
    const Vector3 now = circle.transform().localScale();
    // Starting from the present scale avoids a jump. A circle at scale 2 shrinks to 0.9 within a
    // quarter of a second.
    circle.from = now;
    circle.to = now * 0.45f;
    circle.duration = 0.25f;
    PluginExtension::PlayAToZ(&circle);
  }
}
