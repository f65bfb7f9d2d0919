// The key/value settings store: string, int and float values with defaults,
// persisted as a small JSON file in the writable folder. Saved on request and at
// shutdown (the frame loop calls Save when it stops).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Settings {
 public:
  // The process-wide store, loaded from <writable folder>/settings.json on first use.
  static Settings& Instance();

  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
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
  using Value = std::variant<std::string, int, float>;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
