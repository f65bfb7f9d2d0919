/*
 * Checks that a default profile can feed the getters, by comparing it with tables that pair a key
 * with the form it is read in. CheckPlayerData loads the shipped text, CheckDefaultProfileText
 * parses it, and CheckProfileKeys walks the tables and gathers the problems in a list instead of
 * stopping at the first. Only when that list is empty does CheckPlayerData look up the selected
 * hero, the owned heroes and the selected level in the game's tables, because those lookups read
 * the values without testing them again. The key tables have to change together with the getters,
 * or the check tests a form the game does not read.
 */
#include "game/profile/profile_check.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/resources.h"
#include "game/data/cell.h"
#include "game/data/convert_tool.h"
#include "game/data/item_type.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"

namespace game {
namespace {

// The read conventions of the getters (see PlayerData's typed reads).
enum class Form {
  Int,          // a JSON integer
  Bool,         // a JSON true or false
  String,       // a JSON string
  IntList,      // a string of integers joined by "|"
  FloatList,    // a string of numbers joined by "|"
  ParsedInt,    // any value whose text is an integer
  ParsedLong,   // any value whose text is a 64-bit integer
  ParsedFloat,  // any value whose text is a number
  ParsedBool,   // any value whose text is True or False
  PayTypeName,  // a string naming a PayType member
};

// The key is a view that owns nothing. The tables below live until the program ends, so the text
// must too: string literals or the names of the enum tables.
struct KeyForm {
  std::string_view key;
  Form form;
};

// Describes exactly one level of nesting: a member has a Form, and no Form stands for a
// dictionary.
struct RecordForm {
  std::string_view key;
  std::vector<KeyForm> members;
};

// Built on the first call and then shared. A new top-level key read by a getter needs an entry
// here, under the stored key and in the form of its read: GetLastSmashRecoverLT uses
// ReadParsedLong on "SmashRecoverTick", so that is the pair listed. Keys of a profile that are not
// listed are not reported.
const std::vector<KeyForm>& TopLevelKeys() {
  static const std::vector<KeyForm> keys = {
      {"SelectedModel", Form::Int},
      {"ModelState", Form::IntList},
      {"SelectedLevel", Form::Int},
      {"CurrentChallengeLevel", Form::Int},
      {"LevelStarState", Form::IntList},
      {"LevelMissionState", Form::String},
      {"LevelCount", Form::IntList},
      {"EachLevelFailCount", Form::IntList},
      {"GameMode", Form::String},
      {"ForeverDoubleCoin", Form::ParsedInt},
      {"IsNewPlayer", Form::Bool},
      {"IsUIGuideEnd", Form::Bool},
      {"SoundState", Form::ParsedBool},
      {"MusicState", Form::ParsedBool},
      {"SoundVolume", Form::ParsedFloat},
      {"MusicVolume", Form::ParsedFloat},
      {"StrengthRecoverLT", Form::ParsedLong},
      {"SignInTimes", Form::Int},
      {"LastSignInDate", Form::String},
      {"FreeRebornTimes", Form::Int},
      {"LastSmashDate", Form::String},
      {"SmashRecoverTick", Form::ParsedLong},
      {"UseSmashTime", Form::ParsedInt},
      {"LastTurnplateDate", Form::String},
      {"TurnplateRecoverTick", Form::ParsedLong},
      {"UseTurnplateTime", Form::ParsedInt},
      {"HuaFeiAmount", Form::ParsedFloat},
      {"HistoricHuaFeiAmount", Form::ParsedFloat},
      {"PhoneNumber", Form::String},
      {"ChannelType", Form::String},
      {"HuiKuiBigGiftState", Form::IntList},
      {"HuiKuiMiniGiftState", Form::Bool},
      {"ValkBrotherState", Form::Bool},
      {"OneKeyToFullLevelState", Form::Bool},
      {"YizeGiftGetedState", Form::IntList},
      {"PassGameGiftGetedState", Form::IntList},
      {"IsShowedMonthCardGift", Form::ParsedBool},
      {"MonthCardGiftState", Form::Bool},
      {"MonthCardGiftAutoRenewState", Form::Bool},
      {"MonthCardGiftRewardsState", Form::Bool},
      {"BuyMonthCardDate", Form::Int},
  };
  return keys;
}

// Gives all names of an enum table the same form, so a name added to the table becomes a required
// member without a change here. The result holds views of the names, so the table passed in must
// outlive it.
template <typename E, std::size_t N>
std::vector<KeyForm> MembersNamed(const EnumNames<E, N>& names, Form form) {
  std::vector<KeyForm> members;
  for (std::string_view name : names.names) members.push_back({name, form});
  return members;
}

// Records whose members are enum names are generated from the enum tables; the others are spelled
// out and must be kept in step with their getters by hand.
const std::vector<RecordForm>& Records() {
  static const std::vector<RecordForm> records = {
      {"Item", MembersNamed(kItemTypeNames, Form::Int)},
      {"UIGuide", MembersNamed(kUIGuideTypeNames, Form::Bool)},
      {"Achievement",
       {{"Ids", Form::IntList},
        {"CurrentNum", Form::FloatList},
        {"State", Form::IntList},
        {"AlreadyIsGet", Form::IntList}}},
      {"DailyMission",
       {{"CurNum", Form::IntList},
        {"State", Form::IntList},
        {"DateTime", Form::String},
        {"CurMissionId", Form::IntList}}},
      {"LuckyNumbersActivity",
       {{"NumberOneState", Form::Bool},
        {"NumberSixState", Form::Bool},
        {"NumberEightState", Form::Bool},
        {"NumberOneSixEightState", Form::Bool}}},
      {"GamePlayingActivity",
       {{"Stage", Form::Int},
        {"Achievie", Form::Bool},
        {"AllAchievie", Form::Bool},
        {"Init", Form::Bool},
        {"Score", Form::Int}}},
      {"ClearanceRedPaper",
       {{"IsInit", Form::Bool},
        {"Ids", Form::IntList},
        {"State", Form::IntList},
        {"AlreadyIsGet", Form::IntList}}},
      {"CommonGift", {{"GiftType", Form::PayTypeName}, {"IsBuy", Form::Bool}}},
  };
  return records;
}

// "an integer", "a string", ...
std::string KindWithArticle(ProfileValue::Kind kind) {
  const std::string_view name = ProfileKindName(kind);
  // Only the integer kind gets "an". A new kind whose name starts with a vowel would have to be
  // added to this test.
  return fmt::format("{} {}", kind == ProfileValue::Kind::Int ? "an" : "a", name);
}

// Demands the exact kind and converts nothing: the string "5" under an Int key gives "holds a
// string, not an integer". Returns nullopt when the kind fits, as do the other helpers that look
// for a problem.
std::optional<std::string> KindProblem(const ProfileValue& value, ProfileValue::Kind kind) {
  if (value.kind() == kind) return std::nullopt;
  return fmt::format("holds {}, not {}", KindWithArticle(value.kind()), KindWithArticle(kind));
}

// Runs the list conversion only to see whether it throws; the converted list is discarded. Only a
// ParseError becomes a problem, and other exceptions pass through to the caller.
template <typename T>
std::optional<std::string> ListProblem(const ProfileValue& value, std::string_view what) {
  // The kind is tested first so that AsString is called only on a string.
  if (auto problem = KindProblem(value, ProfileValue::Kind::String)) return problem;
  try {
    ConvertTool::StringToAnyTypeArray<T>(std::string_view(value.AsString()), '|');
    return std::nullopt;
  } catch (const engine::ParseError&) {
    return fmt::format("holds \"{}\", which is not a list of {} separated by \"|\"", value.AsString(), what);
  }
}

// The looser counterpart of KindProblem: what counts is the value's text, not its kind, so a
// number 5 and a string "5" can both pass as an integer. parse is any callable whose result tests
// true when the text is readable.
template <typename Parse>
std::optional<std::string> TextProblem(const ProfileValue& value, Parse parse, std::string_view what) {
  // Dictionaries, lists and null are turned away before ToText, so the message names their kind
  // instead of quoting text.
  if (value.IsDictionary() || value.IsList() || value.IsNull()) {
    return fmt::format("holds {}, which has no text to read {} from", KindWithArticle(value.kind()), what);
  }
  const std::string text = value.ToText();
  if (parse(text)) return std::nullopt;
  return fmt::format("holds \"{}\", which is not {}", text, what);
}

// Picks the test that matches how the getter reads the key. The strict forms go to KindProblem,
// the joined lists to ListProblem and the parsed forms to TextProblem.
std::optional<std::string> FormProblem(const ProfileValue& value, Form form) {
  switch (form) {
    case Form::Int:
      return KindProblem(value, ProfileValue::Kind::Int);
    case Form::Bool:
      return KindProblem(value, ProfileValue::Kind::Bool);
    case Form::String:
      return KindProblem(value, ProfileValue::Kind::String);
    case Form::IntList:
      return ListProblem<int>(value, "integers");
    case Form::FloatList:
      return ListProblem<float>(value, "numbers");
    case Form::ParsedInt:
      return TextProblem(value, cell::ParseInt, "an integer");
    case Form::ParsedLong:
      return TextProblem(value, ParseProfileLong, "a 64-bit integer");
    case Form::ParsedFloat:
      return TextProblem(value, cell::ParseFloat, "a number");
    case Form::ParsedBool:
      return TextProblem(value, cell::ParseBool, "True or False");
    case Form::PayTypeName:
      if (auto problem = KindProblem(value, ProfileValue::Kind::String)) return problem;
      if (ParsePayType(value.AsString())) return std::nullopt;
      return fmt::format("holds \"{}\", which is not a PayType member name", value.AsString());
  }
  // Reached only by a Form that has no case above. It would count as correct here, so a new Form
  // needs its own case.
  return std::nullopt;
}

// Appends to problems and goes on after a bad key, so one run shows them all. The prefix builds
// the reported name: "Item" and "Coin" give "Item/Coin", while an empty prefix leaves the key as
// it is.
void CheckMembers(const ProfileDictionary& dictionary, const std::vector<KeyForm>& keys,
                  std::string_view prefix, std::vector<ProfileProblem>& problems) {
  for (const KeyForm& key : keys) {
    const std::string name = prefix.empty() ? std::string(key.key) : fmt::format("{}/{}", prefix, key.key);
    const auto found = dictionary.find(key.key);
    // A key that is present but null counts as missing, so FormProblem is not handed a null from
    // here.
    if (found == dictionary.end() || found->second.IsNull()) {
      problems.push_back({name, "is missing"});
    } else if (auto problem = FormProblem(found->second, key.form)) {
      problems.push_back({name, std::move(*problem)});
    }
  }
}

}  // namespace

std::vector<ProfileProblem> CheckProfileKeys(const ProfileDictionary& profile) {
  std::vector<ProfileProblem> problems;
  CheckMembers(profile, TopLevelKeys(), "", problems);
  for (const RecordForm& record : Records()) {
    const auto found = profile.find(record.key);
    if (found == profile.end() || found->second.IsNull()) {
      problems.push_back({std::string(record.key), "is missing"});
    } else if (!found->second.IsDictionary()) {
      // The dereference relies on this branch: the value is known not to be a dictionary, so
      // KindProblem returns a message and not nullopt.
      problems.push_back(
          {std::string(record.key), *KindProblem(found->second, ProfileValue::Kind::Dictionary)});
    } else {
      CheckMembers(found->second.AsDictionary(), record.members, record.key, problems);
    }
  }
  return problems;
}

std::vector<ProfileProblem> CheckDefaultProfileText(std::string_view text) {
  std::string error;
  const auto profile = ParseProfileJson(text, &error);
  // Text that does not parse gives this single problem with an empty key, since there are no keys
  // to look at.
  if (!profile) return {{"", "is not a JSON object the game can read: " + error}};
  return CheckProfileKeys(*profile);
}

void CheckPlayerData(TableChecker& checker) {
  const std::string file(kDefaultProfileResource);
  const auto text = engine::LoadTextAsset(kDefaultProfileResource);
  if (!text) {
    checker.Report(file, 0, "", "does not ship: the game makes every first profile from it");
    return;
  }
  const auto problems = CheckDefaultProfileText(*text);
  for (const ProfileProblem& problem : problems) checker.ReportKey(file, problem.key, problem.message);
  // This return guards the code below: past it, SelectedModel and SelectedLevel are known to be
  // integers and ModelState a readable list, so at(), AsInt() and the list conversion need no
  // tests of their own.
  if (!problems.empty()) return;

  // Parsed a second time because the check above returns only its problems, not the dictionary.
  // The same text has just parsed, so the throw for malformed defaults is not expected here.
  const ProfileDictionary profile = ParseDefaultProfile(*text);
  // Looks the id up by its text in the named table; LineOf giving 0 means there is no such row.
  // When Load returns null the test is skipped, so no id is reported against a table that did not
  // load.
  const auto checkRow = [&](std::string_view key, int id, std::string_view table, std::string_view what) {
    const IData* rows = checker.Load(table);
    if (rows && rows->Text().LineOf(fmt::format("{}", id)) == 0) {
      checker.ReportKey(file, std::string(key),
                        fmt::format("{} is not {} (no row of that id in {})", id, what, rows->GetFileName()));
    }
  };
  checkRow("SelectedModel", profile.at("SelectedModel").AsInt(), "ModelData", "a hero model id");
  // value_or returns the vector by value, and the loop keeps it alive while it runs. A list
  // without a value becomes an empty one and adds no reports.
  for (int id :
       ConvertTool::StringToAnyTypeArray<int>(std::string_view(profile.at("ModelState").AsString()), '|')
           .value_or(std::vector<int>{})) {
    checkRow("ModelState", id, "ModelData", "a hero model id");
  }
  const int level = profile.at("SelectedLevel").AsInt();
  checkRow("SelectedLevel", level, "LevelData", "a level");
  // The level needs a row in both tables, and the two calls report separately, so a level found in
  // only one of them still gives a problem.
  checkRow("SelectedLevel", level, "GameLevelData", "a level with a race set-up");
}

}  // namespace game
