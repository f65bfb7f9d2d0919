#include "game/profile/json_store.h"

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "game/data/des_code.h"
#include "game/data/file_tool.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_json.h"

namespace game {

std::string JsonStore::KeyPath(std::string_view key, std::string_view second) {
  return second.empty() ? fmt::format("\"{}\"", key) : fmt::format("\"{}\" / \"{}\"", key, second);
}

void JsonStore::MissingKey(std::string_view key, std::string_view second) const {
  throw engine::ResourceError(
      fmt::format("{}: {} is in neither the saved nor the default {}", owner_, KeyPath(key, second), what_));
}

void JsonStore::Load(std::string_view fileName, const std::string& defaultText) {
  fileName_ = std::string(fileName);
  if (!FileTool::IsFileExists(fileName_)) {
    ResetToDefaults(defaultText);
    return;
  }

  const auto line = FileTool::ReadFile(fileName_, true);
  ProfileLoad load =
      LoadProfileLine(line ? std::optional<std::string_view>(*line) : std::nullopt, defaultText, Kind());
  miniOriginalFileJsonData = std::move(load.defaults);
  if (load.saved) {
    miniJsonData = std::move(*load.saved);
    return;
  }

  // A file that does not load may still be the player's progress under
  // another key or a damaged copy worth rescuing: it is kept, never destroyed.
  // The player hears of it, not only the log.
  const std::string path = SaveFolderPath(fileName_).string();
  try {
    const auto kept = KeepCopyBeside(fileName_, "damaged");
    engine::Notice(
        "The saved {} {} cannot be used ({}); it is kept as {} and the game starts from the default {}",
        what_, path, load.why, kept.string(), what_);
  } catch (const engine::EngineError& e) {
    engine::Notice(
        "The saved {} {} cannot be used ({}) and cannot be kept ({}); the game starts from the default {} "
        "and "
        "leaves the file as it is until the next save",
        what_, path, load.why, e.what(), what_);
    miniJsonData = miniOriginalFileJsonData;
    return;
  }
  ResetToDefaults(defaultText);
}

void JsonStore::ResetToDefaults(const std::string& defaultText) {
  miniJsonData = ParseDefaultProfile(defaultText, Kind());
  miniOriginalFileJsonData = miniJsonData;
  try {
    // The defaults as Save writes them: until the store changes, a save then
    // finds the file holding its bytes already and leaves it as it is.
    Save();
  } catch (const engine::EngineError& e) {
    // The game goes on with the defaults in memory; the next save writes them.
    engine::Log("{}: cannot write the default {}: {}", owner_, what_, e.what());
  }
}

void JsonStore::Save() const {
  std::string json = WriteProfileJson(miniJsonData);
  // A store that has not changed since its last save, under the same
  // password and vector, is written as the same line again without
  // encrypting it a second time.
  std::string password = DesCode::PassWord();
  const DesCode::Block keys = DesCode::Keys();
  if (saved_.line.empty() || json != saved_.json || password != saved_.password || keys != saved_.keys) {
    saved_.line = EncryptProfileText(json, Kind());
    saved_.json = std::move(json);
    saved_.password = std::move(password);
    saved_.keys = keys;
  }
  FileTool::createORwriteFile(fileName_, saved_.line);
}

const ProfileValue& JsonStore::Lookup(std::string_view keyName) {
  if (auto live = miniJsonData.find(keyName); live != miniJsonData.end() && !live->second.IsNull())
    return live->second;
  const auto original = miniOriginalFileJsonData.find(keyName);
  if (original == miniOriginalFileJsonData.end()) MissingKey(keyName);
  return miniJsonData.insert_or_assign(std::string(keyName), original->second).first->second;
}

ProfileDictionary& JsonStore::LiveDictionary(std::string_view keyName) {
  const ProfileValue& value = Lookup(keyName);
  if (!value.IsDictionary()) {
    throw engine::CastError(fmt::format("{}: {} holds a {}, not a {}", owner_, KeyPath(keyName),
                                        ProfileKindName(value.kind()),
                                        ProfileKindName(ProfileValue::Kind::Dictionary)));
  }
  return miniJsonData.find(keyName)->second.AsDictionary();
}

const ProfileValue& JsonStore::Lookup(std::string_view keyName, std::string_view secondKeyName) {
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

void JsonStore::Set(std::string_view keyName, ProfileValue value) {
  miniJsonData.insert_or_assign(std::string(keyName), std::move(value));
}

void JsonStore::Set(std::string_view keyName, std::string_view secondKeyName, ProfileValue value) {
  LiveDictionary(keyName).insert_or_assign(std::string(secondKeyName), std::move(value));
}

}  // namespace game
