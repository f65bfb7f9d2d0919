/*
 * Reads a JSON list of sounds, checks each entry together with its WAV file, and hands the
 * accepted ones to the audio package. LoadSoundBank throws for a bad container, whereas an error
 * from ReadEntry is caught in its loop and filed as a problem beside the items that loaded.
 * Registering is a separate step, so a caller can look at the problems first.
 */
#include "engine/audio/sound_bank.h"

#include <filesystem>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/core/errors.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The entry's text member, or `fallback` when it has none; a member of
// another type is a problem.
std::string TextMember(const Json& entry, const char* key, const char* fallback) {
  const auto found = entry.find(key);
  if (found == entry.end()) {
    // A null fallback marks the member as required.
    if (fallback != nullptr) return fallback;
    throw ResourceError(fmt::format("has no \"{}\"", key));
  }
  if (!found->is_string() || found->get_ref<const std::string&>().empty())
    throw ResourceError(fmt::format("\"{}\" must be a non-empty text", key));
  return found->get<std::string>();
}

AudioItem ReadEntry(const Json& entry) {
  if (!entry.is_object()) throw ResourceError("is not a JSON object");
  AudioItem item;
  item.name = TextMember(entry, "Name", nullptr);
  item.category = TextMember(entry, "Category", "Sound");
  item.file = TextMember(entry, "File", nullptr);
  if (const auto volume = entry.find("Volume"); volume != entry.end()) {
    // The range is tested on the double, before narrowing: 1.00000001 would round to 1.0f and
    // pass.
    if (!volume->is_number() || !(volume->get<double>() >= 0.0 && volume->get<double>() <= 1.0))
      throw ResourceError("\"Volume\" must be a number from 0 to 1");
    item.volume = volume->get<float>();
  }
  if (const auto loop = entry.find("Loop"); loop != entry.end()) {
    if (!loop->is_boolean()) throw ResourceError("\"Loop\" must be true or false");
    item.loop = loop->get<bool>();
  }
  const std::filesystem::path relative(item.file);
  bool inside = !relative.is_absolute();
  // A ".." part is refused wherever it stands, so "Sound/../Get0.wav" fails too, before any file
  // is opened.
  for (const auto& part : relative) inside = inside && part != "..";
  if (!inside) throw ResourceError(fmt::format("\"File\" {} must lie inside the assets folder", item.file));
  const WavInfo info = ReadWavInfo(AssetsRoot() / relative);
  item.length = static_cast<float>(info.Seconds());
  return item;
}

}  // namespace

SoundBank LoadSoundBank(std::string_view resourcePath) {
  const std::string text = LoadTextAssetOrThrow(resourcePath);
  // The false turns parse exceptions off; bad JSON comes back as a discarded value and is reported
  // below as a ResourceError.
  const Json container = Json::parse(text, nullptr, false);
  if (container.is_discarded() || !container.is_object())
    throw ResourceError(fmt::format("resource \"{}\" is not a JSON object", resourcePath));
  const auto items = container.find("Items");
  if (items == container.end() || !items->is_array())
    throw ResourceError(fmt::format("resource \"{}\" has no \"Items\" list", resourcePath));

  SoundBank bank;
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < items->size(); ++i) {
    const Json& entry = (*items)[i];
    // The label is settled before ReadEntry, which returns no item when it throws. A third entry
    // without a usable name is reported as "Items/2".
    std::string label = fmt::format("Items/{}", i);
    if (entry.is_object()) {
      const auto name = entry.find("Name");
      if (name != entry.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
        label = name->get<std::string>();
    }
    try {
      AudioItem item = ReadEntry(entry);
      // A name is claimed only once its entry has loaded, so a broken first "Get0" does not block
      // a good one later.
      if (!names.insert(item.name).second) throw ResourceError("names an item listed before");
      bank.items.push_back(std::move(item));
    } catch (const EngineError& error) {
      bank.problems.push_back({label, error.what()});
    }
  }
  return bank;
}

void RegisterSoundBank(AudioSystem& audio, const SoundBank& bank) {
  for (const AudioItem& item : bank.items) audio.RegisterItem(item);
}

}  // namespace engine
