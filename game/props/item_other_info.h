// The free parameter text of a laid-out road item: two integers joined by "&".
// A prop box takes them as its id and its propId, a fixed prop the first as
// its id; empty text sets nothing.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ItemOtherInfo {
 public:
  // The two integers; nullopt when the text is not two integers and "&".
  static std::optional<std::pair<int, int>> Parse(std::string_view otherInfo);
  // Applies the text to the item on object; a malformed text is logged and
  // sets nothing.
  static void SetOtherInfoOfTrans(engine::GameObject& object, std::string_view otherInfo);
};

}  // namespace game
