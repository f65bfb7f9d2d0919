// The file of the settings store: one JSON object, a member per key. The store
// reads strings, whole numbers that fit an int and numbers that fit a float;
// every other value (booleans, arrays, objects, null, numbers out of range) it
// keeps as it found it. A string that is not UTF-8 (a path is bytes) is written
// as {"bytes": "..."} with "\\" for a backslash and "\xHH" for each byte that
// is not part of UTF-8 text.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct SettingsValue {
  // What the typed getters read; std::monostate for a value the store keeps
  // without reading it.
  using Content = std::variant<std::monostate, std::string, int, float>;
  Content content;
  // The value's JSON text as the file held it, written back unchanged; empty
  // for a value set since the file was read.
  std::string fileText;
};

using SettingsValues = std::map<std::string, SettingsValue, std::less<>>;

// The settings in the bytes of a settings file; nullopt when the bytes are not
// a JSON object. Numbers out of range are logged and kept unread.
std::optional<SettingsValues> ParseSettingsFile(std::string_view bytes);

// The file text for these settings; unchanged values keep their file text.
// Keys must be UTF-8 (the store refuses others).
std::string WriteSettingsFile(const SettingsValues& values);

}  // namespace engine
