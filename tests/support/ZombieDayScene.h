#pragma once

#include <functional>
#include <vector>

#include "engine/core/Transform.h"
#include "game/ai/Corona.h"
#include "game/match/ZombieCityFlags.h"
#include "support/MatchScene.h"

// A Dudire Dide day in the real zombie city, booted through the start-up
// scene. `tune` may change the day record before the field is set up.
//
//   BootDay(4);  // the first city's boss day, play running
class ZombieDayScene : public MatchScene {
 protected:
  static constexpr int kMaxDayFrames = 1500;

  bool BootDay(int zombieLevel, const std::function<void(Data_Level&)>& tune = nullptr) {
    save.idMode = 2;
    save.idMode_old = 0;
    save.zombie_level = save.zombie_level_old = zombieLevel;
    save.unlockZombieCity = true;
    prefs->SetString(DataLoader::SaveKey, save.ToJson());
    FormMainMenu::routeOverride = FormUI::FormZombieCity;
    if (!engine->sceneManager().LoadNow("FormMainMenu")) return false;
    bool tuned = false;
    for (int i = 0; i < kMaxDayFrames; ++i) {
      if (gm() && !tuned) {
        tuned = true;
        if (tune) tune(Day());
      }
      if (gm() && gm()->isGameRunning && gui() && gui()->listAllChar.size() > 1) {
        // Everyone came in (one by one over a second and a half).
        Seconds(1.6);
        return true;
      }
      engine->Step();
      if (betweenFrames) betweenFrames();
    }
    ADD_FAILURE() << "the day did not start (scene " << engine->sceneManager().ActiveScene().name() << ")";
    return false;
  }

  Data_Level& Day() {
    const int z = DataLoader::gameSave ? DataLoader::gameSave->zombie_level : save.zombie_level;
    return gm()->listDataLevel[z / gm()->MAX_DAY].listLevel[z % gm()->MAX_DAY];
  }

  std::vector<Corona*> zombies() const {
    std::vector<Corona*> out;
    for (CharacterBase* c : bots())
      if (c->zombie) out.push_back(c->zombie.get());
    return out;
  }
  std::vector<Corona*> living() const {
    std::vector<Corona*> out;
    for (Corona* z : zombies())
      if (z->gameObject().activeSelf() && z->Hp > 0) out.push_back(z);
    return out;
  }
  float FromUser(const CharacterBase& c) const {
    return glm::distance(player()->transform().position(), c.transform().position());
  }
  // Puts `c` `d` units east of the user, off the agent's old path.
  void PlaceAt(CharacterBase& c, float d) {
    c.transform().SetPosition(player()->transform().position() + Vector3(d, 0.0f, 0.0f));
  }
  // The user's kill, by the hits a thrown weapon would deal.
  void Kill(CharacterBase& c) {
    for (int hits = 0; c.Hp > 0 && hits < 100; ++hits) c.ReceiveDamage(player(), 1);
  }
  // Two frames: at least one fixed tick (a frame is shorter than a tick).
  void Tick() { Frames(2); }
};
