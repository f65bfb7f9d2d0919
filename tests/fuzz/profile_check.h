// The check both profile targets make on a profile they loaded: it is written
// the way SaveData writes it, and what was written must read back with every
// key, and keep its text from the first round trip on.
#pragma once

#include <string_view>

#include "game/profile/profile_value.h"

namespace fuzz {

// The saved JSON of dictionary, read back and written again: fails when it does
// not read, loses a top-level key, or changes on a second round trip.
void CheckProfileRoundTrip(const game::ProfileDictionary& dictionary);

// A line of the profile file written for dictionary must decode with this
// install's key, holding every top-level key.
void CheckProfileLineRoundTrip(const game::ProfileDictionary& dictionary, std::string_view line);

}  // namespace fuzz
