/*
 * Exercises the text field: focus, typing, limits, invalid input and the caret. The fixture builds
 * one field with a text label and a placeholder, and its listeners record each reported change and
 * each finished edit. Text reaches the field directly through Type, through the event system, or
 * as platform keyboard input that is handled when a frame runs. In all three ways the field must
 * have the focus first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"

namespace {

class UiInputField : public UiScene {
 protected:
  void SetUp() override {
    // The base set-up has to come first, since the canvas and widgets below are built in its
    // scene.
    UiScene::SetUp();
    Canvas& canvas = MakeCanvas();
    GameObject& go = Widget("InputName", canvas.transform(), {0, 200}, {600, 100}).gameObject();
    // Labels do not take raycasts by default, so this image gives a pointer press something to
    // land on.
    go.AddComponent<Image>();
    field = &go.AddComponent<InputField>();
    field->placeholder = "Your name";
    field->textLabel = &Widget("Text", go.transform(), {0, 0}, {600, 100}).gameObject().AddComponent<Label>();
    field->placeholderLabel =
        &Widget("Placeholder", go.transform(), {0, 0}, {600, 100}).gameObject().AddComponent<Label>();
    // Brings the labels up to date with the placeholder text set above, so it shows before the
    // first edit.
    field->Refresh();
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
  }

  // Points at a component owned by its game object; the fixture does not delete it.
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

TEST_F(UiInputField, APressFocusesItAndSubmitEndsTheEditOnce) {
  EXPECT_FALSE(field->Type("ignored"));  // not focused yet
  EXPECT_TRUE(field->placeholderLabel->enabled());
  EXPECT_EQ(field->placeholderLabel->text, "Your name");

  UiTest::Tap(Centre(*field));
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(events().focusedInputField(), field);
  events().TypeText("Zan");  // what the platform's text input calls
  EXPECT_TRUE(field->Type("doro"));
  EXPECT_EQ(field->text(), "Zandoro");
  EXPECT_EQ(field->textLabel->text, "Zandoro");
  EXPECT_FALSE(field->placeholderLabel->enabled());
  // One change per accepted call, carrying the whole text and not just the part that was added.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zan", "Zandoro"}));

  EXPECT_TRUE(field->Submit());
  EXPECT_FALSE(field->isFocused());
  // A second submit has no edit to end: it returns false and adds nothing to ended.
  EXPECT_FALSE(field->Submit());
  EXPECT_FALSE(field->Type("x"));
  EXPECT_EQ(ended, std::vector<std::string>{"Zandoro"});

  // A press anywhere else ends the edit as well.
  UiTest::Tap(Centre(*field));
  EXPECT_TRUE(field->isFocused());
  UiTest::Tap({100, 100});
  EXPECT_FALSE(field->isFocused());
  // The text survived the first submit, so the second edit ends with the same value.
  EXPECT_EQ(ended, (std::vector<std::string>{"Zandoro", "Zandoro"}));
}

TEST_F(UiInputField, EditsCountCharactersNotBytes) {
  field->characterLimit = 5;
  field->ActivateInputField();
  EXPECT_TRUE(field->Type("Đức\n\t"));  // control characters are dropped
  EXPECT_EQ(field->text(), "Đức");
  // 3 + 3 characters exceed the limit of 5, so the last one is dropped; the call still succeeds
  // because part of the input was taken.
  EXPECT_TRUE(field->Type("Anh"));
  EXPECT_EQ(field->text(), "ĐứcAn");  // cut at five characters
  EXPECT_FALSE(field->Type("h"));
  EXPECT_TRUE(field->Backspace());
  EXPECT_TRUE(field->Backspace());
  EXPECT_TRUE(field->Backspace());
  // "ĐứcAn" loses n, A and c. Đ and ứ take several bytes, so removing single bytes would leave
  // broken text.
  EXPECT_EQ(field->text(), "Đứ");  // a whole character each time
  field->SetText("toolongname");
  EXPECT_EQ(field->text(), "toolo");
}

TEST_F(UiInputField, TextThatIsNotUtf8IsRefusedAndTheOldTextKept) {
  field->ActivateInputField();
  field->Type("ok");
  std::vector<std::string> warnings;
  auto old = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  // In order: a byte UTF-8 never uses, a sequence cut short, an overlong form, a surrogate, and a
  // value above U+10FFFF. The valid "a" in the second must not be kept either.
  const char* bad[] = {"\xff", "a\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  for (const char* b : bad) EXPECT_FALSE(field->Type(b)) << b;
  field->SetText("\x80oops");
  Log::SetSink(old);
  EXPECT_EQ(field->text(), "ok");
  // Five refused Type calls and one refused SetText give one warning apiece.
  EXPECT_EQ(warnings.size(), 6u);
  EXPECT_NE(warnings.back().find("InputName"), std::string::npos);
}

TEST_F(UiInputField, HidingTheFieldDropsTheFocusWithoutAnEdit) {
  field->ActivateInputField();
  field->gameObject().SetActive(false);
  EXPECT_EQ(events().focusedInputField(), nullptr);
  // Being hidden is not a finished edit, so onEndEdit stays silent.
  EXPECT_TRUE(ended.empty());
  field->gameObject().SetActive(true);
  UiTest::Tap(Centre(*field));
  EXPECT_TRUE(field->isFocused());
}

}  // namespace

namespace {

TEST_F(UiInputField, TheKeyboardOfThePlatformTypesIntoTheFocusedField) {
  Frames(1);
  EXPECT_FALSE(platform->TextInputActive());
  platform->TypeText("lost");  // nothing has the focus
  Frames(1);
  platform->PressPointer(Centre(*field));
  // Press and release arrive within the same frame, and the field must still gain the focus.
  platform->ReleasePointer();
  Frames(1);
  ASSERT_TRUE(field->isFocused());
  // Text input may start a frame after the focus is gained, so one more frame runs before the
  // check.
  Frames(1);
  EXPECT_TRUE(platform->TextInputActive());
  platform->TypeText("Bé ");
  platform->TypeText("Na");
  platform->PressBackspace();
  Frames(1);
  // Input queued in one frame is applied in order: "Bé " and "Na" make "Bé Na", and the backspace
  // takes the a. The earlier "lost" was not kept for later.
  EXPECT_EQ(field->text(), "Bé N");
  platform->PressSubmit();
  Frames(1);
  EXPECT_EQ(ended, std::vector<std::string>{"Bé N"});
  EXPECT_FALSE(platform->TextInputActive());
}

}  // namespace

// With a caret the focused field blinks one after its text, and shows the
// bare text again once the edit ends.
TEST_F(UiInputField, CaretBlinksOnlyWhileFocused) {
  field->showCaret = true;
  field->SetText("Zoë");
  UiTest::Tap(Centre(*field));
  ASSERT_TRUE(field->isFocused());
  bool on = false, off = false;
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const std::string& shown = field->textLabel->text;
    // Four bytes, not three, because ë takes two in UTF-8.
    ASSERT_EQ(shown.substr(0, 4), "Zoë");
    on |= shown == "Zoë|";
    // In the dark half of the blink a space stands in for the caret.
    off |= shown == "Zoë ";
  }
  EXPECT_TRUE(on && off);
  EXPECT_EQ(field->text(), "Zoë") << "the caret is not part of the text";
  field->Submit();
  EXPECT_EQ(field->textLabel->text, "Zoë");
  EXPECT_EQ(ended, std::vector<std::string>{"Zoë"});
}
