/*
 * Keeps a field's text and passes each change to the label first, then to the onChange listeners.
 * The validator and the length limit act on typed text alone; SetValue only sanitizes the UTF-8.
 */
#include "engine/ui/ui_input.h"

#include "engine/input/utf8.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_system.h"

namespace engine {

UIInput::Validator UIInput::DigitsOnly() {
  return [](char32_t c) { return c >= U'0' && c <= U'9'; };
}

void UIInput::SetValue(std::string value) {
  value = SanitizeUtf8(value);
  if (value == value_) return;
  value_ = std::move(value);
  Changed();
}

void UIInput::SetLabel(UILabel* label) {
  label_ = label;
  if (label != nullptr) label->SetText(value_);
}

bool UIInput::IsSelected() const {
  return UISystem::Instance().SelectedInput() == this;
}

void UIInput::Type(std::string_view text) {
  // Edits go to a copy, so one call reports at most one change, and a letter followed by a
  // backspace reports none.
  std::string value = value_;
  bool submit = false;
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\b') {
      PopBackUtf8(value);
    } else if (c == U'\n' || c == U'\r') {
      submit = true;
      // Whatever follows the line break is dropped.
      break;
    } else if (c < 0x20 || c == 0x7F) {
      continue;
    } else if (validator_ && !validator_(c)) {
      continue;
    } else if (maxLength_ == 0 || CountUtf8(value) < maxLength_) {
      AppendUtf8(value, c);
    }
  }
  if (value != value_) {
    value_ = std::move(value);
    Changed();
  }
  if (submit) Submit();
}

void UIInput::Submit() {
  // Deselecting comes first, so a listener that selects another field is not undone.
  if (IsSelected()) UISystem::Instance().Select(nullptr);
  const auto listeners = onSubmit;
  for (const auto& listener : listeners) {
    if (listener) listener(value_);
  }
}

void UIInput::OnUIClick() {
  UISystem::Instance().Select(this);
}

void UIInput::Changed() {
  if (UILabel* label = label_.Get()) label->SetText(value_);
  // A listener may alter onChange, which would invalidate a loop over the list itself.
  const auto listeners = onChange;
  for (const auto& listener : listeners) {
    if (listener) listener(value_);
  }
}

}  // namespace engine
