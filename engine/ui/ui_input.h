// UIInput: a single-line text field. Pressing it selects it; while selected it
// takes the text typed each frame: characters the validator accepts are added
// up to the maximum length (in characters), '\b' deletes the last one, and
// Return ('\n' or '\r') submits and deselects. Other control characters are
// ignored. SetValue puts text in as it is (the game's own text is trusted).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_event_receiver.h"

namespace engine {

class UILabel;

class UIInput : public UIEventReceiver {
 public:
  using Validator = std::function<bool(char32_t character)>;

  // The digits 0 to 9 only: phone numbers and codes.
  static Validator DigitsOnly();

  std::vector<std::function<void(const std::string& value)>> onChange;
  std::vector<std::function<void(const std::string& value)>> onSubmit;

  const std::string& Value() const { return value_; }
  void SetValue(std::string value);
  // 0 means no limit.
  std::size_t MaxLength() const { return maxLength_; }
  void SetMaxLength(std::size_t characters) { maxLength_ = characters; }
  // Null accepts every printable character.
  void SetValidator(Validator validator) { validator_ = std::move(validator); }
  // The label that shows the text.
  void SetLabel(UILabel* label);

  bool IsSelected() const;
  // Typed text as the selected field receives it (UTF-8).
  void Type(std::string_view text);
  void Submit();

 protected:
  void OnUIClick() override;

 private:
  void Changed();

  std::string value_;
  std::size_t maxLength_ = 0;
  Validator validator_;
  Ref<UILabel> label_;
};

}  // namespace engine
