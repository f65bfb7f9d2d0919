// The settings store loading arbitrary bytes as its file: Reload either takes
// the file's values or starts empty with the bytes kept aside. Whatever it
// took is saved and read again: a saved store must load back with the same
// keys.
#include <cstddef>
#include <cstdint>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/files.h"
#include "engine/core/settings.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// "\x01" on its own: a hex escape runs on over the hex digits after it.
constexpr std::string_view kProbeKey =
    "\x01"
    "fuzz-probe";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEnvironment();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ClearScratchFolder();
  engine::Settings& settings = engine::Settings::Instance();
  const auto file = settings.FilePath();
  engine::WriteFileAtomic(file, fuzz::AsText(data, size));
  settings.Reload();

  // Every kind of value read under whatever the file holds.
  const nlohmann::json doc = nlohmann::json::parse(fuzz::AsText(data, size), nullptr, false);
  if (doc.is_object()) {
    for (const auto& item : doc.items()) {
      settings.GetString(item.key());
      settings.GetInt(item.key());
      settings.GetFloat(item.key());
    }
  }

  // The store reads every JSON object: where the JSON library takes the text
  // as one (it stops at a NUL byte, which the store does not), so must the store.
  const std::string_view text = fuzz::AsText(data, size);
  const auto parsed = engine::ParseSettingsFile(text);
  if (doc.is_object() && text.find('\0') == std::string_view::npos) {
    fuzz::Check(parsed.has_value(), "a JSON object that the settings store does not read");
  }

  // Save (a change makes it write) and load again: nothing may be lost.
  settings.SetInt(kProbeKey, 1);
  settings.Save();
  const auto saved = engine::ReadFileBytes(file);
  fuzz::Check(saved.has_value(), "the saved settings file cannot be read");
  // Judged by the store's own reader: a number such as 1e99999 is JSON that
  // the store keeps as it found it, while the JSON library refuses it.
  const auto reloaded = engine::ParseSettingsFile(*saved);
  fuzz::Check(reloaded.has_value(), fmt::format("the saved settings are not a JSON object: {:.200}", *saved));
  settings.Reload();
  fuzz::Check(settings.GetInt(kProbeKey) == 1, "a saved value is lost on reload");
  if (parsed) {
    for (const auto& [key, value] : *parsed) {
      // The probe's own value was just set.
      if (key == kProbeKey) continue;
      const auto again = reloaded->find(key);
      fuzz::Check(again != reloaded->end(),
                  fmt::format("the key \"{:.100}\" is lost by a save and reload", key));
      fuzz::Check(again->second.content == value.content && again->second.fileText == value.fileText,
                  fmt::format("the value of \"{:.100}\" changes in a save and reload", key));
    }
  }
  return 0;
}
