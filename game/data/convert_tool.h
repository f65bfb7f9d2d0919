// Conversions between cell or profile text and arrays of numbers or strings.
// A null array is std::nullopt; it is what an empty text reads as, and what
// writes back as a null text.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/cell.h"

namespace game {

class ConvertTool {
 public:
  // nullopt for an empty text; otherwise every piece between separators
  // converted to T (int, float or std::string). Throws engine::ParseError
  // naming the piece when one is not a T.
  template <typename T>
  static std::optional<std::vector<T>> StringToAnyTypeArray(std::string_view str, char split) {
    if (str.empty()) return std::nullopt;
    std::vector<T> values;
    for (std::string_view piece : cell::Split(str, split)) values.push_back(Convert<T>(piece));
    return values;
  }
  template <typename T, typename Text>
  requires std::same_as<Text, std::optional<std::string>>
  static std::optional<std::vector<T>> StringToAnyTypeArray(const Text& str, char split) {
    if (!str) return std::nullopt;
    return StringToAnyTypeArray<T>(std::string_view(*str), split);
  }

  // The growable-list form; the same rules.
  template <typename T>
  static std::optional<std::vector<T>> StringToAnyTypeList(std::string_view str, char split) {
    return StringToAnyTypeArray<T>(str, split);
  }
  template <typename T, typename Text>
  requires std::same_as<Text, std::optional<std::string>>
  static std::optional<std::vector<T>> StringToAnyTypeList(const Text& str, char split) {
    return StringToAnyTypeArray<T>(str, split);
  }

  // The elements' text forms joined by split; nullopt for a null array, "" for
  // an empty one.
  template <typename T>
  static std::optional<std::string> AnyTypeArrayToString(const std::optional<std::vector<T>>& array,
                                                         std::string_view split) {
    if (!array) return std::nullopt;
    return fmt::format("{}", fmt::join(*array, split));
  }
  template <typename T>
  static std::string AnyTypeArrayToString(const std::vector<T>& array, std::string_view split) {
    return fmt::format("{}", fmt::join(array, split));
  }

  template <typename T>
  static std::optional<std::string> AnyTypeListToString(const std::optional<std::vector<T>>& list,
                                                        std::string_view split) {
    return AnyTypeArrayToString(list, split);
  }
  template <typename T>
  static std::string AnyTypeListToString(const std::vector<T>& list, std::string_view split) {
    return AnyTypeArrayToString(list, split);
  }

  // A new array: the input (or nothing, for a null one) plus newItem.
  template <typename T>
  static std::vector<T> AnyTypeArrayAddItem(const std::optional<std::vector<T>>& array, T newItem) {
    std::vector<T> result = array.value_or(std::vector<T>{});
    result.push_back(std::move(newItem));
    return result;
  }

 private:
  template <typename T>
  static T Convert(std::string_view piece) {
    if constexpr (std::is_same_v<T, std::string>) {
      return std::string(piece);
    } else if constexpr (std::is_same_v<T, int>) {
      if (auto value = cell::ParseInt(piece)) return *value;
      throw engine::ParseError(fmt::format("\"{}\" is not an integer", piece));
    } else {
      static_assert(std::is_same_v<T, float>, "ConvertTool converts to int, float or std::string");
      if (auto value = cell::ParseFloat(piece)) return *value;
      throw engine::ParseError(fmt::format("\"{}\" is not a number", piece));
    }
  }
};

}  // namespace game
