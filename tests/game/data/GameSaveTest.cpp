/*
 * Exercises the text form of the player's record, first the writer's handling of single floats and
 * strings, then whole records going through ToJson and FromJson. Records are compared by writing
 * them again and comparing the texts. LogCapture counts warnings, which separates input that is
 * repaired with a report from input that is accepted silently. Damaged values inside a record fall
 * back one by one, while text whose top level is not an object is refused with an error.
 */
#include "game/data/GameSave.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/SaveJsonWriter.h"
#include "support/LogCapture.h"

namespace {

TEST(SaveJsonWriterTest, FloatsAreShortestRoundTripWithDecimalPoint) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers keep a ".0", and small or large values change to an exponent: 0.0001 is still
  // written plainly but 1e-05 is not. One third needs eight digits to read back as the same float.
  const Case cases[] = {
      {1.0f, "1.0"},       {0.5f, "0.5"},           {0.0f, "0.0"},
      {-0.0f, "-0.0"},     {0.1f, "0.1"},           {1.0f / 3, "0.33333334"},
      {0.0001f, "0.0001"}, {1e-05f, "1e-05"},       {1.5e-7f, "1.5e-07"},
      {255.0f, "255.0"},   {100000.0f, "100000.0"}, {1e20f, "1e+20"},
      {-0.75f, "-0.75"},
  };
  for (const Case& c : cases) {
    const std::string text = SaveJsonWriter::FloatText(c.value);
    EXPECT_EQ(text, c.text);
    // What is written must read back to the very same float, sign of zero included.
    const float back = nlohmann::json::parse(text).get<float>();
    EXPECT_EQ(back, c.value) << text;
    // Needed beside the comparison above, because -0.0 == 0.0 holds for floats.
    EXPECT_EQ(std::signbit(back), std::signbit(c.value)) << text;
  }
}

TEST(SaveJsonWriterTest, NonFiniteFloatsKeepTheFileReadable) {
  LogCapture log;
  // JSON has no notation for NaN or infinity, so both become 0.0, with one warning per value.
  EXPECT_EQ(SaveJsonWriter::FloatText(std::numeric_limits<float>::quiet_NaN()), "0.0");
  EXPECT_EQ(SaveJsonWriter::FloatText(-std::numeric_limits<float>::infinity()), "0.0");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(SaveJsonWriterTest, TextsAreEscapedAndUtf8IsKept) {
  LogCapture log;
  EXPECT_EQ(SaveJsonWriter::Quote("Tuấn Đạt"), "\"Tuấn Đạt\"");
  EXPECT_EQ(SaveJsonWriter::Quote("a\"b\\c/d\n\t\x01"), "\"a\\\"b\\\\c/d\\n\\t\\u0001\"");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  // Bytes that are not UTF-8 would make the store refuse the whole save.
  EXPECT_EQ(SaveJsonWriter::Quote("x\xff"
                                  "y\xc3"),
            "\"x\xEF\xBF\xBDy\xEF\xBF\xBD\"");
  // Two bytes were replaced by U+FFFD, yet the text is reported once.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(GameSaveTest, TextRoundTripsExactly) {
  GameSave save;
  save.user_name = "Người chơi \"1\"";
  save.listSkinOffer = std::vector<int>{22, 25};
  save.gameMode.push_back(GameMode_Save(0, "Raroza VI", 12, 3, 2));
  Weapon_Save weapon(0, "w0", 2);
  // The weapon was built with two colours, so index 1 is the last one. Entry 0 is left alone and
  // shows up as zeros in the text below.
  weapon.listColor[1] = Vector3(1.0f, 0.5f, 0.0f);
  save.listWeapon.push_back(weapon);
  save.listCharSkin.push_back(CharSkin_Save(0, "skin0"));
  const std::string text = save.ToJson();
  std::optional<GameSave> back = GameSave::FromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), text);
  // Pins the layout itself, which the comparison above cannot do: a key misspelt alike in writing
  // and reading would still round trip.
  EXPECT_NE(text.find("\"listColor\":[{\"x\":0.0,\"y\":0.0,\"z\":0.0},{\"x\":1.0,\"y\":0.5,\"z\":0.0}]"),
            std::string::npos);
}

TEST(GameSaveTest, ListsNotYetBuiltAreStoredAsNull) {
  const std::string text = GameSave().ToJson();
  for (const char* key : {"listSkinOffer", "gameMode", "listWeapon", "listCharSkin"}) {
    std::string needle = "\"";
    needle += key;
    needle += "\":null";
    EXPECT_NE(text.find(needle), std::string::npos) << key;
  }
  std::optional<GameSave> back = GameSave::FromJson(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), text);
}

TEST(GameSaveTest, ReadingIsByNameAndForgiving) {
  LogCapture log;
  // An older record: no idAbility_Cur_2 or unlockZombieCity yet, a key this
  // release does not know, keys out of order, and a few values of the wrong type.
  const std::string text =
      R"({"gold":120,"oldCounter":7,"user_name":"Lan","rank":"three",)"
      R"("updateProperty":[1,"x",3],"isSound":0,"exp":2.0,)"
      R"("gameMode":[{"id":0,"bestCore":5},7],)"
      R"("listWeapon":[{"keyID":"w1","isUnlock":true,"listColor":[{"x":1,"y":1e300},null]},"bad"],)"
      R"("listCharSkin":null,"listSkinOffer":null})";
  std::optional<GameSave> save = GameSave::FromJson(text);
  ASSERT_TRUE(save);
  EXPECT_EQ(save->gold, 120);
  EXPECT_EQ(save->user_name, "Lan");
  EXPECT_EQ(save->idAbility_Cur_2, 11);
  EXPECT_FALSE(save->unlockZombieCity);
  // A text where a number belongs leaves the field at its starting value.
  EXPECT_EQ(save->rank, 0);
  // The number 0 is not taken for false, so the starting value true stays.
  EXPECT_TRUE(save->isSound);
  // 2.0 is a whole number and is accepted for an integer without a warning.
  EXPECT_EQ(save->exp, 2);
  // The bad "x" leaves a 0 in its own slot, so 3 stays at index 2; the absent fourth entry is 0
  // too.
  EXPECT_EQ(save->updateProperty, (std::array<int, 4>{1, 0, 3, 0}));
  // The stray 7 still takes up its place as a mode with starting values, whereas the "bad" weapon
  // further down is dropped from its list.
  ASSERT_EQ(save->gameMode.size(), 2u);
  EXPECT_EQ(save->gameMode[0].bestCore, 5);
  EXPECT_EQ(save->gameMode[0].top, 9);  // missing: the mode's starting value
  EXPECT_EQ(save->gameMode[1].name, "Survival");
  ASSERT_EQ(save->listWeapon.size(), 1u);
  EXPECT_TRUE(save->listWeapon[0].isUnlock);
  ASSERT_EQ(save->listWeapon[0].listColor.size(), 2u);
  // 1e300 does not fit a float, so y falls back to 0, and z is absent.
  EXPECT_EQ(save->listWeapon[0].listColor[0], Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(save->listWeapon[0].listUnlock.empty());
  EXPECT_TRUE(save->listCharSkin.empty());
  EXPECT_FALSE(save->listSkinOffer);
  // rank, updateProperty[1], isSound, updateProperty's length, gameMode[1],
  // listColor[0].y, listColor[1], listWeapon[1].
  EXPECT_EQ(log.Count(LogLevel::Warning), 8);
  EXPECT_EQ(save->ToJson().find("oldCounter"), std::string::npos);
}

TEST(GameSaveTest, DeepNestingAnywhereIsReadWithoutRunningOutOfStack) {
  // A million levels: far past what a recursive walk or copy of the value survives.
  const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
  // The deep value sits under unknown keys at three levels, then in place of a number, then in
  // place of a list entry.
  const std::string texts[] = {
      R"({"gold":5,"junk":)" + deep + "}",
      R"({"gold":5,"gameMode":[{"bestCore":5,"junk":)" + deep + "}]}",
      R"({"gold":5,"listWeapon":[{"keyID":"w0","junk":)" + deep + "}]}",
      R"({"gold":5,"listWeapon":[{"listColor":[{"x":)" + deep + "}]}]}",
      R"({"gold":5,"listCharSkin":[)" + deep + "]}",
  };
  LogCapture log;
  for (const std::string& text : texts) {
    std::optional<GameSave> save = GameSave::FromJson(text);
    // Prints just the start of the text, which is over two million characters long.
    ASSERT_TRUE(save) << text.substr(0, 40);
    EXPECT_EQ(save->gold, 5);
  }
}

TEST(GameSaveTest, TextThatIsNoRecordIsRefused) {
  for (const char* text : {"", "{\"gold\":", "[1,2]", "null", "\"GameSave\""}) {
    // Declared inside the loop, so a message from an earlier text cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(GameSave::FromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace
