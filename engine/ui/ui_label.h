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

 private:
  std::string text_;
  int fontSize_ = 24;
};

}  // namespace engine
