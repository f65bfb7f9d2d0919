// The profile's JSON text: read with nlohmann-json under the profile's number
// rules, written by our own small writer so that integers and floats keep the
// forms the game reads back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/profile/profile_value.h"

namespace game {

// Number rules: an integer literal is a 32-bit integer (0 when it does not fit);
// a literal with "." or an exponent is a 32-bit float, read from its text (0 when
// out of range). null members and arrays, which the profile never holds, are
// left out, so the default profile fills their keys in. nullopt when the text is
// not JSON or not an object; *error then says why.
std::optional<ProfileDictionary> ParseProfileJson(std::string_view text, std::string* error = nullptr);

// Compact JSON without white space, keys in sorted order. Floats are written as
// the shortest text that reads back (1.0 becomes 1); strings are escaped per
// JSON, with bytes that are not UTF-8 replaced so the text always encrypts.
std::string WriteProfileJson(const ProfileDictionary& dictionary);

// The same JSON laid out with the given indent, for people reading it.
std::string WriteProfileJsonIndented(const ProfileDictionary& dictionary, int indent = 2);

}  // namespace game
