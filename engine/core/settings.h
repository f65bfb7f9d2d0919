// The key/value settings store: string, int and float values with defaults,
// persisted as a small JSON file in the writable folder (settings_file.h says
// how). Saved on request and at shutdown (the frame loop calls Save when it
// stops); the file is written only when a value changed, and values the store
// does not read are written back as they were.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/settings_file.h"

namespace engine {

class Settings {
 public:
  // The process-wide store, loaded from <writable folder>/settings.json on first use.
  static Settings& Instance();

  // A value of another kind, or one kept unread, gives the fallback.
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  // Setting a key to the value it holds changes nothing. A key must be UTF-8
  // text (EngineError otherwise); a string value may be any bytes. A float that
  // is not finite has no JSON form: it is logged and the key keeps its value.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  // Whether the key holds anything, a value kept unread included.
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store atomically if anything changed; throws IoError on failure.
  void Save();
  // Drops the in-memory values and reads the file again (used after the writable
  // folder changes, and by tests to simulate a restart). An unreadable file is
  // copied to settings.json.unreadable before the store starts empty.
  void Reload();

  std::filesystem::path FilePath() const;

 private:
  Settings();
  void Set(std::string_view key, SettingsValue::Content content);
  template <typename T>
  const T* Find(std::string_view key) const;

  SettingsValues values_;
  bool dirty_ = false;
};

}  // namespace engine
