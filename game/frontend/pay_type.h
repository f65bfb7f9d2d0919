// The purchase kinds of the gift screens; the common gift remembers the one it
// offers by the member's name. None says that no purchase is chosen.
#pragma once

#include <optional>
#include <string_view>

#include "game/data/enum_names.h"

namespace game {

enum class PayType : int {
  None = 0,
};

inline constexpr EnumNames<PayType, 1> kPayTypeNames{0, {"None"}};

constexpr std::string_view PayTypeName(PayType type) {
  return kPayTypeNames.NameOf(type);
}

constexpr std::optional<PayType> ParsePayType(std::string_view name) {
  return kPayTypeNames.Parse(name);
}

}  // namespace game
