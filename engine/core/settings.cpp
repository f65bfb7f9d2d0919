/*
 * Holds typed key/value settings in memory, loaded from a JSON file when the single instance is
 * first used and written back by Save. Setters and deletions mark the values dirty; Save does
 * nothing otherwise. Getters do not convert: a key stored under another type gives the fallback,
 * as a missing key does.
 */
#include "engine/core/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {

Settings& Settings::Instance() {
  static Settings settings;
  return settings;
}

Settings::Settings() {
  Reload();
}

std::filesystem::path Settings::FilePath() const {
  return WritableFolder() / "settings.json";
}

// Changes not yet saved are discarded. A file that cannot be read leaves the settings empty.
void Settings::Reload() {
  values_.clear();
  dirty_ = false;
  auto bytes = ReadFileBytes(FilePath());
  if (!bytes) return;
  // With exceptions off, a syntax error yields a discarded value that is not an object, so the
  // test below catches it along with valid JSON of another shape, such as an array.
  nlohmann::json doc = nlohmann::json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) {
    // Keep the unreadable bytes aside: the next Save replaces the file.
    auto aside = FilePath();
    aside += ".unreadable";
    try {
      WriteFileAtomic(aside, *bytes);
      Log("settings: {} is not readable; starting with empty settings (its bytes are kept in {})",
          FilePath().string(), aside.string());
    } catch (const std::exception& e) {
      Log("settings: {} is not readable; starting with empty settings ({})", FilePath().string(), e.what());
    }
    return;
  }
  // Booleans, nulls, arrays and nested objects match no branch and are left out. The number's
  // spelling picks the type: 3 becomes an int and 3.0 a float, and dump writes a whole float as
  // 3.0, so the type survives a save and reload.
  for (auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number_integer()) {
      values_[key] = value.get<int>();
    } else if (value.is_number_float()) {
      values_[key] = value.get<float>();
    }
  }
}

void Settings::Save() {
  if (!dirty_) return;
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&doc, &name = key](const auto& v) { doc[name] = v; }, value);
  }
  WriteFileAtomic(FilePath(), doc.dump(2) + "\n");
  // Reached only if the write did not throw; after a failure the values stay dirty and the next
  // Save tries again.
  dirty_ = false;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  }
  return std::string(fallback);
}

// A key holding the float 2.5 returns the fallback here, not 2.
int Settings::GetInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* i = std::get_if<int>(&it->second)) return *i;
  }
  return fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (auto* f = std::get_if<float>(&it->second)) return *f;
  }
  return fallback;
}

void Settings::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), Value(std::string(value)));
  // Set even when the new value equals the old one, so the next Save writes the file.
  dirty_ = true;
}

void Settings::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

void Settings::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), Value(value));
  dirty_ = true;
}

bool Settings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Settings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting an absent key leaves dirty_ alone and so causes no write.
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Settings::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

}  // namespace engine
