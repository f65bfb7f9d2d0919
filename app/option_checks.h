// Checks for the values of the command line's options. CLI11's own reading
// takes "010" for octal and "0x10" for hex, wraps "-1" into an unsigned option,
// saturates numbers past an integer's range and converts a float past its
// range without a defined result; these checks take plain decimal text within
// a stated range only, and say "must be ..." otherwise (CLI11 puts the option's
// name in front: "--seed: must be a whole number from 0 to ...").
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/host/local_ad_provider.h"

namespace app {

// `text` as a decimal whole number of type T: an optional '-' and digits,
// nothing else; nullopt when it is not one or does not fit T.
template <std::integral T>
std::optional<T> ParseWholeNumber(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A whole number from min to max. The message says "must be " + `what`;
// without one, "must be a whole number from <min> to <max>". CLI11 is handed
// the number in plain decimal form (leading zeros dropped).
template <std::integral T>
CLI::Validator WholeNumber(T min, T max, std::string what = {}) {
  if (what.empty()) what = fmt::format("a whole number from {} to {}", min, max);
  return CLI::Validator(
      [min, max, what](std::string& text) -> std::string {
        const std::optional<T> value = ParseWholeNumber<T>(text);
        if (!value || *value < min || *value > max) return "must be " + what;
        text = std::to_string(*value);
        return {};
      },
      "");
}

// A decimal number above 0 and at most `max` (no hex, no inf or nan), e.g.
// PositiveNumber(1000000, "seconds"): "must be a number of seconds above 0 and
// at most 1000000".
CLI::Validator PositiveNumber(std::int64_t max, std::string_view unit = {});

// Text that is not empty: "must name " + `what`.
CLI::Validator NotEmpty(std::string what);

// One --ads value, NAME=WORDS, for one of the game's ad networks or all of
// them; throws engine::ParseError saying what is wrong.
engine::LocalAdBehaviourText CheckedAdBehaviour(std::string_view text);

}  // namespace app
