#include "game/profile/player_data.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/data/cell.h"
#include "game/data/convert_tool.h"
#include "game/data/file_tool.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"

namespace game {
namespace {

std::string KeyPath(std::string_view key, std::string_view second) {
  return second.empty() ? fmt::format("\"{}\"", key) : fmt::format("\"{}\" / \"{}\"", key, second);
}

[[noreturn]] void MissingKey(std::string_view key, std::string_view second = {}) {
  throw engine::ResourceError(
      fmt::format("PlayerData: {} is in neither the saved nor the default profile", KeyPath(key, second)));
}

const ProfileValue& Expect(const ProfileValue& value, ProfileValue::Kind kind, std::string_view key,
                           std::string_view second = {}) {
  if (value.kind() != kind) {
    throw engine::CastError(fmt::format("PlayerData: {} holds a {}, not a {}", KeyPath(key, second),
                                        ProfileKindName(value.kind()), ProfileKindName(kind)));
  }
  return value;
}

[[noreturn]] void NotParsable(std::string_view key, std::string_view text, std::string_view expected) {
  throw engine::ParseError(
      fmt::format("PlayerData: \"{}\" holds \"{}\", which is not {}", key, text, expected));
}

PlayerData::IntList ParseStoredIntList(const std::string& text, std::string_view key) {
  try {
    return ConvertTool::StringToAnyTypeArray<int>(std::string_view(text), '|');
  } catch (const engine::ParseError& e) {
    throw engine::ParseError(fmt::format("PlayerData: \"{}\" holds \"{}\": {}", key, text, e.what()));
  }
}

// A null list is stored as "", which reads back as null.
std::string JoinIntList(const PlayerData::IntList& list) {
  return ConvertTool::AnyTypeArrayToString(list, "|").value_or(std::string());
}

}  // namespace

PlayerData::PlayerData() {
  InitData(kPlayerDataFileName);
}

void PlayerData::InitData(std::string_view fileName) {
  DataFileName = std::string(fileName);
  const std::string defaultText = DefaultProfileText();
  if (!FileTool::IsFileExists(DataFileName)) {
    ResetToDefaults(defaultText);
    return;
  }

  const auto line = FileTool::ReadFile(DataFileName, true);
  ProfileLoad load =
      LoadProfileLine(line ? std::optional<std::string_view>(*line) : std::nullopt, defaultText);
  miniOriginalFileJsonData = std::move(load.defaults);
  if (load.saved) {
    miniJsonData = std::move(*load.saved);
    return;
  }

  // A profile that does not load may still be the player's progress under
  // another key or a damaged copy worth rescuing: it is kept, never destroyed.
  // The player hears of it, not only the log.
  const std::string path = SaveFolderPath(DataFileName).string();
  try {
    const auto kept = KeepCopyBeside(DataFileName, "damaged");
    engine::Notice(
        "The saved profile {} cannot be used ({}); it is kept as {} and the game starts from the default "
        "profile",
        path, load.why, kept.string());
  } catch (const engine::EngineError& e) {
    engine::Notice(
        "The saved profile {} cannot be used ({}) and cannot be kept ({}); the game starts from the default "
        "profile and leaves the file as it is until the next save",
        path, load.why, e.what());
    miniJsonData = miniOriginalFileJsonData;
    return;
  }
  ResetToDefaults(defaultText);
}

void PlayerData::ResetToDefaults(const std::string& defaultText) {
  miniJsonData = ParseDefaultProfile(defaultText);
  miniOriginalFileJsonData = miniJsonData;
  try {
    FileTool::createORwriteFile(DataFileName, EncryptProfileText(defaultText));
  } catch (const engine::EngineError& e) {
    // The game goes on with the defaults in memory; the next save writes them.
    engine::Log("PlayerData: cannot write the default profile: {}", e.what());
  }
}

void PlayerData::SaveData() {
  FileTool::createORwriteFile(DataFileName, EncryptProfileText(WriteProfileJson(miniJsonData)));
}

// ---- Generic access ----

const ProfileValue& PlayerData::Lookup(std::string_view keyName) {
  if (auto live = miniJsonData.find(keyName); live != miniJsonData.end() && !live->second.IsNull())
    return live->second;
  const auto original = miniOriginalFileJsonData.find(keyName);
  if (original == miniOriginalFileJsonData.end()) MissingKey(keyName);
  return miniJsonData.insert_or_assign(std::string(keyName), original->second).first->second;
}

ProfileDictionary& PlayerData::LiveDictionary(std::string_view keyName) {
  Expect(Lookup(keyName), ProfileValue::Kind::Dictionary, keyName);
  return miniJsonData.find(keyName)->second.AsDictionary();
}

const ProfileValue& PlayerData::Lookup(std::string_view keyName, std::string_view secondKeyName) {
  ProfileDictionary& nested = LiveDictionary(keyName);
  if (auto live = nested.find(secondKeyName); live != nested.end() && !live->second.IsNull())
    return live->second;
  const auto original = miniOriginalFileJsonData.find(keyName);
  if (original == miniOriginalFileJsonData.end() || !original->second.IsDictionary()) {
    MissingKey(keyName, secondKeyName);
  }
  const ProfileDictionary& defaults = original->second.AsDictionary();
  const auto value = defaults.find(secondKeyName);
  if (value == defaults.end()) MissingKey(keyName, secondKeyName);
  return nested.insert_or_assign(std::string(secondKeyName), value->second).first->second;
}

ProfileValue PlayerData::GetProperty(std::string_view keyName) {
  return Lookup(keyName);
}

ProfileValue PlayerData::GetProperty(std::string_view keyName, std::string_view secondKeyName) {
  return Lookup(keyName, secondKeyName);
}

void PlayerData::SetProperty(std::string_view keyName, ProfileValue value) {
  miniJsonData.insert_or_assign(std::string(keyName), std::move(value));
}

void PlayerData::SetProperty(std::string_view keyName, std::string_view secondKeyName, ProfileValue value) {
  LiveDictionary(keyName).insert_or_assign(std::string(secondKeyName), std::move(value));
}

// ---- Typed reads ----

int PlayerData::ReadInt(std::string_view key) {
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
  return ParseStoredIntList(ReadString(key, second), second);
}

void PlayerData::WriteIntList(std::string_view key, const IntList& list) {
  SetProperty(key, JoinIntList(list));
}

void PlayerData::WriteIntList(std::string_view key, std::string_view second, const IntList& list) {
  SetProperty(key, second, JoinIntList(list));
}

}  // namespace game
