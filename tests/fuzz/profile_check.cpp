/*
 * Writes a profile out, reads it back and stops the run through Fail or Check when something is
 * lost. One check works on JSON text in memory, the other on a line of the saved file. Both
 * compare key names through CheckKeysKept.
 */
#include "tests/fuzz/profile_check.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzz {
namespace {

// Goes one way and by name: a changed value or an extra key in after passes.
void CheckKeysKept(const game::ProfileDictionary& before, const game::ProfileDictionary& after) {
  for (const auto& entry : before) {
    Check(after.contains(entry.first), fmt::format("the key \"{:.100}\" is lost by a save", entry.first));
  }
}

game::ProfileDictionary ReadBack(const std::string& json, std::string_view what) {
  std::string error;
  std::optional<game::ProfileDictionary> read = game::ParseProfileJson(json, &error);
  if (!read) Fail(fmt::format("{} does not read back ({}): {:.200}", what, error, json));
  // Fail does not return, so read holds a value here.
  return std::move(*read);
}

}  // namespace

void CheckProfileRoundTrip(const game::ProfileDictionary& dictionary) {
  const std::string first = game::WriteProfileJson(dictionary);
  const game::ProfileDictionary once = ReadBack(first, "the written profile");
  CheckKeysKept(dictionary, once);
  const std::string second = game::WriteProfileJson(once);
  const std::string third = game::WriteProfileJson(ReadBack(second, "the profile written twice"));
  // The first text is left out of the comparison, because one read may still change how a value is
  // written; after that the text must stand still.
  Check(second == third,
        fmt::format("the profile changes at every save: {:.200} then {:.200}", second, third));
}

void CheckProfileLineRoundTrip(const game::ProfileDictionary& dictionary, std::string_view line) {
  std::string why;
  const std::optional<game::ProfileDictionary> decoded = game::DecodeProfileLine(line, &why);
  if (!decoded) Fail(fmt::format("the saved profile does not load back: {}", why));
  CheckKeysKept(dictionary, *decoded);
}

}  // namespace fuzz
