/*
 * Runs the match from app start to end screen. Start loads the save and launches a one-second
 * clock; StartGame then builds the character table for the saved mode, with the user at entry 0
 * and bots after it, and PlayGame applies the start bonuses. The StopGame calls close a match
 * once, and ReloadGamePlay clears its state and pays out its gold. The table lives in
 * SceneTables::current and changes with the scene, while this object persists, so code that waits
 * must check that its scene is still the current one. Nearest-target search and standings work on
 * the same table.
 */
#include "game/match/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <numeric>

#include "engine/core/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TweenAlpha.h"
#include "game/ai/Corona.h"
#include "game/ai/Leader.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/Energy.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/match/SceneTables.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"

GameManager* GameManager::instance = nullptr;

namespace {

// Null until a save record is loaded, so entry points test the result. The set-up helpers below
// StartGame dereference it directly and rely on StartGame having tested it first.
GameSave* Save() { return DataLoader::gameSave ? &*DataLoader::gameSave : nullptr; }

// Signed on purpose: Size(0) - 1 is -1 and can be clamped, where the unsigned subtraction would
// wrap to a huge number.
int Size(size_t n) { return static_cast<int>(n); }

// A chance in percent, drawn on the shared generator.
bool Chance(int percent) { return Random::Range(0, 100) < percent; }

// Huge and the transform's scale describe the same size, so they are changed together here;
// setting one alone would let game logic and the visible body disagree.
void SetSize(CharacterBase& c, float huge) {
  c.Huge = huge;
  c.transform().SetLocalScale(Vector3(huge));
}

// A character as it enters a match: full life, no kills, base size.
void SetFresh(CharacterBase& c, int life, int level, float hugeBase) {
  c.Hp = c.HpMax = life;
  c.level = level;
  c.kill_Exp = 0;
  c.point_gold = 0;
  SetSize(c, hugeBase);
}

// Good in Raroza VI but not yet far in Survival: such a user meets easy bots.
bool VeteranNewToSurvival(const GameSave& save) {
  // The size test must come first, because it is what makes the kSurvival entry valid to read.
  return Size(save.gameMode.size()) > MatchRules::kSurvival && save.gameMode[MatchRules::kRaroza].top >= 5 &&
         save.gameMode[MatchRules::kSurvival].bestCore < 4;
}

// The day being played in Dudire Dide; null (with an error) when the day
// table does not reach it.
const Data_Level* DayOf(const GameManager& gm, const GameSave& save) {
  // zombie_level counts days across all cities. With MAX_DAY 30, level 65 is city 2, day 5, both
  // from zero. The floor of 1 keeps a zero MAX_DAY from dividing by zero.
  const int perCity = std::max(gm.MAX_DAY, 1);
  const int city = save.zombie_level / perCity;
  const int day = save.zombie_level % perCity;
  if (save.zombie_level < 0 || city >= Size(gm.listDataLevel.size()) ||
      day >= Size(gm.listDataLevel[city].listLevel.size())) {
    Log::Error("match: no day data for zombie_level " + std::to_string(save.zombie_level));
    return nullptr;
  }
  // Points into listDataLevel, so the result holds only while that list is left unchanged.
  return &gm.listDataLevel[city].listLevel[day];
}

// The map the saved mode has selected, or null when either index is out of range. It logs nothing
// itself: StartGame reports the failure, and BotSkillLevel falls back to 0.
const Data_Map* MapOf(const GameManager& gm, const GameSave& save) {
  if (save.idMode < 0 || save.idMode >= Size(save.gameMode.size())) return nullptr;
  const int idMap = save.gameMode[save.idMode].idMap;
  if (idMap < 0 || idMap >= Size(gm.listMap.size())) return nullptr;
  return &gm.listMap[idMap];
}

}  // namespace

void GameManager::Awake() {
  // A scene loaded again may bring its own copy of this object. The first one keeps the role and
  // the newcomer removes itself, so state carried between scenes survives.
  if (instance != nullptr && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
  isIOS = false;  // desktop and headless builds only
}

void GameManager::OnDestroy() {
  // A discarded copy is destroyed too, and must not clear the pointer to the live controller.
  if (instance == this) instance = nullptr;
}

void GameManager::Start() {
  if (instance != this) return;  // a copy on its way out

  Time::SetTargetFrameRate(frameRate);
  timeEarning_Base = 0;
  isCheckedEarning = false;
  isShowBanner = false;
  isFirstOpen_FormMainMenu = false;
  isDayZ_Playing = false;

  // Has to precede every use of Save() below, since the record comes from this load.
  DataLoader::LoadData(*this);
  if (GameSave* save = Save()) {
    if (save->isNew) {
      // The test gold goes only to a brand-new record, so an existing balance is never overwritten
      // by it.
      if (isCheatGold) save->gold = 999999;
      timeOffer = 0;
      save->isNew = false;
    } else {
      // The previous session is reported now, at the next launch, from the figures left in the
      // save. It must happen before playTime_Session is zeroed below. A failed post is logged and
      // start-up goes on.
      if (FireBaseManager::me) {
        const bool hasWeapon = save->idWeapon >= 0 && save->idWeapon < Size(listWeapon.size());
        try {
          FireBaseManager::me->post_event_end_session(save->playTime, save->idMaterial,
                                                      hasWeapon ? listWeapon[save->idWeapon].nameWeapon : "",
                                                      save->idSkin, save->rank, save->gold, save->playTime_Session);
        } catch (const std::exception& e) {
          Log::Error(std::string("end_session could not be posted: ") + e.what());
        }
      }
      save->playTime_Session = 0;
      timeOffer = 100;
    }
    // Written at once so a crash before the next save neither reports the
    // session twice nor treats the record as new again.
    DataLoader::SaveGame();
  } else {
    Log::Error("start-up: no save record after loading");
  }

  // Restarted after loading, so the clock counts from the moment the save is ready.
  timeEarning_Playing = 0;
  StartCoroutine(SecondClock());
  CheckBanner();

  if (GameSave* save = Save()) {
    // These overrides come after the SaveGame above, so they live in memory until something saves
    // again. An idSurvival_Map of -1 leaves the saved map alone.
    if (idSurvival_Map != -1 && Size(save->gameMode.size()) > MatchRules::kSurvival) {
      save->gameMode[MatchRules::kSurvival].idMap = idSurvival_Map;
    }
    if (isSkipTut) save->isTutCompleted = true;
    if (idZombieCity_Boss >= 0) {
      // Jumps to the last day of the chosen city. With MAX_DAY 30 and idZombieCity_Boss 1 the
      // level is 59, which DayOf splits into city 1, day 29.
      save->zombie_level = MAX_DAY * (idZombieCity_Boss + 1) - 1;
      save->zombie_level_old = save->zombie_level;
    }
  }
  SceneManager::DontDestroyOnLoad(gameObject());
}

// Real seconds: keeps counting while the game is paused.
Routine GameManager::SecondClock() {
  while (true) {
    co_await WaitForSecondsRealtime(1.0);
    ++timeEarning_Playing;
    // Looked up again after each wait instead of being held across it, so a missing record only
    // skips that second.
    if (GameSave* save = Save()) {
      ++save->timeOffer;
      ++save->secondsPlayed;
    }
  }
}

// Adds frame time to this object's own timeOffer. The save has a separate field of the same name,
// which SecondClock raises by whole seconds.
void GameManager::Update() { timeOffer += Time::deltaTime(); }

void GameManager::OnApplicationQuit() {
  GameSave* save = Save();
  if (!save) return;
  save->timeQuit = DateTime::Now().ToString();
  DataLoader::SaveGame();
}

// --- match set-up ---

void GameManager::StartGame() {
  GameSave* save = Save();
  SceneTables* tables = SceneTables::current;
  AllNodes* nodes = AllNodes::Instance;
  // PlaceEnergy, SetUpUser and the bot helpers use these objects without testing them, so this
  // check guards the whole set-up. Nothing has been changed yet when it fails.
  if (!save || !tables || !nodes || !tables->playerInstance) {
    Log::Error("StartGame: the save, the scene's tables, the node sets and the user's character are all needed");
    return;
  }
  const int mode = save->idMode;
  // Exactly one of day and map is set: Dudire Dide reads the day table, every other mode its map.
  // Later code uses a non-null day as the sign of a zombie match.
  const Data_Level* day = mode == MatchRules::kDudireDide ? DayOf(*this, *save) : nullptr;
  const Data_Map* map = mode == MatchRules::kDudireDide ? nullptr : MapOf(*this, *save);
  if (mode == MatchRules::kDudireDide ? !day : !map) {
    Log::Error("StartGame: no map or day data for mode " + std::to_string(mode));
    return;
  }

  // Arms StopGame again, which ignores requests while this flag is set.
  isGameEnded = false;
  // Position in this list matches position in the character table: starts[0] is the user's,
  // starts[i] belongs to bot i.
  const std::vector<Transform*> starts = nodes->getNode_StartGame(false);
  if (starts.empty()) {
    Log::Error("StartGame: the scene has no start nodes");
    return;
  }
  // The nodes ask for the table as it stands whenever they choose a rebirth.
  nodes->characters = [] {
    // Empty table entries are left out, so a position in this list is not a character's idChar.
    // Dead characters stay in, with their Hp for the nodes to judge by.
    std::vector<AllNodes::CharacterPoint> points;
    if (SceneTables* t = SceneTables::current) {
      for (const Ref<CharacterBase>& c : t->listAllChar) {
        if (c) points.push_back({c->transform().position(), c->Hp});
      }
    }
    return points;
  };

  amountAIWait = mode == MatchRules::kDudireDide ? day->amountEnemy : map->amountAI;
  if (mode != MatchRules::kDudireDide) PlaceEnergy();

  PlayerController& user = *tables->playerInstance;
  // Must run before the colours are dealt out below, because a character skin can replace the
  // saved material and bots avoid the one the user ends up with.
  SetUpUser(user, starts[0]);

  // Shuffles the numbers 0 to size - 2, so the last entry of listName is not dealt to a bot. An
  // empty list gives zero numbers and the bots stay nameless.
  const int nameCount = std::max(Size(listName.size()) - 1, 0);
  list_IDNameShuffed.resize(nameCount);
  std::iota(list_IDNameShuffed.begin(), list_IDNameShuffed.end(), 0);
  PluginExtension::Shuffle(list_IDNameShuffed);
  std::vector<int> colourOrder;
  for (int c = 0; c < Size(listColorsChar.size()); ++c) {
    if (c != user.idMaterial) colourOrder.push_back(c);
  }
  PluginExtension::Shuffle(colourOrder);

  // The user takes one of the Survival places. With amountAI 50 and a table of 10, the count goes
  // to 49 here, then DressBot takes one for each of nine bots and leaves 40 waiting.
  if (mode == MatchRules::kSurvival) --amountAIWait;

  // The table size includes the user at entry 0, so at most n - 1 bots are made.
  int n = mode == MatchRules::kDudireDide ? day->maxEnemyExist : map->maxAI;
  if (n > Size(starts.size())) {
    Log::Error("StartGame: " + std::to_string(n) + " characters but only " + std::to_string(starts.size()) +
               " start nodes; the table is cut to fit");
    n = Size(starts.size());
  }
  // Entry 0 is written unconditionally below, so the table needs room for the user even if the
  // data says 0.
  n = std::max(n, 1);
  leaderCount = n;

  // A copy, because the scene's table is replaced further down while the old entries are still
  // needed, first for reuse by TakeBot and then for clearing out leftovers.
  const std::vector<Ref<CharacterBase>> oldTable = tables->listAllChar;
  std::vector<Ref<CharacterBase>> table(n);
  table[0] = &user;
  for (int i = 1; i < n; ++i) {
    if (!starts[i]) {
      Log::Error("StartGame: start node " + std::to_string(i) + " is gone; no bot there");
      continue;
    }
    Leader* bot = TakeBot(i, starts[i], oldTable, day);
    // A bot that could not be made leaves a null entry instead of shifting the others, since the
    // index doubles as idChar. Readers of the table therefore test each entry.
    if (!bot) continue;
    enemy = bot;
    DressBot(*bot, i, colourOrder);
    table[i] = bot;
  }
  // Old bots the new table has no place for (a smaller table, a lost node)
  // would stand about unseen by the match.
  for (const Ref<CharacterBase>& old : oldTable) {
    // The user sits at table[0] and reused bots are in the new table as well, so only characters
    // that lost their place are destroyed.
    if (old && std::find(table.begin(), table.end(), old) == table.end()) Destroy(&old->gameObject());
  }

  tables->listAllChar = table;
  for (int i = 0; i < n; ++i) {
    // In Dudire Dide only the user gets an indicator; elsewhere each character takes the one at
    // its own index.
    if (!table[i] || (mode == MatchRules::kDudireDide && i != 0)) continue;
    if (i >= Size(tables->listIndicator.size()) || !tables->listIndicator[i]) continue;
    table[i]->indicator = tables->listIndicator[i];
    tables->listIndicator[i]->setUpIndicator(table[i]);
  }

  if (mode == MatchRules::kDudireDide) {
    // Dudire Dide goes straight into play. The other modes stop at a prepared field here, with the
    // bots' animations staggered unless the tutorial was the last form.
    PlayGame();
  } else if (tables->screen.lastForm() != FormUI::FormTutorial) {
    RandomAnimator();
  }
}

void GameManager::PlaceEnergy() {
  SceneTables& tables = *SceneTables::current;
  AllNodes& nodes = *AllNodes::Instance;
  // The route all pickups share: pickup i starts on slot i, and Energy::Return later walks the
  // same list.
  tables.listIDNode_Energy = nodes.getIDNodeMoveAI(-1);
  const int count = Size(tables.listEnergy.size());
  for (int i = 0; i < count; ++i) {
    if (!tables.listEnergy[i]) continue;
    if (i >= Size(tables.listIDNode_Energy.size())) {
      Log::Error("StartGame: more energy pickups than roaming nodes");
      break;
    }
    const Ref<Transform>& node = nodes.nodes_MoveAI[tables.listIDNode_Energy[i]];
    if (node) tables.listEnergy[i]->transform().SetPosition(node->position());
  }
  // Marks the last slot handed out, because Energy::Return steps forward before it places. With 3
  // pickups this is 2, so the first one taken comes back at slot 3, or at slot 0 if the route has
  // only three.
  tables.idNode_Energy = std::max(count - 1, 0);
}

void GameManager::SetUpUser(PlayerController& user, Transform* node) {
  const GameSave& save = *Save();
  user.idChar = 0;
  SetFresh(user, maxHP, 0, hugeBase);
  user.BulletCount = 1;
  user.idMaterial = save.idMaterial;
  user.idCharSkin = save.idCharSkin;
  // A skin tied to a material overrides the saved one; a negative idMaterial means the skin leaves
  // the choice alone. This is settled before the colour is looked up from it.
  if (save.idCharSkin >= 0 && save.idCharSkin < Size(listCharSkin.size()) &&
      listCharSkin[save.idCharSkin].idMaterial >= 0) {
    user.idMaterial = listCharSkin[save.idCharSkin].idMaterial;
  }
  if (user.idMaterial >= 0 && user.idMaterial < Size(listColors.size())) user.color = listColors[user.idMaterial];
  user.namePlayer = save.user_name;
  user.idGun = save.idWeapon;
  // A field set up again in the same scene starts the user's match afresh too.
  user.NewMatch();
  if (node) user.transform().SetPosition(node->position());
}

Leader* GameManager::TakeBot(int i, Transform* node, const std::vector<Ref<CharacterBase>>& oldTable,
                             const Data_Level* day) {
  if (i < Size(oldTable.size()) && oldTable[i]) {
    // An old entry that is not a Leader falls through to a fresh copy, and StartGame then destroys
    // it as unplaced.
    Leader* bot = dynamic_cast<Leader*>(oldTable[i].get());
    if (bot) {
      Transform& t = bot->transform();
      t.SetPosition(node->position());
      Vector3 toward = bot->pos_TargetMove - node->position();
      // Flattened so a height difference does not tilt the bot. A near-zero length has no
      // direction to face, so the old facing is kept.
      toward.y = 0.0f;
      if (glm::length(toward) > 1e-4f) t.SetForward(toward);
      return bot;
    }
  }

  const bool zombies = day != nullptr;
  std::string path = "Char_Leader";
  int roll = 0;
  if (zombies) {
    // One roll decides both the template and the type, so they must share it. With rate_Dog 20 and
    // rate_MiniBoss 10, rolls 0 to 19 give a dog, 20 to 89 a plain zombie and 90 to 99 one with a
    // hat.
    roll = Random::Range(0, 100);
    rateZombie = roll;
    path = roll < day->rate_Dog ? "Char_Zombie_Dog" : "Char_Zombie";
  }
  GameObject* go = Resources::Instantiate(path);
  if (!go) return nullptr;  // Resources has logged the missing template
  Leader* bot = go->GetComponent<Leader>();
  if (!bot) {
    Log::Error("StartGame: template \"" + path + "\" has no bot on its root");
    Destroy(go);
    return nullptr;
  }
  go->transform().SetPosition(node->position());
  go->transform().SetRotation(node->rotation());
  bot->idChar = i;  // its place in the table from the start

  if (!zombies) {
    SpawnStats(*bot);
    return bot;
  }
  if (roll < day->rate_Dog) {
    SetFresh(*bot, maxHP, 1, hugeBase);
    bot->zombieType = ZombieType::Dog;
  } else if (roll < 100 - day->rate_MiniBoss) {
    SetFresh(*bot, maxHP, 0, hugeBase);
    bot->zombieType = ZombieType::Zombie;
  } else {
    // The hat type has a life of 2 in place of maxHP, and starts at level 1 like the dogs.
    SetFresh(*bot, 2, 1, hugeBase);
    bot->zombieType = ZombieType::Zombie_Hat;
  }
  // Set for each type, so the hat is switched off as well as on, whatever state the template has
  // it in.
  if (bot->obj_Hat) bot->obj_Hat->SetActive(bot->zombieType == ZombieType::Zombie_Hat);
  return bot;
}

// A fresh arena bot starts small or one level up.
void GameManager::SpawnStats(Leader& bot) {
  const GameSave& save = *Save();
  SetFresh(bot, maxHP, 0, hugeBase);
  // The chance of a bigger bot grows with the user's rank: about 30 percent at rank 0 and 80 at
  // rank 2, while from rank 3 the threshold is 105 and no roll reaches it. A veteran new to
  // Survival always gets a small bot.
  const bool small = VeteranNewToSurvival(save) || Random::Range(0, 100) >= save.rank * 25 + 30;
  if (small || amountKill_NextLevel.empty()) return;
  bot.level = 1;
  // The points must match the level just given: they are set to the first level's threshold before
  // IncreaseKill applies the step.
  bot.kill_Exp = bot.point_gold = amountKill_NextLevel[0];
  bot.IncreaseKill(Ability::StartBigger, nullptr, true);
}

void GameManager::DressBot(Leader& bot, int i, const std::vector<int>& colourOrder) {
  const GameSave& save = *Save();
  const int mode = save.idMode;
  bot.idChar = i;

  if (mode == MatchRules::kDudireDide) {
    bot.idMaterial = listColorsChar.empty() ? 0 : i % Size(listColorsChar.size());
  } else {
    // Bots start at index 1, hence i - 1. When colours run out they repeat: with 4 left after the
    // user's, bot 5 shares bot 1's.
    bot.idMaterial = colourOrder.empty() ? 0 : colourOrder[(i - 1) % Size(colourOrder.size())];
  }
  if (bot.idMaterial < Size(listColors.size())) bot.color = listColors[bot.idMaterial];
  bot.ChangeMaterial(false, -99);

  if (mode == MatchRules::kDudireDide || list_IDNameShuffed.empty()) {
    bot.namePlayer.clear();
  } else {
    const int slot = list_IDNameShuffed[(i - 1) % Size(list_IDNameShuffed.size())];
    bot.namePlayer = listName[slot];
  }
  bot.gameObject().name = "Leader_" + std::to_string(amountAIWait) + "_" + bot.namePlayer;

  // The clamp catches both ends: at user rank 0 the draw can be -1, which becomes 0, and no rank
  // may pass the last rank sprite.
  bot.rank = std::clamp(Random::Range(save.rank - 1, save.rank + 1), 0, std::max(Size(sprite_Ranks.size()) - 1, 0));

  if (!listWeapon.empty()) {
    bot.idGun = GetidWeaponAI();
    const WeaponData& weapon = listWeapon[bot.idGun];
    bot.idSkin = Random::Range(0, Size(weapon.listSkin.size()));
    if (bot.characterModel) {
      bot.characterModel->SetWeaponModel(weapon.rightHandObject, nullptr, nullptr, bot.color, bot.idGun, bot.idSkin, i);
    }
  }

  if (mode != MatchRules::kDudireDide) {
    bot.idCharSkin = DrawBotSkin(bot);
    if (bot.characterModel) bot.characterModel->SetSkinModel(bot.idCharSkin, &bot);
  }

  bot.idAI = BotSkillLevel();
  // The index is tested because BotSkillLevel can return a negative number when the AI list is
  // very short. A bot that does not attack keeps its weapon fields and only the weapon object is
  // hidden.
  if (bot.idAI >= 0 && bot.idAI < Size(listDataAI.size()) && listDataAI[bot.idAI].isNoAttack && bot.characterModel &&
      bot.characterModel->weapon) {
    bot.characterModel->weapon->gameObject().SetActive(false);
  }

  bot.BulletCount = 1;
  bot.idCharKillBy = -1;
  if (mode == MatchRules::kSurvival || mode == MatchRules::kDudireDide) {
    // Counts down before storing, so each bot in these modes gets its own falling number: from 49
    // the first bot has 48, the next 47. A reused bot is counted like a new one.
    --amountAIWait;
    bot.idTopPlayer = amountAIWait;
  }
}

int GameManager::DrawBotSkin(const Leader& bot) {
  const int rank = Save()->rank;
  // At rank 0 half of the bots keep skin 0, and from rank 2 the chance is 100 percent or more. The
  // size test ensures there is something to draw besides entry 0.
  if (listCharSkin.size() < 2 || !Chance(rank * 25 + 50)) return 0;
  int skin = Random::Range(1, Size(listCharSkin.size()));
  const int forced = listCharSkin[skin].idMaterial;
  // A skin bound to another material would clash with the colour already dealt to this bot, so it
  // is swapped for the set skin of its own colour or for one drawn below idMaxCharSkin_NoSet. A
  // material of -1 fits any colour.
  if (forced != -1 && forced != bot.idMaterial) {
    skin = Chance(rank * 20) ? SetSkinOfColour(bot.idMaterial) : Random::Range(1, idMaxCharSkin_NoSet);
  }
  return skin;
}

int GameManager::SetSkinOfColour(int colour) {
  switch (colour) {
    case 0: return 25;
    case 1: return 27;
    case 2: return 31;
    case 3: {
      const int r = Random::Range(0, 100);
      return r < 33 ? 21 : r < 66 ? 24 : 30;
    }
    case 4: return 28;
    case 5: return 29;
    case 6: return 32;
    case 7: return 22;
    case 9: return 26;
    case 11: return 23;
    default: return Random::Range(1, idMaxCharSkin_NoSet);
  }
}

int GameManager::BotSkillLevel() {
  const GameSave& save = *Save();
  if (save.idMode == MatchRules::kDudireDide) return 9;
  int idAI = 0;
  if (save.idMode == MatchRules::kSurvival) {
    const Data_Map* map = MapOf(*this, save);
    idAI = VeteranNewToSurvival(save) ? 2 : map ? map->dataAIStart : 0;
  } else {
    idAI = save.rank + 3 + (Chance(save.rank * 20 + 35) ? 1 : 0);
  }
  // Keeps arena bots off the last entry of the list: with ten entries the cap is 8, one below the
  // 9 Dudire Dide uses.
  return std::min(idAI, Size(listDataAI.size()) - 2);
}

int GameManager::GetidWeaponAI() {
  const int L = Size(listWeapon.size());
  GameSave* save = Save();
  if (L == 0 || !save) return 0;
  int w = std::clamp(save->idWeapon, 0, L - 1);
  // Bots are armed around the user's own weapon. Say the user has 2, weapon 3 needs a video, and
  // exp is past half of the next rank: w goes to 3, then 4, and the draw is Range(1, 5). The final
  // clamp keeps low or high draws inside the list.
  if (listWeapon[w].amountVideoAds == 0 && w + 1 <= L - 1 && listWeapon[w + 1].amountVideoAds >= 1) ++w;
  if (!amountExp_NextRank.empty()) {
    const int rank = std::clamp(save->rank, 0, Size(amountExp_NextRank.size()) - 1);
    if (save->exp > amountExp_NextRank[rank] / 2 && w + 1 <= L - 1) ++w;
  }
  return std::clamp(Random::Range(w - 3, w + 1), 0, L - 1);
}

// --- play and its end ---

void GameManager::PlayGame() {
  SceneTables* tables = SceneTables::current;
  if (!tables || !tables->playerInstance) {
    Log::Error("PlayGame: no user's character");
    return;
  }
  PlayerController& user = *tables->playerInstance;
  const bool zombies = Mode() == MatchRules::kDudireDide;
  // The bonus goes first because the calls below read what it may have changed, such as Huge.
  // Points are set to the first threshold to match level 1, from the list the mode uses.
  if (isStartBigger) {
    const std::vector<int>& steps = zombies ? amountKill_NextAbility : amountKill_NextLevel;
    user.level = 1;
    user.kill_Exp = user.point_gold = steps.empty() ? 0 : steps[0];
    user.IncreaseKill(Ability::StartBigger, nullptr, true);
    if (zombies) ++user.BulletCount;
  }
  // Comes after the bonus step so that nothing done there replaces the test life.
  if (isUndying) user.Hp = user.HpMax = 10000;
  user.ReloadSpeed();
  user.ReloadRangeUI(user.Huge);
  user.idCharKillBy = -1;
  tables->CreatePooling();
}

void GameManager::StopGameByPlayerDead() {
  SceneTables* tables = SceneTables::current;
  // Stays -1 when there is no user's character to ask. The time-out and win paths pass 0 instead.
  const int killer = tables && tables->playerInstance ? tables->playerInstance->idCharKillBy : -1;
  StopGame(0.2f, killer);
}

void GameManager::StopGameByTimeOut() { StopGame(0.8f, 0); }

void GameManager::stopGameByWin() { StopGame(0.8f, 0); }

// The first end of a match wins; later requests change nothing.
void GameManager::StopGame(float delay, int killer) {
  // A death and a time-out can arrive close together, each with its own delay and killer. This
  // test keeps the second from opening another end screen.
  if (isGameEnded) return;
  SceneTables* tables = SceneTables::current;
  if (tables && tables->playerInstance) tables->playerInstance->isCanMove = false;
  isGameRunning = false;
  isGameEnded = true;
  if (tables) {
    tables->screen.showPopup_EndGame(delay, killer);
  } else {
    Log::Error("match ended outside an arena scene: no end screen");
  }
}

void GameManager::ReloadGamePlay(bool reloadStartBigger) {
  if (reloadStartBigger) isStartBigger = false;
  isGameRunning = false;
  isGameEnded = false;
  ability_Cur = Ability::None;
  sortedDataForUI.clear();
  GameSave* save = Save();
  if (!save) return;
  // Only the event's name depends on the mode, so a bad idMode still pays the gold, reported under
  // EndGame_Error.
  const bool knownMode = save->idMode >= 0 && save->idMode < Size(save->gameMode.size());
  const std::string source = "EndGame_" + (knownMode ? save->gameMode[save->idMode].name : std::string("Error"));
  // Cleared before the credit so the save it writes cannot credit it again.
  const int amount = save->goldIcrease;
  save->goldIcrease = 0;
  ChangeGold(amount, source, true);
}

// --- small services ---

void GameManager::OpenIndicator(int idChar) {
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(OpenIndicatorRoutine(idChar));
}

// The controller outlives scenes, so its routines stop once the scene they
// were started for is gone: its table index would name another character.
Routine GameManager::OpenIndicatorRoutine(int idChar) {
  // Remembers the scene by Ref, which can be compared with the current one after the wait.
  const Ref<SceneTables> scene = SceneTables::current;
  co_await WaitForSeconds(0.3);
  SceneTables* tables = scene.get();
  if (!tables || tables != SceneTables::current || idChar < 0 || idChar >= Size(tables->listAllChar.size())) co_return;
  CharacterBase* c = tables->listAllChar[idChar].get();
  if (!c || !c->indicator) co_return;
  if (c->indicator->twn_Alpha) c->indicator->twn_Alpha->PlayForward();
  c->indicator->setUpIndicator(c);
}

void GameManager::RandomAnimator() {
  if (!gameObject().activeInHierarchy()) return;
  StartCoroutine(RandomAnimatorRoutine());
}

// Staggers the bots' animations so they do not all move in step.
Routine GameManager::RandomAnimatorRoutine() {
  const Ref<SceneTables> scene = SceneTables::current;
  // Looks the bot up afresh on each call, because it may be destroyed or the scene replaced during
  // the waits. A null answer just skips that bot.
  auto animatorOf = [&scene](int i) -> Animator* {
    SceneTables* tables = scene.get();
    if (!tables || tables != SceneTables::current || i >= Size(tables->listAllChar.size())) return nullptr;
    CharacterBase* c = tables->listAllChar[i].get();
    return c && c->characterModel ? c->characterModel->TempAnimator.get() : nullptr;
  };
  co_await WaitForSeconds(0.03);
  const int n = scene ? Size(scene->listAllChar.size()) : 0;
  // Starts at 1: the user's own animation is not interrupted.
  for (int i = 1; i < n; ++i) {
    if (Animator* a = animatorOf(i)) a->SetEnabled(false);
  }
  for (int i = 1; i < n; ++i) {
    // The pauses spread the restarts over roughly 1.5 seconds whatever the table size: with 10
    // characters each is 0.15 s and the last of nine bots resumes after 1.35 s.
    co_await WaitForSeconds(1.5 / n);
    if (Animator* a = animatorOf(i)) a->SetEnabled(true);
  }
}

// An effect counts as free while its object is inactive. The caller has to activate the one it
// gets, or the next call returns the same one, and must cope with null when all are in use.
Card_Particle* GameManager::GetEffectGetHit() {
  SceneTables* tables = SceneTables::current;
  if (!tables) return nullptr;
  for (const Ref<Card_Particle>& effect : tables->listEffectGetHit) {
    if (effect && !effect->gameObject().activeSelf()) return effect.get();
  }
  return nullptr;
}

void GameManager::ReloadAll_CharMinDistance() {
  SceneTables* tables = SceneTables::current;
  if (!tables) return;
  const std::vector<Ref<CharacterBase>>& all = tables->listAllChar;
  // Every position is read once: the pairs below only compare them, in the
  // tables' order, so the nearest found (and any tie) is as before.
  liveChars_.clear();
  for (int i = 0; i < Size(all.size()); ++i) {
    CharacterBase* c = all[i].get();
    if (!c) continue;
    // Reset for dead characters as well, so no old target lingers. A distance or index of -1 and a
    // null charMinDistance mean that nothing was found.
    c->minDistance = -1.0f;
    c->charMinDistance = nullptr;
    c->idMinDistance_Energy = -1;
    c->minDistance_Energy = -1.0f;
    if (c->Hp > 0) liveChars_.push_back({i, c->transform().position()});
  }
  shownEnergy_.clear();
  for (int k = 0; k < Size(tables->listEnergy.size()); ++k) {
    Energy* energy = tables->listEnergy[k].get();
    // A taken pickup has its obj_3D switched off until it returns, so it is no target meanwhile.
    // The index kept is the one in listEnergy, not in this shorter list.
    if (energy && energy->obj_3D && energy->obj_3D->activeSelf())
      shownEnergy_.push_back({k, energy->transform().position()});
  }
  for (const Ref<CharacterBase>& ref : all) {
    CharacterBase* c = ref.get();
    if (!c) continue;
    const Vector3 here = c->transform().position();
    // The square root only for a candidate: a farther square can never give
    // a nearer distance, so the answers are the same.
    auto square = [&](const Vector3& p) { return glm::dot(here - p, here - p); };
    float nearest = 0.0f;
    for (const Spot& other : liveChars_) {
      CharacterBase* o = all[other.index].get();
      if (o == c) continue;
      const float d2 = square(other.position);
      // For squares 9, 16 and 4 the first is taken with distance 3, 16 is skipped without a root,
      // and 4 wins with distance 2. On equal distances the earlier table entry stays, as the test
      // below is strict.
      if (c->charMinDistance && d2 > nearest) continue;
      const float d = glm::distance(here, other.position);
      if (!c->charMinDistance || c->minDistance > d) {
        c->charMinDistance = o;
        c->minDistance = d;
        nearest = d2;
      }
    }
    // Reused for the pickups; the value is not consulted until a first one has been taken.
    nearest = 0.0f;
    for (const Spot& energy : shownEnergy_) {
      const float d2 = square(energy.position);
      if (c->idMinDistance_Energy != -1 && d2 > nearest) continue;
      const float d = glm::distance(here, energy.position);
      if (c->idMinDistance_Energy == -1 || c->minDistance_Energy > d) {
        c->idMinDistance_Energy = energy.index;
        c->minDistance_Energy = d;
        nearest = d2;
      }
    }
  }
}

void GameManager::CheckBanner() {
  // Without a scene or a save nothing is marked, so a later call can still try.
  if (!SceneTables::current || !Save() || isShowBanner) return;
  if (!IronsourceServices::me) {
    Log::Warning("banner: no advertising facade");
    return;
  }
  try {
    IronsourceServices::me->OnCallShowBannerPlaceName("");
  } catch (const std::exception& e) {
    Log::Error(std::string("banner could not be shown: ") + e.what());
  }
  // Set even when the call threw, so a failing banner is not requested again and again. A missing
  // facade returns earlier and leaves the flag down.
  isShowBanner = true;
  Log::Warning("Hiển thị Banner");
}

void GameManager::AddTextureOnList(TexturePtr texture) {
  // Drops the oldest before adding: holding A, B, C and given D, the list becomes B, C, D.
  if (ds.size() > 2) ds.erase(ds.begin());
  ds.push_back(std::move(texture));
}

void GameManager::ChangeGold(int amount, const std::string& nameEvent, bool isFirebase) {
  // A zero change neither saves nor reports, so callers that need other fields written must save
  // themselves.
  if (amount == 0) return;
  GameSave* save = Save();
  if (!save) {
    Log::Error("ChangeGold: no save record; " + std::to_string(amount) + " gold for " + nameEvent + " not kept");
    return;
  }
  save->gold += amount;
  if (isFirebase && FireBaseManager::me) {
    try {
      if (amount > 0) {
        FireBaseManager::me->post_event_eco_gold_earned(amount, nameEvent);
      } else {
        FireBaseManager::me->post_event_eco_gold_spent(amount, nameEvent);
      }
    } catch (const std::exception& e) {
      Log::Error(std::string("gold change could not be posted: ") + e.what());
    }
  }
  // Outside the try, so the new balance is written even when the report fails.
  DataLoader::SaveGame();
}

int GameManager::Mode() {
  const GameSave* save = Save();
  return save ? save->idMode : 1;
}

namespace {

// Kill points dominate; level breaks ties between equal kill points.
int RankingKey(const CharacterBase& c) { return c.level + 1000 * c.point_gold; }

}  // namespace

void GameManager::SortPlayer(bool forceReload) {
  SceneTables* tables = SceneTables::current;
  // This clock restarts with each scene load, which is why it can be lower than the stored time.
  const float now = static_cast<float>(Time::timeSinceLevelLoad());
  if (!forceReload) {
    if (Mode() != MatchRules::kRaroza || !isGameRunning) return;
    // A time below the last one means a new scene: rank at once.
    if (now - lastTimeCheckUpdate <= 0.5f && now >= lastTimeCheckUpdate) return;
  }
  if (!tables) return;

  const std::vector<Ref<CharacterBase>>& table = tables->listAllChar;
  std::vector<int> order;
  for (int i = 0; i < Size(table.size()); ++i) {
    if (table[i]) order.push_back(i);
  }
  // Ranks indices by RankingKey: 2 points at level 3 give 2003 and beat 1 point at level 9, 1009.
  // Equal keys go to the higher index, so the order is the same on each run and the user at entry
  // 0 comes after bots level with them.
  std::sort(order.begin(), order.end(), [&table](int a, int b) {
    const int ka = RankingKey(*table[a]);
    const int kb = RankingKey(*table[b]);
    return ka != kb ? ka > kb : a > b;
  });
  sortedDataForUI.clear();
  for (int place = 0; place < Size(order.size()); ++place) {
    CharacterBase& c = *table[order[place]];
    // Places count from zero, so the leader's top is 0.
    c.top = place;
    sortedDataForUI.emplace_back(&c);
  }
  // Forced sorts restart the half-second interval too.
  lastTimeCheckUpdate = now;

  tables->screen.showStandings(sortedDataForUI, table.empty() ? nullptr : table[0].get());
}
