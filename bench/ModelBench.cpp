#include <benchmark/benchmark.h>

#include "game/characters/FigureRig.h"
#include "game/content/art/GameTextures.h"
#include "game/content/figures/FigureDresser.h"
#include "game/content/scenes/GameModels.h"
#include "game/data/CatalogueLoader.h"

#include "BenchEngine.h"

namespace {

// Spawning one dressed figure as a match does: the figure, a set skin (head,
// hip texture, tail) and a coloured weapon; then taking it down again. The
// meshes are made on the first copy and shared after.
void BM_DressedFigure(benchmark::State& state) {
  BenchEngine bench;
  GameModels::RegisterAll();
  GameTextures::RegisterAll();
  const GameTuning catalogue = CatalogueLoader::Load(BenchAssets() / "catalogues");
  const Data_CharSkin* skin = nullptr;
  for (const auto& s : catalogue.listCharSkin) {
    if (s.keyID == "set4") skin = &s;
  }
  const WeaponData& weapon = catalogue.listWeapon.back();
  auto spawn = [&] {
    GameObject* go = Resources::Instantiate("Models/Figure");
    FigureDresser& dresser = FigureDresser::Of(*go->GetComponent<FigureRig>());
    dresser.SetBodyLook({0.9f, 0.3f, 0.3f, 1.0f}, nullptr);
    dresser.DressSkin(skin);
    dresser.PutWeapon(weapon, 1);
    return go;
  };
  DestroyImmediate(spawn());  // the meshes and textures get made here, outside the timing
  for (auto _ : state) {
    GameObject* go = spawn();
    benchmark::DoNotOptimize(go);
    DestroyImmediate(go);
  }
}
BENCHMARK(BM_DressedFigure)->Unit(benchmark::kMicrosecond);

}  // namespace
