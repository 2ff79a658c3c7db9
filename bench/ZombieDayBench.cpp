#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "AllocationCounter.h"
#include "MatchBoot.h"
#include "game/ai/Corona.h"
#include "game/characters/PlayerController.h"

// A tick of a full Dudire Dide day: the day's whole field (the last city's
// fourth day seats 9 zombies, the most a day holds) running at the user, who
// runs in a circle under a held finger. The user has a kill, so every zombie
// chases wherever it is, and is invincible, so touches change nothing and the
// field stays full. A tick is one engine frame at a 0.02 s step: one fixed
// step (the wave manager and every zombie, the physics and its contacts) plus
// the frame's navigation, routines, tweens and the headless render hook.
namespace {

constexpr double kTick = 0.02;
constexpr double kFrameBudget = 1.0 / 60.0;
constexpr int kTicks = 1500;

int Chasing() {
  GUIManager* gui = GUIManager::instance;
  int n = 0;
  if (!gui) return 0;
  for (size_t i = 1; i < gui->listAllChar.size(); ++i) {
    const CharacterBase* c = gui->listAllChar[i].get();
    if (c && c->zombie && c->Hp > 0 && c->gameObject().activeInHierarchy() && c->ani_Apply == Ani_State::Run) ++n;
  }
  return n;
}

void BM_ZombieDayFieldTick(benchmark::State& state) {
  MatchBoot boot(FormUI::FormGamePlay_1, 2);
  GameSave save;
  save.isNew = false;
  save.isTutCompleted = true;
  save.unlockZombieCity = true;
  save.idMode = 2;
  for (int i = 0; i < GameMode_Save::ModeCount; ++i) save.gameMode.push_back(GameMode_Save::Default(i));
  const GameTuning& catalogue = GameContent::Catalogue();
  save.zombie_level = save.zombie_level_old = catalogue.MAX_DAY * static_cast<int>(catalogue.listDataLevel.size()) - 2;
  boot.prefs->SetString(DataLoader::SaveKey, save.ToJson());
  FormMainMenu::routeOverride = FormUI::FormZombieCity;
  if (boot.Boot() < 0) {
    state.SkipWithError("no day started");
    return;
  }
  boot.platform->SetFrameStep(kTick);
  const glm::vec2 centre = glm::vec2(boot.platform->ScreenSize()) * 0.5f;
  PlayerController* user = GUIManager::instance->playerInstance.get();
  user->isInvincible = true;
  user->kill_Exp = 1;
  int64_t frame = 0;
  auto step = [&] {
    const float a = static_cast<float>(frame++) * 0.05f;
    boot.platform->MovePointer(centre + glm::vec2(std::cos(a), std::sin(a)) * 200.0f);
    const auto start = std::chrono::steady_clock::now();
    boot.engine->Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (int i = 0; i < 100; ++i) step();  // every zombie in, past the input cover
  boot.platform->PressPointer(centre);
  for (int i = 0; i < 100; ++i) step();
  const int field = static_cast<int>(GUIManager::instance->listAllChar.size()) - 1;
  double seconds = 0.0;
  double chasing = 0.0;
  const long long before = BenchAllocations();
  for (auto _ : state) {
    const double s = step();
    state.SetIterationTime(s);
    seconds += s;
    chasing += Chasing();
  }
  const double ticks = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["us_per_tick"] = 1e6 * seconds / ticks;
  state.counters["pct_of_16.7ms"] = 100.0 * seconds / ticks / kFrameBudget;
  state.counters["allocs_per_tick"] = static_cast<double>(BenchAllocations() - before) / ticks;
  state.counters["field"] = field;
  state.counters["chasing"] = chasing / ticks;  // zombies in the Run state, on average
  if (chasing / ticks < field - 0.01) state.SkipWithError("not the whole field chased the user");
}
BENCHMARK(BM_ZombieDayFieldTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kTicks);

}  // namespace
