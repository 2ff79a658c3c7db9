/*
 * Times turning one large save into JSON text and back. Both benchmarks start from the same
 * generated record, built before the loop, so only the conversion is measured.
 */
#include <string>

#include <benchmark/benchmark.h>

#include "game/data/GameSave.h"

namespace {

// A well-played save: a full weapon shelf and skin wardrobe.
GameSave BusySave() {
  GameSave save;
  for (int i = 0; i < 3; ++i) save.gameMode.push_back(GameMode_Save::Default(i));
  for (int i = 0; i < 24; ++i) {
    Weapon_Save weapon(i, "weapon_" + std::to_string(i), 4);
    // Each weapon gets different fractions, so the numbers vary in the text: i = 3 gives 0.3, 0.5
    // and 0.25.
    weapon.listColor[1] = Vector3(0.1f * i, 0.5f, 1.0f / (i + 1));
    weapon.listUnlock = {0, 1, 2, 3, 5};
    save.listWeapon.push_back(weapon);
  }
  for (int i = 0; i < 64; ++i) save.listCharSkin.push_back(CharSkin_Save(i, "skin_" + std::to_string(i)));
  save.listSkinOffer = std::vector<int>{22, 25, 29, 21, 23, 24, 26, 27, 28, 30, 31, 32, 33, 34};
  return save;
}

void BM_SaveRecordToText(benchmark::State& state) {
  const GameSave save = BusySave();
  for (auto _ : state) benchmark::DoNotOptimize(save.ToJson());
}
BENCHMARK(BM_SaveRecordToText);

void BM_SaveRecordFromText(benchmark::State& state) {
  // The input comes from ToJson, so a change to the written format also changes what this parses.
  const std::string text = BusySave().ToJson();
  for (auto _ : state) benchmark::DoNotOptimize(GameSave::FromJson(text));
}
BENCHMARK(BM_SaveRecordFromText);

}  // namespace
