#pragma once

class GameObject;
class PlayerController;
class Transform;
struct GameTuning;

// The match's characters as scene objects:
//   root (the behaviour: PlayerController / Leader / Corona; tag, layer 8,
//         uniform scale = Huge; the body collider; audio_SizeUp, audio_Die)
//     tran_Rotate           facing pivot
//       Model               the figure (FigureRig, Animator, FigureAnimator,
//                           CharacterModel bound to the rig)
//     obj_CenterIndicator   body centre
//     tran_AllWeaponRotate / obj_Crown   (hidden)
//     targetAttack          ground marker (hidden)
//     effect_LevelUp        burst (inactive)
//   the user also: RangeCircle (TweenScale) with RangeCircle_Strong inside
//   it (TweenScale, grows from nothing while a strong throw is charged), and
//   obj_Shield (hidden).
// Templates "Char_Leader", "Char_Zombie" and "Char_Zombie_Dog"; the user is
// built straight into the map scenes.
class CharacterTemplates {
 public:
  static constexpr int kCharacterLayer = 8;
  // Radius of the body collider at scale 1 (half a metre at the base size).
  static constexpr float kBodyRadius = 1.0f;
  // A zombie's touch reaches this many body radii.
  static constexpr float kTouchReach = 1.25f;
  // Body centre and crown height in the root's space (figure units).
  static constexpr float kCenterHeight = 2.0f;
  static constexpr float kCrownHeight = 4.15f;
  // The dog stands about 2 tall with its back near 1.5.
  static constexpr float kDogCenterHeight = 1.1f;
  static constexpr float kDogCrownHeight = 2.5f;

  static void Register(const GameTuning& catalogue);
  // The user's character, named "Player", under `parent` (null: the scene root).
  static PlayerController& BuildUser(Transform* parent, const GameTuning& catalogue);
};
