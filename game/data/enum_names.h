// Name <-> value lookup for the enumerations that tables and files write by
// member name. Every such enumeration has consecutive values, so a table of
// names starting at the first value is all it needs.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

template <typename E, std::size_t N>
struct EnumNames {
  int first = 0;
  std::array<std::string_view, N> names{};

  // The member name as declared; "" for a value that is not a member.
  constexpr std::string_view NameOf(E value) const {
    const int index = static_cast<int>(value) - first;
    if (index < 0 || index >= static_cast<int>(N)) return {};
    return names[static_cast<std::size_t>(index)];
  }

  // The member of exactly that name (case-sensitive).
  constexpr std::optional<E> Parse(std::string_view name) const {
    for (std::size_t i = 0; i < N; ++i) {
      if (names[i] == name) return static_cast<E>(first + static_cast<int>(i));
    }
    return std::nullopt;
  }

  constexpr bool IsMember(int value) const { return value >= first && value < first + static_cast<int>(N); }
};

}  // namespace game
