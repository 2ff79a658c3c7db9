#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiEvent.h"

// A one-line text box. A press focuses it (the platform then brings up text
// entry); typed text arrives through Type, Backspace and Submit, which the
// platform backend and tests call (the EventSystem passes text on to the
// focused field). Submit, or a press anywhere else, ends the edit and runs
// onEndEdit with the text.
//
// The text is UTF-8 and characterLimit counts characters (code points), not
// bytes. When textLabel / placeholderLabel are set the field keeps them
// showing its text, and the placeholder while the text is empty.
class InputField : public Component {
 public:
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit
  // While focused, textLabel shows a blinking caret after the text.
  bool showCaret = false;
  bool interactable = true;
  Ref<Label> textLabel;
  Ref<Label> placeholderLabel;

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to the limit. Text that is not UTF-8 is refused with a warning.
  void SetText(std::string utf8);
  void SetTextWithoutNotify(std::string utf8);

  bool IsInteractable() const;
  bool isFocused() const;
  // Takes the focus (another field loses it and ends its edit).
  void ActivateInputField();
  // Ends the edit: drops the focus and runs onEndEdit.
  void DeactivateInputField();

  // Edits of the focused field; each returns whether the text changed.
  // Control characters are dropped, and text past the limit is cut.
  bool Type(std::string_view utf8);
  bool Backspace();
  // Ends the edit; false when the field was not focused.
  bool Submit();

  // Brings the labels in line with the text and placeholder.
  void Refresh();

  void OnEnable() override { Refresh(); }
  void Update() override;
  void OnDisable() override;

 private:
  bool Store(std::string utf8, bool notify);
  std::string Limited(std::string text) const;

  std::string text_;
  bool caretShown_ = false;
};
