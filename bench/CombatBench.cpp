#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "MatchBoot.h"
#include "app/AutoplayRun.h"
#include "app/MatchReport.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/DamageEntity.h"
#include "game/characters/WeaponLaunch.h"
#include "game/data/WeaponData.h"

// Ticks of a full arena field of the real game, and headless autoplay.
//
// A tick is one engine frame at a 0.02 s frame step: exactly one fixed step
// (every FixedUpdate, the bots' state machines through the population
// manager, the physics step and its trigger callbacks) plus that frame's
// Update (projectile flight), routines, tweens, navigation, LateUpdate and
// the headless render hook.
namespace {

constexpr double kTick = 0.02;
constexpr double kFrameBudget = 1.0 / 60.0;
// 30 game seconds of play: well inside the 90 s Raroza VI clock, and every
// run measures the same stretch of the same seeded match.
constexpr int kTicks = 1500;
constexpr int kInFlight = 40;

// Projectiles flying now: active and not stuck in a wall.
int Flying() {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return 0;
  int n = 0;
  for (const Ref<DamageEntity>& p : gui->listAllWeapon) {
    if (p && p->gameObject().activeInHierarchy() && !p->isStop) ++n;
  }
  return n;
}

struct FieldRun {
  explicit FieldRun(int mode) : boot(FormUI::FormGamePlay_1, mode) {}

  // Boots into play, then switches to 0.02 s frames and runs the user in a
  // circle under a held finger (so the user never throws and the match
  // never waits on a throw); past the input cover.
  bool Start(benchmark::State& state) {
    if (boot.Boot() < 0) {
      state.SkipWithError("no match started");
      return false;
    }
    boot.platform->SetFrameStep(kTick);
    centre = glm::vec2(boot.platform->ScreenSize()) * 0.5f;
    for (int i = 0; i < 90; ++i) Frame(false);
    boot.platform->PressPointer(centre);
    Frame(false);
    return true;
  }

  // One frame; the finger moves first. Returns the wall seconds of the
  // timed part.
  double Frame(bool topUp) {
    const float a = static_cast<float>(frame++) * 0.05f;
    boot.platform->MovePointer(centre + glm::vec2(std::cos(a), std::sin(a)) * 200.0f);
    if (keepAlive) KeepEveryoneAlive();
    // Counting walks the pool: kept out of the timed part.
    const int missing = topUp ? inFlight - Flying() : 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < missing; ++i) LaunchOne();
    boot.engine->Step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    boot.WaitForRequests();
    return seconds;
  }

  // The field stays full: nobody dies, so no death, rebirth or head count
  // changes the work from tick to tick; hits still run their contacts.
  void KeepEveryoneAlive() {
    GUIManager* gui = GUIManager::instance;
    if (!gui) return;
    for (const Ref<CharacterBase>& c : gui->listAllChar)
      if (c) c->isInvincible = true;
  }

  // One projectile from the next living character in turn, through the
  // launcher, fanned round the thrower by the golden angle so the 40 cover
  // the arena instead of a single lane.
  void LaunchOne() {
    GUIManager* gui = GUIManager::instance;
    GameManager* gm = GameManager::instance;
    if (!gui || !gm || gui->listAllChar.empty()) return;
    for (size_t tries = 0; tries < gui->listAllChar.size(); ++tries) {
      CharacterBase* c = gui->listAllChar[next++ % gui->listAllChar.size()].get();
      if (!c || c->Hp <= 0 || !c->gameObject().activeInHierarchy()) continue;
      if (c->idGun < 0 || c->idGun >= static_cast<int>(gm->listWeapon.size())) continue;
      const WeaponData& weapon = gm->listWeapon[static_cast<size_t>(c->idGun)];
      const Transform& facing = c->tran_Rotate ? *c->tran_Rotate : c->transform();
      const float angle = static_cast<float>(launches++) * 2.39996f;
      const Vector3 direction = facing.forward() * std::cos(angle) + facing.right() * std::sin(angle);
      const float size = 2.0f * c->Huge;
      const Vector3 spawn = c->transform().position() + Vector3(0.0f, 1.0f * size, 0.0f) +
                            direction * weapon.damagePrefab.spawnForwardOffset * size;
      WeaponLaunch::Instantiate_Weapon(c, spawn, direction, false);
      return;
    }
  }

  MatchBoot boot;
  glm::vec2 centre{0.0f};
  int64_t frame = 0;
  size_t next = 0;
  int64_t launches = 0;
  bool keepAlive = false;
  int inFlight = kInFlight;  // what the top-up keeps in the air
};

void Report(benchmark::State& state, double seconds, long long allocations, double flying) {
  const double ticks = static_cast<double>(std::max<int64_t>(1, state.iterations()));
  state.counters["us_per_tick"] = 1e6 * seconds / ticks;
  state.counters["pct_of_16.7ms"] = 100.0 * seconds / ticks / kFrameBudget;
  state.counters["allocs_per_tick"] = static_cast<double>(allocations) / ticks;
  state.counters["in_flight"] = flying / ticks;
  if (GUIManager* gui = GUIManager::instance) {
    int alive = 0;
    for (const Ref<CharacterBase>& c : gui->listAllChar)
      if (c && c->Hp > 0) ++alive;
    state.counters["alive_at_end"] = alive;
    state.counters["pool"] = static_cast<double>(gui->listAllWeapon.size());
  }
}

// A full Survival field (the map's maxAI - 1 bots and the user) with 40
// projectiles in flight: the ones the bots throw themselves, topped up from
// the characters in turn as projectiles land. Everyone is invincible so the
// field stays full for the whole run. The top-up launches are timed with the tick.
void BM_SurvivalFieldTick(benchmark::State& state) {
  FieldRun run(1);
  run.keepAlive = true;
  if (!run.Start(state)) return;
  // Fill the pool and the sky before measuring.
  for (int i = 0; i < 100; ++i) run.Frame(true);
  double seconds = 0.0;
  double flying = 0.0;
  const long long before = BenchAllocations();
  for (auto _ : state) {
    const double s = run.Frame(true);
    state.SetIterationTime(s);
    seconds += s;
    flying += Flying();
  }
  Report(state, seconds, BenchAllocations() - before, flying);
}
BENCHMARK(BM_SurvivalFieldTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kTicks);

// A full Raroza VI field in play: the bots throw, die and come back, the
// standings and the crown run, and throws from the characters in turn keep
// kRarozaInFlight projectiles in the air (the bots alone throw little while
// the user only runs). The top-up launches are timed with the tick.
constexpr int kRarozaInFlight = 20;
void BM_RarozaFieldTick(benchmark::State& state) {
  FieldRun run(0);
  run.inFlight = kRarozaInFlight;
  if (!run.Start(state)) return;
  for (int i = 0; i < 100; ++i) run.Frame(true);
  double seconds = 0.0;
  double flying = 0.0;
  const long long before = BenchAllocations();
  for (auto _ : state) {
    const double s = run.Frame(true);
    state.SetIterationTime(s);
    seconds += s;
    flying += Flying();
  }
  Report(state, seconds, BenchAllocations() - before, flying);
}
BENCHMARK(BM_RarozaFieldTick)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kTicks);

// The headless program's autoplay of seeded matches, in the first
// argument's mode (1 Survival, 0 Raroza VI), each capped at the second
// argument's game seconds, at the headless 1/60 s frame. The rate is the
// matches' own game seconds over their wall seconds (play start to end or
// cap; start-up, set-up, the 2 s settle after an end and the home scene's
// reload between matches are left out).
void BM_AutoplaySimRate(benchmark::State& state) {
  constexpr int kMatches = 3;
  const int mode = static_cast<int>(state.range(0));
  double simulated = 0.0;
  double wall = 0.0;
  int matches = 0;
  int won = 0;
  for (auto _ : state) {
    MatchBoot boot(FormUI::FormGamePlay_1, mode, 7);
    boot.engine->sceneManager().LoadNow("FormMainMenu");
    AutoplayRun::Settings settings;
    settings.matches = kMatches;
    settings.mode = mode;
    settings.arena = FormUI::FormGamePlay_1;
    settings.matchSeconds = static_cast<double>(state.range(1));
    settings.seed = 7;
    settings.waitForRequests = true;
    AutoplayRun autoplay(*boot.engine, settings);
    std::string error;
    const bool played = autoplay.Run(
        [&](const MatchReport& report) {
          simulated += report.seconds;
          wall += report.wallSeconds;
          ++matches;
          if (report.result == "won") ++won;
        },
        error);
    if (!played) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
  state.counters["game_s_per_match"] = simulated / std::max(1, matches);
  state.counters["matches"] = matches;
  state.counters["won"] = won;
}
BENCHMARK(BM_AutoplaySimRate)->Args({1, 120})->Args({0, 120})->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
