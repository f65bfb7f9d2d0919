// The profile's JSON text: read with nlohmann-json under the profile's number
// rules, written by our own small writer so that integers and floats keep the
// forms the game reads back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/profile/profile_value.h"

namespace game {

// Objects and arrays may nest this deep, the top object counting as 1. The game
// writes 2 levels; a deeper text is refused rather than read into a structure
// that every copy, comparison and save would have to walk.
inline constexpr int kMaxProfileNesting = 64;

// Number rules: an integer literal is a 32-bit integer (0 when it does not fit);
// a literal with "." or an exponent is a 32-bit float, read from its text (0 when
// out of range). Arrays and nulls are kept as lists and nulls. nullopt when the
// text is not JSON, not an object, or nests deeper than kMaxProfileNesting;
// *error then says why.
std::optional<ProfileDictionary> ParseProfileJson(std::string_view text, std::string* error = nullptr);

// Compact JSON without white space, keys in sorted order. Floats are written as
// the shortest text that reads back (1.0 becomes 1); strings are escaped per
// JSON, with bytes that are not UTF-8 replaced so the text always encrypts.
// The writer keeps its own stack, so no depth of nesting can exhaust the call stack.
std::string WriteProfileJson(const ProfileDictionary& dictionary);

// The same JSON laid out with the given indent, for people reading it.
std::string WriteProfileJsonIndented(const ProfileDictionary& dictionary, int indent = 2);

}  // namespace game
