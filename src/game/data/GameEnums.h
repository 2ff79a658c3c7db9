/*
 * Gives the game code its shared numbered kinds and ties each enumeration to a compile-time table
 * of member names. The ZANDORO_ENUM_NAMES blocks fill one EnumNames specialisation per
 * enumeration, and the small templates at the end scan that table to turn a member into text, text
 * into a member, or to check a raw number. The compiler does not compare an enumeration with its
 * table, so a new member has to be added in both places.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

// The game's shared vocabulary. The values are stored in the save, compared
// as numbers and used as indices, so they never change. The member names are
// used as text too (scene names, animator parameters, analytics), so renaming
// one breaks scene loading or animation.

enum class Ability : int32_t {
  None = 0,
  StartBigger = 1,
  Piercing = 2,
  Explosive = 3,
  MoveFaster = 4,
  BulletPlus = 5,
  AttackBehind = 6,
  CrossAttack = 7,
  TripleArrow = 8,
  Revive = 9,
  DiagonalAttack = 10,
  NailTrap = 11,
  BladeCircle = 12,
  Continuous = 13,
  WallBreak = 14,
  ChasingWeapon = 15,
  GrowingBullet = 16,
  // The next free number is 18. A new member also needs its row in the name table below, or
  // EnumName gives empty text for it and EnumIsMember rejects its number.
  GoldMiner = 17,
};

// Starts at 0 with no None, so a member's number can index the four levels of
// GameSave::updateProperty directly. A fifth member would need a longer array there.
enum class Property : int32_t {
  ShieldTime = 0,
  MoveSpeed = 1,
  AttackRange = 2,
  BulletCap = 3,
};

// Numbered separately from Property, so a raw number means nothing without its type: 3 is Gold
// here and BulletCap there. The underscore in Move_Speed is part of its text, so "MoveSpeed"
// parses as a Property but not as this type.
enum class Property_CharSkin : int32_t {
  None = 0,
  Move_Speed = 1,
  Range = 2,
  Gold = 3,
};

enum class ZombieType : int32_t {
  None = 0,
  Zombie = 1,
  Zombie_Hat = 2,
  Dog = 3,
  Boss = 4,
};

// Shares some names with Ani_State but not their numbers: Attack is 3 here and 4 there, Dead is 4
// here and 6 there. Convert between the two by an explicit mapping, not by a cast.
enum class Char_State : int32_t {
  None = 0,
  OutGame = 1,
  Free = 2,
  Attack = 3,
  Dead = 4,
};

// Values 8 to 19 and 21 put a Char_State name before the underscore and the animation after it, so
// Free_Run is Run under Free. The plain names, such as Idle and Run, are separate members with
// numbers of their own.
enum class Ani_State : int32_t {
  None = 0,
  Idle = 1,
  Walk = 2,
  Run = 3,
  Attack = 4,
  Dance = 5,
  Dead = 6,
  Win = 7,
  OutGame_Dead = 8,
  OutGame_Idle = 9,
  Free_Run = 10,
  Free_Idle = 11,
  Attack_RunToEnemy = 12,
  Attack_IdleStartAutoAttack = 13,
  Attack_IdleDelayAttack = 14,
  Attack_IdleWaitAttack = 15,
  Attack_Attack = 16,
  Attack_IdleAfterAttack = 17,
  Attack_RunToDodge = 18,
  Dead_Dead = 19,
  Ulti = 20,
  Attack_Ulti = 21,
};

// Has no None, so a zero-initialised value already names a real parameter, IsIdle. The order
// differs from Ani_State (IsDead is 1, Dead is 6), so neither number can be worked out from the
// other.
enum class Ani_Parameter : int32_t {
  IsIdle = 0,
  IsDead = 1,
  IsAttack = 2,
  IsWalk = 3,
  IsWin = 4,
  IsDance = 5,
  IsUlti = 6,
};

// Pants is 2 both here and in CharSkin_Skeleton, but the numberings do not run in step: 3 is
// Shield here and L_Hand there.
enum class CharSkin_Type : int32_t {
  None = 0,
  Hat = 1,
  Pants = 2,
  Shield = 3,
  Set = 4,
};

// The numbers follow no body order: Spine2 is 4 and Spine is 7, L_Hand is 3 and R_Hand is 8. No
// arithmetic leads from one member to its neighbour or its mirror.
enum class CharSkin_Skeleton : int32_t {
  None = 0,
  Head = 1,
  Pants = 2,
  L_Hand = 3,
  Spine2 = 4,
  L_Foot = 5,
  R_Foot = 6,
  Spine = 7,
  R_Hand = 8,
  L_Shoulder = 9,
  L_Arm = 10,
  L_ForeArm = 11,
};

// The number in a FormGamePlay name is not an offset: _0 is 2, but _1 is 5 and _2 is 6, with
// FormZombieCity and FormTutorial in between.
enum class FormUI : int32_t {
  None = 0,
  FormMainMenu = 1,
  FormGamePlay_0 = 2,
  FormZombieCity = 3,
  FormTutorial = 4,
  FormGamePlay_1 = 5,
  FormGamePlay_2 = 6,
};

// 15 and 17 were never used; the gaps stay so stored numbers keep their meaning.
enum class PopupUI : int32_t {
  None = 0,
  PopupDialog = 1,
  PopupMode = 2,
  PopupWeapon = 3,
  PopupEndGame = 4,
  PopupRankUp = 5,
  PopupRate = 6,
  PopupRevive = 7,
  PopupPause = 8,
  PopupAbility = 9,
  PopupSkinChar = 10,
  PopupLeaderBoard = 11,
  PopupChangeAvatar = 12,
  PopupOffer = 13,
  PopupEarning = 14,
  PopupShareImage = 16,
  PopupUnlockZombieCity = 18,
};

// Name tables, one per enumeration, in value order.
template <class E>
struct EnumNames;

// Takes the rows as variadic arguments because the preprocessor splits at commas inside braces;
// __VA_ARGS__ puts them back together. to_array deduces the row count, so no size needs updating,
// and #E records the type's name exactly as written at the use.
#define ZANDORO_ENUM_NAMES(E, ...)                                                              \
  template <>                                                                                   \
  struct EnumNames<E> {                                                                         \
    static constexpr std::string_view typeName = #E;                                            \
    static constexpr auto items = std::to_array<std::pair<E, std::string_view>>({__VA_ARGS__}); \
  };

ZANDORO_ENUM_NAMES(Ability, {Ability::None, "None"}, {Ability::StartBigger, "StartBigger"},
                   {Ability::Piercing, "Piercing"}, {Ability::Explosive, "Explosive"},
                   {Ability::MoveFaster, "MoveFaster"}, {Ability::BulletPlus, "BulletPlus"},
                   {Ability::AttackBehind, "AttackBehind"}, {Ability::CrossAttack, "CrossAttack"},
                   {Ability::TripleArrow, "TripleArrow"}, {Ability::Revive, "Revive"},
                   {Ability::DiagonalAttack, "DiagonalAttack"}, {Ability::NailTrap, "NailTrap"},
                   {Ability::BladeCircle, "BladeCircle"}, {Ability::Continuous, "Continuous"},
                   {Ability::WallBreak, "WallBreak"}, {Ability::ChasingWeapon, "ChasingWeapon"},
                   {Ability::GrowingBullet, "GrowingBullet"}, {Ability::GoldMiner, "GoldMiner"})

ZANDORO_ENUM_NAMES(Property, {Property::ShieldTime, "ShieldTime"}, {Property::MoveSpeed, "MoveSpeed"},
                   {Property::AttackRange, "AttackRange"}, {Property::BulletCap, "BulletCap"})

ZANDORO_ENUM_NAMES(Property_CharSkin, {Property_CharSkin::None, "None"}, {Property_CharSkin::Move_Speed, "Move_Speed"},
                   {Property_CharSkin::Range, "Range"}, {Property_CharSkin::Gold, "Gold"})

ZANDORO_ENUM_NAMES(ZombieType, {ZombieType::None, "None"}, {ZombieType::Zombie, "Zombie"},
                   {ZombieType::Zombie_Hat, "Zombie_Hat"}, {ZombieType::Dog, "Dog"}, {ZombieType::Boss, "Boss"})

ZANDORO_ENUM_NAMES(Char_State, {Char_State::None, "None"}, {Char_State::OutGame, "OutGame"}, {Char_State::Free, "Free"},
                   {Char_State::Attack, "Attack"}, {Char_State::Dead, "Dead"})

ZANDORO_ENUM_NAMES(Ani_State, {Ani_State::None, "None"}, {Ani_State::Idle, "Idle"}, {Ani_State::Walk, "Walk"},
                   {Ani_State::Run, "Run"}, {Ani_State::Attack, "Attack"}, {Ani_State::Dance, "Dance"},
                   {Ani_State::Dead, "Dead"}, {Ani_State::Win, "Win"}, {Ani_State::OutGame_Dead, "OutGame_Dead"},
                   {Ani_State::OutGame_Idle, "OutGame_Idle"}, {Ani_State::Free_Run, "Free_Run"},
                   {Ani_State::Free_Idle, "Free_Idle"}, {Ani_State::Attack_RunToEnemy, "Attack_RunToEnemy"},
                   {Ani_State::Attack_IdleStartAutoAttack, "Attack_IdleStartAutoAttack"},
                   {Ani_State::Attack_IdleDelayAttack, "Attack_IdleDelayAttack"},
                   {Ani_State::Attack_IdleWaitAttack, "Attack_IdleWaitAttack"},
                   {Ani_State::Attack_Attack, "Attack_Attack"},
                   {Ani_State::Attack_IdleAfterAttack, "Attack_IdleAfterAttack"},
                   {Ani_State::Attack_RunToDodge, "Attack_RunToDodge"}, {Ani_State::Dead_Dead, "Dead_Dead"},
                   {Ani_State::Ulti, "Ulti"}, {Ani_State::Attack_Ulti, "Attack_Ulti"})

ZANDORO_ENUM_NAMES(Ani_Parameter, {Ani_Parameter::IsIdle, "IsIdle"}, {Ani_Parameter::IsDead, "IsDead"},
                   {Ani_Parameter::IsAttack, "IsAttack"}, {Ani_Parameter::IsWalk, "IsWalk"},
                   {Ani_Parameter::IsWin, "IsWin"}, {Ani_Parameter::IsDance, "IsDance"},
                   {Ani_Parameter::IsUlti, "IsUlti"})

ZANDORO_ENUM_NAMES(CharSkin_Type, {CharSkin_Type::None, "None"}, {CharSkin_Type::Hat, "Hat"},
                   {CharSkin_Type::Pants, "Pants"}, {CharSkin_Type::Shield, "Shield"}, {CharSkin_Type::Set, "Set"})

ZANDORO_ENUM_NAMES(CharSkin_Skeleton, {CharSkin_Skeleton::None, "None"}, {CharSkin_Skeleton::Head, "Head"},
                   {CharSkin_Skeleton::Pants, "Pants"}, {CharSkin_Skeleton::L_Hand, "L_Hand"},
                   {CharSkin_Skeleton::Spine2, "Spine2"}, {CharSkin_Skeleton::L_Foot, "L_Foot"},
                   {CharSkin_Skeleton::R_Foot, "R_Foot"}, {CharSkin_Skeleton::Spine, "Spine"},
                   {CharSkin_Skeleton::R_Hand, "R_Hand"}, {CharSkin_Skeleton::L_Shoulder, "L_Shoulder"},
                   {CharSkin_Skeleton::L_Arm, "L_Arm"}, {CharSkin_Skeleton::L_ForeArm, "L_ForeArm"})

ZANDORO_ENUM_NAMES(FormUI, {FormUI::None, "None"}, {FormUI::FormMainMenu, "FormMainMenu"},
                   {FormUI::FormGamePlay_0, "FormGamePlay_0"}, {FormUI::FormZombieCity, "FormZombieCity"},
                   {FormUI::FormTutorial, "FormTutorial"}, {FormUI::FormGamePlay_1, "FormGamePlay_1"},
                   {FormUI::FormGamePlay_2, "FormGamePlay_2"})

ZANDORO_ENUM_NAMES(PopupUI, {PopupUI::None, "None"}, {PopupUI::PopupDialog, "PopupDialog"},
                   {PopupUI::PopupMode, "PopupMode"}, {PopupUI::PopupWeapon, "PopupWeapon"},
                   {PopupUI::PopupEndGame, "PopupEndGame"}, {PopupUI::PopupRankUp, "PopupRankUp"},
                   {PopupUI::PopupRate, "PopupRate"}, {PopupUI::PopupRevive, "PopupRevive"},
                   {PopupUI::PopupPause, "PopupPause"}, {PopupUI::PopupAbility, "PopupAbility"},
                   {PopupUI::PopupSkinChar, "PopupSkinChar"}, {PopupUI::PopupLeaderBoard, "PopupLeaderBoard"},
                   {PopupUI::PopupChangeAvatar, "PopupChangeAvatar"}, {PopupUI::PopupOffer, "PopupOffer"},
                   {PopupUI::PopupEarning, "PopupEarning"}, {PopupUI::PopupShareImage, "PopupShareImage"},
                   {PopupUI::PopupUnlockZombieCity, "PopupUnlockZombieCity"})

#undef ZANDORO_ENUM_NAMES

// The member's name, or "" for a number that names no member.
template <class E>
constexpr std::string_view EnumName(E value) {
  // Compares row by row instead of indexing by value, because numbers can have gaps:
  // PopupShareImage is 16 but sits at index 15 of its table.
  for (const auto& [member, name] : EnumNames<E>::items) {
    if (member == value) return name;
  }
  // Reached for a value cast from a number without a row, such as 15 as a PopupUI. The view's
  // data() is null here, so use it with its length and not as a C string.
  return {};
}

// The member with exactly this name (case matters), if any.
template <class E>
constexpr std::optional<E> EnumParse(std::string_view name) {
  for (const auto& [member, text] : EnumNames<E>::items) {
    if (text == name) return member;
  }
  // An empty optional keeps unknown text apart from the text "None", which is a real member in
  // many of these enumerations. For ZombieType, "Dog" gives Dog while "dog" ends here.
  return std::nullopt;
}

// Whether a stored number is one of the members.
template <class E>
constexpr bool EnumIsMember(int32_t value) {
  for (const auto& [member, text] : EnumNames<E>::items) {
    // The member is cast to a number, not the number to a member, so a stray input never becomes
    // an enum value. For PopupUI, 16 passes while 15, 17 and -1 fail, which a plain range check
    // would not manage for the gaps.
    if (static_cast<int32_t>(member) == value) return true;
  }
  return false;
}

// E cannot be deduced, so the caller names it, as in EnumTypeName<FormUI>(). A type without a name
// table does not compile, since the general EnumNames is declared but not defined.
template <class E>
constexpr std::string_view EnumTypeName() {
  return EnumNames<E>::typeName;
}

// Loses nothing for the enumerations above, as their underlying type is int32_t.
template <class E>
constexpr int32_t EnumValue(E value) {
  return static_cast<int32_t>(value);
}
