// A JSON dictionary kept in one encrypted file under the writable folder and
// completed key by key from the shipped defaults it started from. The profile
// keeps its store in one; every other store built like the profile does too.
// The file holds one line: DesCode.EncryptDES of the store as compact JSON
// (at first start, the shipped defaults).
#pragma once

#include <string>
#include <string_view>

#include "game/data/des_code.h"
#include "game/profile/profile_file.h"
#include "game/profile/profile_value.h"

namespace game {

class JsonStore {
 public:
  // owner names the store in errors ("PlayerData"); what names it to the
  // player ("profile") in every message about its file; defaultResource is
  // the shipped resource of its defaults ("Data/PlayerData").
  JsonStore(std::string owner, std::string what, std::string defaultResource)
      : owner_(std::move(owner)), what_(std::move(what)), defaultResource_(std::move(defaultResource)) {}

  // Loads fileName under FileTool::RootPath(), or starts from defaultText and
  // writes it to the file at once. A file that cannot be used is kept as
  // "<fileName>.damaged-<n>" first, and the player is told on stderr as well as
  // in the log. engine::ResourceError when defaultText is not a JSON object.
  void Load(std::string_view fileName, const std::string& defaultText);
  // Writes the store atomically. Throws (engine::IoError, engine::EngineError)
  // when it cannot; the file on disk and the store in memory both stay valid.
  void Save() const;

  // The value under keyName; a key the store lacks, or holds null under, is
  // copied in from the defaults first. engine::ResourceError when neither has it.
  const ProfileValue& Lookup(std::string_view keyName);
  // The same one level down, inside the dictionary under keyName.
  const ProfileValue& Lookup(std::string_view keyName, std::string_view secondKeyName);
  // The dictionary under keyName (engine::CastError when the value there is none).
  ProfileDictionary& LiveDictionary(std::string_view keyName);
  void Set(std::string_view keyName, ProfileValue value);
  void Set(std::string_view keyName, std::string_view secondKeyName, ProfileValue value);

  // "\"key\"" or "\"key\" / \"second\"", for messages.
  static std::string KeyPath(std::string_view key, std::string_view second = {});
  const std::string& Owner() const { return owner_; }
  StoreKind Kind() const { return {what_, defaultResource_}; }

  const std::string& FileName() const { return fileName_; }
  const ProfileDictionary& Live() const { return miniJsonData; }
  const ProfileDictionary& Defaults() const { return miniOriginalFileJsonData; }

 private:
  [[noreturn]] void MissingKey(std::string_view key, std::string_view second = {}) const;
  void ResetToDefaults(const std::string& defaultText);

  std::string owner_;
  std::string what_;
  std::string defaultResource_;
  std::string fileName_;
  ProfileDictionary miniJsonData;
  ProfileDictionary miniOriginalFileJsonData;
  // The last save: the compact JSON, what it was encrypted under and the
  // line it wrote.
  struct SavedLine {
    std::string json;
    std::string password;
    DesCode::Block keys{};
    std::string line;
  };
  mutable SavedLine saved_;
};

}  // namespace game
