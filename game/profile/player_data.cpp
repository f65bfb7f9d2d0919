/*
 * Serves as the base layer of the player profile: it loads and saves the store and gives the other
 * PlayerData methods their typed access to it. A read goes through Lookup to the store, then
 * either has its kind checked by Expect or is parsed from its text. A write goes through
 * SetProperty into the profile in memory and reaches the disk through SaveData. Integer lists
 * travel as one string joined with "|", so ReadIntList and WriteIntList must keep using the same
 * separator.
 */
#include "game/profile/player_data.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "game/data/cell.h"
#include "game/data/convert_tool.h"
#include "game/profile/profile_file.h"

namespace game {
namespace {

// Hands back the same reference it was given, so a matching value passes through uncopied. There
// is no conversion between kinds: asking for Int where the profile holds the string "5" throws
// CastError. The message gives the key path, which takes in the second key when there is one.
const ProfileValue& Expect(const ProfileValue& value, ProfileValue::Kind kind, std::string_view key,
                           std::string_view second = {}) {
  if (value.kind() != kind) {
    throw engine::CastError(fmt::format("PlayerData: {} holds a {}, not a {}",
                                        JsonStore::KeyPath(key, second), ProfileKindName(value.kind()),
                                        ProfileKindName(kind)));
  }
  return value;
}

// Being noreturn, it lets the ReadParsed methods end on this call without a return statement after
// it.
[[noreturn]] void NotParsable(std::string_view key, std::string_view text, std::string_view expected) {
  throw engine::ParseError(
      fmt::format("PlayerData: \"{}\" holds \"{}\", which is not {}", key, text, expected));
}

PlayerData::IntList ParseStoredIntList(const std::string& text, std::string_view key) {
  try {
    return ConvertTool::StringToAnyTypeArray<int>(std::string_view(text), '|');
  } catch (const engine::ParseError& e) {
    // Rethrown with the key and the whole stored text, because the converter is handed only the
    // text and cannot tell which entry it came from.
    throw engine::ParseError(fmt::format("PlayerData: \"{}\" holds \"{}\": {}", key, text, e.what()));
  }
}

// A null list is stored as "", which reads back as null.
std::string JoinIntList(const PlayerData::IntList& list) {
  return ConvertTool::AnyTypeArrayToString(list, "|").value_or(std::string());
}

}  // namespace

// The store member is built by its initializer before this body runs, so loading here is possible.
// An exception from the load leaves the constructor, and no instance comes to exist.
PlayerData::PlayerData() {
  InitData(kPlayerDataFileName);
}

void PlayerData::InitData(std::string_view fileName) {
  DataFileName = std::string(fileName);
  store.Load(DataFileName, DefaultProfileText());
}

void PlayerData::SaveData() {
  store.Save();
}

// ---- Generic access ----

const ProfileValue& PlayerData::Lookup(std::string_view keyName) {
  return store.Lookup(keyName);
}

ProfileDictionary& PlayerData::LiveDictionary(std::string_view keyName) {
  return store.LiveDictionary(keyName);
}

const ProfileValue& PlayerData::Lookup(std::string_view keyName, std::string_view secondKeyName) {
  return store.Lookup(keyName, secondKeyName);
}

ProfileValue PlayerData::GetProperty(std::string_view keyName) {
  return Lookup(keyName);
}

ProfileValue PlayerData::GetProperty(std::string_view keyName, std::string_view secondKeyName) {
  return Lookup(keyName, secondKeyName);
}

void PlayerData::SetProperty(std::string_view keyName, ProfileValue value) {
  store.Set(keyName, std::move(value));
}

void PlayerData::SetProperty(std::string_view keyName, std::string_view secondKeyName, ProfileValue value) {
  store.Set(keyName, secondKeyName, std::move(value));
}

// ---- Typed reads ----

int PlayerData::ReadInt(std::string_view key) {
  // The kind is checked before AsInt is called, and the other direct reads keep the same order.
  return Expect(Lookup(key), ProfileValue::Kind::Int, key).AsInt();
}

int PlayerData::ReadInt(std::string_view key, std::string_view second) {
  return Expect(Lookup(key, second), ProfileValue::Kind::Int, key, second).AsInt();
}

bool PlayerData::ReadBool(std::string_view key) {
  return Expect(Lookup(key), ProfileValue::Kind::Bool, key).AsBool();
}

bool PlayerData::ReadBool(std::string_view key, std::string_view second) {
  return Expect(Lookup(key, second), ProfileValue::Kind::Bool, key, second).AsBool();
}

std::string PlayerData::ReadString(std::string_view key) {
  return Expect(Lookup(key), ProfileValue::Kind::String, key).AsString();
}

std::string PlayerData::ReadString(std::string_view key, std::string_view second) {
  return Expect(Lookup(key, second), ProfileValue::Kind::String, key, second).AsString();
}

// Accepts a value of another kind as long as its text parses, where ReadInt insists on the Int
// kind. A string "12" gives 12, while "abc" ends in ParseError.
int PlayerData::ReadParsedInt(std::string_view key) {
  const std::string text = Lookup(key).ToText();
  if (auto value = cell::ParseInt(text)) return *value;
  NotParsable(key, text, "an integer");
}

std::int64_t PlayerData::ReadParsedLong(std::string_view key) {
  const std::string text = Lookup(key).ToText();
  if (auto value = ParseProfileLong(text)) return *value;
  NotParsable(key, text, "a 64-bit integer");
}

float PlayerData::ReadParsedFloat(std::string_view key) {
  const std::string text = Lookup(key).ToText();
  if (auto value = cell::ParseFloat(text)) return *value;
  NotParsable(key, text, "a number");
}

bool PlayerData::ReadParsedBool(std::string_view key) {
  const std::string text = Lookup(key).ToText();
  if (auto value = cell::ParseBool(text)) return *value;
  NotParsable(key, text, "True or False");
}

PlayerData::IntList PlayerData::ReadIntList(std::string_view key) {
  return ParseStoredIntList(ReadString(key), key);
}

PlayerData::IntList PlayerData::ReadIntList(std::string_view key, std::string_view second) {
  // Only the inner key is passed on for the error text, so a bad list under "DailyMission" /
  // "State" is reported as "State".
  return ParseStoredIntList(ReadString(key, second), second);
}

void PlayerData::WriteIntList(std::string_view key, const IntList& list) {
  // Lists are stored as strings, {1, 0, 3} as "1|0|3", which is the kind ReadString demands when
  // ReadIntList fetches them again.
  SetProperty(key, JoinIntList(list));
}

void PlayerData::WriteIntList(std::string_view key, std::string_view second, const IntList& list) {
  SetProperty(key, second, JoinIntList(list));
}

}  // namespace game
