/*
 * Joins the named painters of six sprite families into one list, which RegisterAll hands to the
 * current atlas and Names reads for the names alone. Both build the list afresh, so they agree on
 * content and order.
 */
#include "game/content/art/GameSprites.h"

#include "engine/ui/SpriteAtlas.h"
#include "game/content/art/AbilityIcons.h"
#include "game/content/art/MapIcons.h"
#include "game/content/art/RankBadges.h"
#include "game/content/art/SkinIcons.h"
#include "game/content/art/UiIcons.h"
#include "game/content/art/UiPanels.h"

namespace {

std::vector<std::pair<std::string, SpriteAtlas::Painter>> AllEntries() {
  std::vector<std::pair<std::string, SpriteAtlas::Painter>> all;
  for (auto&& family : {RankBadges::Entries(), AbilityIcons::Entries(), MapIcons::Entries(), SkinIcons::Entries(),
                        UiIcons::Entries(), UiPanels::Entries()}) {
    all.insert(all.end(), family.begin(), family.end());
  }
  return all;
}

}  // namespace

void GameSprites::RegisterAll() {
  SpriteAtlas& atlas = SpriteAtlas::Current();
  // Moving is fine here: the list is a temporary that lives just for this loop.
  for (auto& [name, painter] : AllEntries()) atlas.Register(name, std::move(painter));
}

std::vector<std::string> GameSprites::Names() {
  std::vector<std::string> names;
  for (const auto& entry : AllEntries()) names.push_back(entry.first);
  return names;
}
