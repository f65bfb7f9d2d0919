#include "engine/core/settings.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/text_bytes.h"

namespace engine {
namespace {

// Floats compare by their bits, so that 0 and -0 (written differently) differ.
bool SameContent(const SettingsValue::Content& a, const SettingsValue::Content& b) {
  const auto* x = std::get_if<float>(&a);
  const auto* y = std::get_if<float>(&b);
  if (x && y) return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(*y);
  return a == b;
}

}  // namespace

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

void Settings::Reload() {
  values_.clear();
  dirty_ = false;
  auto bytes = ReadFileBytes(FilePath());
  if (!bytes) return;
  if (auto values = ParseSettingsFile(*bytes)) {
    values_ = std::move(*values);
    return;
  }
  // Keep the unreadable bytes aside: the next Save replaces the file.
  auto aside = FilePath();
  aside += ".unreadable";
  try {
    WriteFileAtomic(aside, *bytes);
    Log("settings: {} is not readable; starting with empty settings (its bytes are kept in {})",
        PathForDisplay(FilePath()), PathForDisplay(aside));
  } catch (const std::exception& e) {
    Log("settings: {} is not readable; starting with empty settings ({})", PathForDisplay(FilePath()),
        e.what());
  }
}

void Settings::Save() {
  if (!dirty_) return;
  WriteFileAtomic(FilePath(), WriteSettingsFile(values_));
  dirty_ = false;
}

template <typename T>
const T* Settings::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second.content);
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) const {
  const auto* value = Find<int>(key);
  return value ? *value : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  const auto* value = Find<float>(key);
  return value ? *value : fallback;
}

void Settings::Set(std::string_view key, SettingsValue::Content content) {
  if (!IsValidUtf8(key)) {
    throw EngineError(fmt::format("settings: the key {} is not UTF-8 text", QuoteForDisplay(key)));
  }
  auto it = values_.find(key);
  if (it != values_.end() && SameContent(it->second.content, content)) return;
  values_.insert_or_assign(std::string(key), SettingsValue{std::move(content), {}});
  dirty_ = true;
}

void Settings::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Settings::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void Settings::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    Log("settings: {} cannot hold {} (not a finite number); it keeps its value", QuoteForDisplay(key), value);
    return;
  }
  Set(key, value);
}

bool Settings::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Settings::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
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
