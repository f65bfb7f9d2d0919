/*
 * Runs the profile checker over the default profile text, over edited copies of it and over text
 * that is no profile. Describe turns the returned problems into one string with a line per
 * problem, so a single comparison settles their number, order and wording, and an empty string
 * means no complaint. The edited copies start from Defaults() in the shared fixture and go to
 * CheckProfileKeys as dictionaries. Raw text goes to CheckDefaultProfileText, which has to parse
 * it first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/profile/profile_check.h"
#include "tests/game/profile/profile_test_support.h"

namespace {

using game::ProfileDictionary;
using game::ProfileList;
using game::ProfileProblem;
using game::ProfileValue;
using profile_test::ProfileTest;

std::string Describe(const std::vector<ProfileProblem>& problems) {
  std::string text;
  for (const auto& problem : problems) text += problem.key + ": " + problem.message + "\n";
  return text;
}

using ProfileCheck = ProfileTest;

TEST_F(ProfileCheck, TheShippedDefaultsHoldEveryKeyInItsForm) {
  EXPECT_EQ(Describe(game::CheckDefaultProfileText(game::DefaultProfileText())), "");
}

TEST_F(ProfileCheck, EachMissingKeyOrWrongFormIsNamed) {
  // The change is held as a std::function so that plain lambdas and those capturing the nested
  // helper fit the same table.
  struct Case {
    const char* name;
    std::function<void(ProfileDictionary&)> change;
    std::string problems;  // every problem, one per line
  };
  // The spelled-out return type matters: a deduced one would drop the reference, and the edit
  // would land in a copy instead of the profile under test.
  const auto nested = [](ProfileDictionary& profile, const char* key) -> ProfileDictionary& {
    return profile.at(key).AsDictionary();
  };
  // A null counts as missing, and a record that is gone or no dictionary gives one line, with none
  // for the keys inside it. Keys within a record are reported by path, such as Item/Coin.
  const Case cases[] = {
      {"a key missing", [](auto& p) { p.erase("SelectedModel"); }, "SelectedModel: is missing\n"},
      {"a key null", [](auto& p) { p["SelectedLevel"] = ProfileValue::Null(); },
       "SelectedLevel: is missing\n"},
      {"an integer as text", [](auto& p) { p["SelectedModel"] = ProfileValue("101"); },
       "SelectedModel: holds a string, not an integer\n"},
      {"a float for an integer", [](auto& p) { p["SignInTimes"] = ProfileValue(1.5f); },
       "SignInTimes: holds a float, not an integer\n"},
      {"a boolean as text", [](auto& p) { p["IsNewPlayer"] = ProfileValue("true"); },
       "IsNewPlayer: holds a string, not a boolean\n"},
      {"a whole record missing", [](auto& p) { p.erase("Item"); }, "Item: is missing\n"},
      {"a record that is no dictionary", [](auto& p) { p["UIGuide"] = ProfileValue(1); },
       "UIGuide: holds an integer, not a dictionary\n"},
      {"an item missing", [&](auto& p) { nested(p, "Item").erase("Coin"); }, "Item/Coin: is missing\n"},
      {"a tutorial step of another kind",
       [&](auto& p) { nested(p, "UIGuide")["LeftRoleGuide"] = ProfileValue(1); },
       "UIGuide/LeftRoleGuide: holds an integer, not a boolean\n"},
      {"a broken integer list", [](auto& p) { p["ModelState"] = ProfileValue("101|x"); },
       "ModelState: holds \"101|x\", which is not a list of integers separated by \"|\"\n"},
      {"a list stored as a JSON array", [](auto& p) { p["LevelStarState"] = ProfileValue(ProfileList{}); },
       "LevelStarState: holds a list, not a string\n"},
      {"a broken float list",
       [&](auto& p) { nested(p, "Achievement")["CurrentNum"] = ProfileValue("0.5|y"); },
       "Achievement/CurrentNum: holds \"0.5|y\", which is not a list of numbers separated by \"|\"\n"},
      {"a parsed number that is no number", [](auto& p) { p["SoundVolume"] = ProfileValue("loud"); },
       "SoundVolume: holds \"loud\", which is not a number\n"},
      {"a parsed long with no text",
       [](auto& p) { p["StrengthRecoverLT"] = ProfileValue(ProfileDictionary{}); },
       "StrengthRecoverLT: holds a dictionary, which has no text to read a 64-bit integer from\n"},
      {"an unknown gift kind", [&](auto& p) { nested(p, "CommonGift")["GiftType"] = ProfileValue("Gold"); },
       "CommonGift/GiftType: holds \"Gold\", which is not a PayType member name\n"},
      {"two problems",
       [](auto& p) {
         // PhoneNumber is changed first but reported second, so the order of the report does not
         // follow the order of the edits.
         p.erase("PhoneNumber");
         p["MusicState"] = ProfileValue(2);
       },
       "MusicState: holds \"2\", which is not True or False\nPhoneNumber: is missing\n"},
  };
  for (const auto& c : cases) {
    // A new copy for each case keeps an erased key from showing up in the next case's problems.
    ProfileDictionary profile = Defaults();
    c.change(profile);
    EXPECT_EQ(Describe(game::CheckProfileKeys(profile)), c.problems) << c.name;
  }
}

TEST_F(ProfileCheck, ParsedFormsTakeAnyValueWhoseTextReads) {
  ProfileDictionary profile = Defaults();
  // These keys are judged by whether the value's text can be read, not by its kind: the integer 1
  // passes as a volume, lower-case "false" as a switch, and " 1" despite its leading space.
  profile["SoundVolume"] = ProfileValue(1);
  profile["MusicState"] = ProfileValue("false");
  profile["StrengthRecoverLT"] = ProfileValue(12);
  profile["ForeverDoubleCoin"] = ProfileValue(" 1");
  profile["UnknownSwitch"] = ProfileValue(ProfileList{ProfileValue::Null()});
  EXPECT_EQ(Describe(game::CheckProfileKeys(profile)), "");
}

TEST_F(ProfileCheck, TextThatIsNoProfileIsOneProblem) {
  // An array at the top, an object cut short and 100 levels of nesting, which is over the limit of
  // 64.
  for (const std::string& text :
       {std::string("[1]"), std::string("{\"a\":"), profile_test::NestedJson(100)}) {
    const auto problems = game::CheckDefaultProfileText(text);
    // Stops here on a wrong count, because problems[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(problems.size(), 1u) << text.substr(0, 20);
    EXPECT_EQ(problems[0].key, "");
    EXPECT_TRUE(problems[0].message.starts_with("is not a JSON object the game can read: "))
        << problems[0].message;
  }
}

}  // namespace
