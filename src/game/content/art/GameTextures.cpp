/*
 * Joins the weapon and costume texture painters, weapons first, into one list that RegisterAll
 * passes to the current library and Names reduces to names. The list is rebuilt on each call, so
 * RegisterAll can move the painters out.
 */
#include "game/content/art/GameTextures.h"

#include "engine/render/TextureLibrary.h"
#include "game/content/art/CostumePatterns.h"
#include "game/content/art/WeaponPatterns.h"

namespace {

std::vector<std::pair<std::string, TextureLibrary::Painter>> AllEntries() {
  auto all = WeaponPatterns::Entries();
  auto sets = CostumePatterns::Entries();
  all.insert(all.end(), sets.begin(), sets.end());
  return all;
}

}  // namespace

void GameTextures::RegisterAll() {
  TextureLibrary& library = TextureLibrary::Current();
  for (auto& [name, painter] : AllEntries()) library.Register(name, std::move(painter));
}

std::vector<std::string> GameTextures::Names() {
  std::vector<std::string> names;
  for (const auto& entry : AllEntries()) names.push_back(entry.first);
  return names;
}
