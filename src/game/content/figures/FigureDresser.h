#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "game/data/Data_Boss.h"
#include "game/data/Data_CharSkin.h"
#include "game/data/WeaponData.h"

class FigureRig;
class GameObject;

// Puts a character skin, a hand weapon and a boss hat on a figure, keeping at
// most one loose part per slot and one weapon: each call first takes off
// what the last one put on.
class FigureDresser : public Component {
 public:
  // The dresser of the figure whose root carries `rig` (added on first use).
  static FigureDresser& Of(FigureRig& rig);

  // The skin's parts on their slot bones; null or a skin without parts undresses.
  void DressSkin(const Data_CharSkin* skin);
  // Takes every loose part off and hides the slots' own meshes.
  void Undress();
  // The weapon's hand model in the right hand, coloured by skin `skinIndex`
  // (colour i on material i, the skin's texture when it has one). Null when
  // the model is unknown.
  GameObject* PutWeapon(const WeaponData& weapon, int skinIndex);
  void RemoveWeapon();
  // The boss hat in place of the head's part.
  GameObject* PutBossHat(const Data_Boss& boss);
  // Colour (and texture, may be null) of the whole body.
  void SetBodyLook(const Color& color, TexturePtr texture);

  GameObject* part(CharSkin_Skeleton slot) const { return parts_[static_cast<size_t>(slot)].get(); }
  GameObject* weapon() const { return weapon_.get(); }

 private:
  FigureRig& rig() const;
  void TakeOff(CharSkin_Skeleton slot);
  GameObject* Attach(CharSkin_Skeleton slot, const std::string& model, const Vector3& pos, const Vector3& euler,
                     float scale, const std::string& texture);

  std::array<Ref<GameObject>, 12> parts_;
  Ref<GameObject> weapon_;
};
