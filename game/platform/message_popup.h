// MessagePopup: the generic message box of the platform: a kind ("fail"), a
// title and a text over everything else, with an OK button that closes it.
// Each one opened leaves the log line "pop-up <kind>: <title>: <text>".
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

class MessagePopup : public engine::Component {
 public:
  static constexpr std::string_view kObjectName = "MessagePopup";
  static constexpr int kDepth = 1100;

  // Opens one on a persistent object of its own, on the "UI" layer, with a UI
  // camera of its own so that its button takes presses ("MessagePopup/OkBtn").
  static MessagePopup* Show(std::string_view type, std::string_view title, std::string_view text);

  std::string type;
  std::string title;
  std::string text;

  void OkOnClick();
};

}  // namespace game
