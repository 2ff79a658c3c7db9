#pragma once

class GameObject;
class Transform;

// The weapon shop's template, "Popup/Popup_Weapon", on the 1080 x 1920
// canvas: the weapon's name over a sky-blue stage with the turning preview
// and the paging arrows, what it does, the buy and video buttons of a locked
// weapon, the skin cards of an owned one, the material slots and the palette
// of the custom skin, and the select or unlock-skin button under them.
class WeaponShopLayout {
 public:
  WeaponShopLayout() = delete;

  static constexpr int kSkinCards = 5;
  static constexpr int kSlots = 4;
  static constexpr int kPaletteColumns = 8;
  static constexpr int kPaletteRows = 2;

  static GameObject& Build(Transform* parent);
};
