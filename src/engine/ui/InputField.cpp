/*
 * Holds the text of an entry field and mirrors it into its labels. Setters, typing and backspace
 * all go through Store, which checks, limits and announces a change. Focus is not kept here but in
 * the EventSystem, so at most one field has it; typing needs it, while SetText does not.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

std::string InputField::Limited(std::string text) const {
  if (characterLimit > 0) text.resize(Utf8::PrefixBytes(text, static_cast<size_t>(characterLimit)));
  return text;
}

// Returns true only when the text really changed. Labels are refreshed before listeners run, so a
// callback sees them up to date.
bool InputField::Store(std::string utf8, bool notify) {
  if (!Utf8::IsValid(utf8)) {
    Log::Warning("InputField '" + gameObject().name + "': the text is not valid UTF-8; kept the old text");
    return false;
  }
  utf8 = Limited(std::move(utf8));
  if (utf8 == text_) return false;
  text_ = std::move(utf8);
  Refresh();
  if (notify) onValueChanged.Invoke(text_);
  return true;
}

void InputField::SetText(std::string utf8) { Store(std::move(utf8), true); }

void InputField::SetTextWithoutNotify(std::string utf8) { Store(std::move(utf8), false); }

bool InputField::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(transform());
}

bool InputField::isFocused() const {
  EventSystem* events = EventSystem::Current();
  return events && events->focusedInputField() == this;
}

void InputField::ActivateInputField() {
  if (!IsInteractable() || isFocused()) return;
  EventSystem& events = Engine::Current().Module<EventSystem>();
  if (InputField* other = events.focusedInputField()) other->DeactivateInputField();
  events.SetFocus(this);
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Focus is dropped first, so Refresh leaves out the caret and a listener calling this again
  // returns at once.
  EventSystem::Current()->SetFocus(nullptr);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnDisable() {
  // Hidden with the screen: the focus goes quietly, there is no edit to end.
  if (isFocused()) EventSystem::Current()->SetFocus(nullptr);
  caretShown_ = false;
}

void InputField::Update() {
  if (!showCaret) return;
  // On for half of each second, off for the other half; gone once the edit ends.
  const bool on = isFocused() && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
  if (on == caretShown_ && isFocused()) return;
  caretShown_ = on;
  Refresh();
}

bool InputField::Type(std::string_view utf8) {
  if (!isFocused()) return false;
  if (!Utf8::IsValid(utf8)) {
    Log::Warning("InputField '" + gameObject().name + "': typed text is not valid UTF-8; ignored");
    return false;
  }
  std::string typed;
  for (char c : utf8) {
    auto u = static_cast<unsigned char>(c);
    // Drops control characters such as tab and newline. Bytes of multi-byte characters are 0x80 or
    // above, so those stay whole.
    if (u >= 0x20 && u != 0x7F) typed.push_back(c);
  }
  return Store(text_ + typed, true);
}

bool InputField::Backspace() {
  if (!isFocused() || text_.empty()) return false;
  return Store(text_.substr(0, Utf8::LastCodePointStart(text_)), true);
}

bool InputField::Submit() {
  if (!isFocused()) return false;
  DeactivateInputField();
  return true;
}

void InputField::Refresh() {
  // The hidden caret leaves a space in its place: "ab|" alternates with "ab ".
  if (Label* label = textLabel.get())
    label->text = showCaret && isFocused() ? text_ + (caretShown_ ? "|" : " ") : text_;
  if (Label* label = placeholderLabel.get()) {
    label->text = placeholder;
    label->SetEnabled(text_.empty());
  }
}
