/*
 * Checks that the name tables of eleven enumerations agree with their members in both directions,
 * and pins the texts and numbers of a few of them. One template walks the items of EnumNames for
 * the enumeration it is given. The second test compares against texts written out by hand, so a
 * rename that stays consistent with itself still fails there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/GameEnums.h"

namespace {

// Every member's name parses back to it, names are unique and a number
// outside the members has no name.
template <class E>
void ExpectRoundTrip() {
  std::set<std::string_view> seen;
  for (const auto& [member, name] : EnumNames<E>::items) {
    SCOPED_TRACE(std::string(EnumTypeName<E>()) + "::" + std::string(name));
    EXPECT_EQ(EnumName(member), name);
    // An ASSERT, since the next line dereferences the optional. It leaves just this helper, so the
    // remaining enumerations are still tested.
    ASSERT_TRUE(EnumParse<E>(name).has_value());
    EXPECT_EQ(*EnumParse<E>(name), member);
    EXPECT_TRUE(EnumIsMember<E>(EnumValue(member)));
    EXPECT_TRUE(seen.insert(name).second);
  }
  // 999 has to stay outside all the enumerations passed in.
  EXPECT_EQ(EnumName(static_cast<E>(999)), "");
  EXPECT_FALSE(EnumParse<E>("").has_value());
}

}  // namespace

TEST(GameEnums, EveryEnumerationRoundTrips) {
  ExpectRoundTrip<Ability>();
  ExpectRoundTrip<Property>();
  ExpectRoundTrip<Property_CharSkin>();
  ExpectRoundTrip<ZombieType>();
  ExpectRoundTrip<Char_State>();
  ExpectRoundTrip<Ani_State>();
  ExpectRoundTrip<Ani_Parameter>();
  ExpectRoundTrip<CharSkin_Type>();
  ExpectRoundTrip<CharSkin_Skeleton>();
  ExpectRoundTrip<FormUI>();
  ExpectRoundTrip<PopupUI>();
}

// Scene names and animator parameters are these exact texts.
TEST(GameEnums, SceneAndAnimatorNamesAreFixed) {
  const std::pair<FormUI, const char*> forms[] = {
      {FormUI::None, "None"},
      {FormUI::FormMainMenu, "FormMainMenu"},
      {FormUI::FormGamePlay_0, "FormGamePlay_0"},
      {FormUI::FormZombieCity, "FormZombieCity"},
      {FormUI::FormTutorial, "FormTutorial"},
      {FormUI::FormGamePlay_1, "FormGamePlay_1"},
      {FormUI::FormGamePlay_2, "FormGamePlay_2"},
  };
  // The counter makes the order of the array part of the check: FormGamePlay_0 must be 2 and
  // FormGamePlay_2 must be 6.
  int value = 0;
  for (const auto& [form, name] : forms) {
    EXPECT_EQ(EnumValue(form), value++);
    EXPECT_EQ(EnumName(form), name);
  }
  const std::pair<Ani_Parameter, const char*> parameters[] = {
      {Ani_Parameter::IsIdle, "IsIdle"}, {Ani_Parameter::IsDead, "IsDead"}, {Ani_Parameter::IsAttack, "IsAttack"},
      {Ani_Parameter::IsWalk, "IsWalk"}, {Ani_Parameter::IsWin, "IsWin"},   {Ani_Parameter::IsDance, "IsDance"},
      {Ani_Parameter::IsUlti, "IsUlti"},
  };
  value = 0;
  for (const auto& [parameter, name] : parameters) {
    EXPECT_EQ(EnumValue(parameter), value++);
    EXPECT_EQ(EnumName(parameter), name);
  }
  // The popup numbers skip 15 and 17.
  EXPECT_EQ(EnumValue(PopupUI::PopupShareImage), 16);
  EXPECT_EQ(EnumValue(PopupUI::PopupUnlockZombieCity), 18);
  EXPECT_FALSE(EnumIsMember<PopupUI>(15));
  // Parsing is case sensitive.
  EXPECT_FALSE(EnumParse<FormUI>("formmainmenu").has_value());
}
