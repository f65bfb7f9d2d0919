// UILabel: a line (or lines) of text in the UI font, with a colour and a size.
#pragma once

#include <string>

#include "engine/ui/ui_widget.h"

namespace engine {

class UILabel : public UIWidget {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  int FontSize() const { return fontSize_; }
  // At least 1.
  void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  // A counter font draws this letter as the slash between two numbers
  // ("2I3" reads 2/3); '\0' (the default) draws every letter as itself.
  char SeparatorLetter() const { return separatorLetter_; }
  void SetSeparatorLetter(char letter) { separatorLetter_ = letter; }
  // The text as the font draws it.
  std::string DrawnText() const {
    std::string drawn = text_;
    if (separatorLetter_ != '\0') {
      for (char& c : drawn) c = c == separatorLetter_ ? '/' : c;
    }
    return drawn;
  }

 private:
  std::string text_;
  int fontSize_ = 24;
  char separatorLetter_ = '\0';
};

}  // namespace engine
