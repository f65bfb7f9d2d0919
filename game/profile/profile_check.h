// The keys of the profile that the game reads, each in the form its getter
// reads it, and the check that a default profile holds every one of them so:
// the designer's table check runs it on "Data/PlayerData", and `profile reset`
// runs it before it writes the defaults as the player's profile.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_checker.h"
#include "game/profile/profile_value.h"

namespace game {

// One problem of a default profile: the key ("Item/Coin" one level down, ""
// for the text as a whole) and what is wrong with it.
struct ProfileProblem {
  std::string key;
  std::string message;
};

// Every key and nested member the getters read, each in its form; a nested
// record that is missing or no dictionary is one problem, not one per member.
std::vector<ProfileProblem> CheckProfileKeys(const ProfileDictionary& profile);

// The default profile's text: a JSON object under the profile's rules that
// passes CheckProfileKeys.
std::vector<ProfileProblem> CheckDefaultProfileText(std::string_view text);

// The table check of "Data/PlayerData": it ships, passes CheckDefaultProfileText,
// and its selected hero and level are rows of the hero and level tables.
void CheckPlayerData(TableChecker& checker);

}  // namespace game
