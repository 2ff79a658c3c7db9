#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "game/content/maps/MapData.h"

// Sits on a map scene's root and keeps the map it was built from, for the
// renderer (ground look, building colours, decoration) and for tools.
class MapInfo : public Component {
 public:
  std::shared_ptr<const MapData> map;
};
