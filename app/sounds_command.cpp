// `mechakart sounds`: the sound vocabulary and its generated files. Lists each
// SoundName and MusicName member with the items it plays, each item's file,
// length and peak level; `--play NAME` plays one item on the audio device (a
// build without sound output says so and plays nothing); `--generate DIR`
// writes the game's synthesised sounds and their container under an assets
// folder, as the shipped ones were made.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "app/command.h"
#include "app/option_checks.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/core/errors.h"
#include "engine/core/paths.h"
#include "game/audio/music_name.h"
#include "game/audio/sound_generator.h"
#include "game/audio/sound_items.h"

namespace app {
namespace {

// An empty field means that its option was not given; the run callback chooses its job by that.
struct SoundsOptions {
  std::string play;
  std::string generate;
};

// The bank's items by name.
std::map<std::string, engine::AudioItem, std::less<>> ItemsByName(const engine::SoundBank& bank) {
  std::map<std::string, engine::AudioItem, std::less<>> items;
  // The map holds copies, and emplace keeps the first of two items that share a name.
  for (const engine::AudioItem& item : bank.items) items.emplace(item.name, item);
  return items;
}

// "Sound/Get0.wav  0.130 s  -1.0 dB", or what is wrong with the item.
std::string Describe(const std::map<std::string, engine::AudioItem, std::less<>>& items,
                     const std::string& id, const std::map<std::string, std::string, std::less<>>& problems,
                     bool& bad) {
  // A recorded problem is looked up before the item, so the reason it was left out is what the row
  // shows. bad is set on failure and never cleared, which lets one flag gather the outcome of many
  // calls.
  if (const auto problem = problems.find(id); problem != problems.end()) {
    bad = true;
    return "left out: " + problem->second;
  }
  const auto item = items.find(id);
  if (item == items.end()) {
    bad = true;
    return "missing: the container does not list it";
  }
  // The sound file itself is read here. A read that throws EngineError becomes the text of this
  // row, so one bad file does not end the list.
  try {
    const engine::WavSound sound = engine::ReadWav(engine::AssetsRoot() / item->second.file);
    const double peak = engine::PeakDecibels(sound.samples);
    // A peak that is not finite, such as the minus infinity of a logarithm of zero, is printed as
    // a word.
    const std::string level = std::isfinite(peak) ? fmt::format("{:6.1f} dB", peak) : std::string("silent");
    return fmt::format("{:<28} {:7.3f} s  {}{}", item->second.file, sound.info.Seconds(), level,
                       item->second.loop ? "  loop" : "");
  } catch (const engine::EngineError& error) {
    bad = true;
    return error.what();
  }
}

// Walks the vocabulary in three groups (SoundName members, ids played directly, MusicName members)
// and looks each id up in the loaded bank, then adds the bank's problems that no row has covered.
// The status is 1 as soon as one row of the vocabulary is bad, but the list is still printed to
// its end.
int List() {
  const engine::SoundBank bank = engine::LoadSoundBank(game::kAudioContainer);
  const auto items = ItemsByName(bank);
  std::map<std::string, std::string, std::less<>> problems;
  // Of several problems with one item, the first message is kept for its row.
  for (const engine::SoundBankProblem& problem : bank.problems)
    problems.emplace(problem.item, problem.message);
  bool bad = false;
  std::set<std::string, std::less<>> listed;
  // listed remembers each id that got a row, bad ones included, so that the last loop can tell
  // which problems have not been shown yet.
  const auto row = [&](std::string_view member, const std::string& id) {
    listed.insert(id);
    std::cout << fmt::format("  {:<16} {:<18} {}\n", member, id, Describe(items, id, problems, bad));
  };

  std::cout << fmt::format("The sound vocabulary of {}: {} items\n",
                           (engine::AssetsRoot() / (std::string(game::kAudioContainer) + ".json")).string(),
                           bank.items.size());
  std::cout << fmt::format("  {:<16} {:<18} {:<28} {:>9}  {}\n", "SoundName", "item", "file", "length",
                           "peak");
  for (int i = 0; i < game::kSoundNameCount; ++i) {
    const auto name = static_cast<game::SoundName>(i);
    const std::vector<std::string> ids = game::SoundItemIds(name);
    // A member without items is a valid state and does not touch bad.
    if (ids.empty())
      std::cout << fmt::format("  {:<16} {:<18} plays nothing\n", game::SoundNameName(name), "-");
    // The member's name stands on its first row alone: with two items, the second row has a blank
    // first column.
    for (std::size_t k = 0; k < ids.size(); ++k) row(k == 0 ? game::SoundNameName(name) : "", ids[k]);
  }
  std::cout << "Played by id:\n";
  for (const std::string& id : game::OtherSoundItemIds()) row("", id);
  std::cout << "MusicName:\n";
  for (int i = 0; i < game::kMusicNameCount; ++i) {
    // A music member's own name is its item id, so it gets exactly one row.
    const std::string_view name = game::MusicNameName(static_cast<game::MusicName>(i));
    row(name, std::string(name));
  }
  // Entries of the container that the vocabulary does not play.
  for (const engine::SoundBankProblem& problem : bank.problems) {
    // These rows do not set bad, so they leave the exit status alone.
    if (!listed.contains(problem.item))
      std::cout << fmt::format("  {:<16} {:<18} left out: {}\n", "", problem.item, problem.message);
  }
  if (bad) std::cout << "Some sounds are missing or do not load; `mechakart tables check` lists why.\n";
  return bad ? 1 : 0;
}

// The item NAME stands for: an item id, or the first item of a member.
std::optional<engine::AudioItem> FindItem(const engine::SoundBank& bank, const std::string& name) {
  // An item id wins over a SoundName member spelled the same. A member that plays nothing leaves
  // id as typed, so the lookup below fails and the caller gets nullopt. A MusicName member needs
  // no parsing, because its name is already its item id.
  const auto items = ItemsByName(bank);
  std::string id = name;
  if (!items.contains(id)) {
    if (const auto member = game::ParseSoundName(name)) {
      const std::vector<std::string> ids = game::SoundItemIds(*member);
      if (!ids.empty()) id = ids.front();
    }
  }
  const auto item = items.find(id);
  if (item == items.end()) return std::nullopt;
  return item->second;
}

// Status 2 means that the name could not be resolved, 1 that no audio device opened. The name is
// resolved first, so a mistyped one is reported even where there is no sound output.
int Play(const std::string& name) {
  const engine::SoundBank bank = engine::LoadSoundBank(game::kAudioContainer);
  const std::optional<engine::AudioItem> item = FindItem(bank, name);
  if (!item) {
    std::cerr << fmt::format(
        "mechakart sounds: --play: there is no sound named \"{}\" (`mechakart sounds` lists them)\n", name);
    return 2;
  }
  std::string why;
  std::unique_ptr<engine::AudioBackend> device = engine::OpenAudioDevice(why);
  if (!device) {
    std::cerr << fmt::format("mechakart sounds: cannot play {}: {}; nothing played\n", item->name, why);
    return 1;
  }
  engine::AudioSystem& audio = engine::AudioSystem::Instance();
  audio.SetBackend(std::move(device));
  // The item is registered before Play, which refers to it by name alone.
  audio.RegisterItem(*item);
  std::cout << fmt::format("Playing {} ({}, {:.3f} s)\n", item->name, item->file, item->length) << std::flush;
  audio.Play(item->name);
  // The wait leaves time for the sound; without it StopAll would follow at once. It goes by the
  // length in the container, so an item of 0.130 s waits 0.230 s, and a looping item is stopped
  // after about one pass.
  std::this_thread::sleep_for(std::chrono::duration<double>(item->length + 0.1));
  audio.StopAll();
  audio.SetBackend(nullptr);
  return 0;
}

int Generate(const std::filesystem::path& root) {
  // An exception from here is not caught in this function: it passes up to RunAtBoundary, which
  // prints it and gives status 1.
  const std::vector<game::GeneratedFile> files = game::WriteSoundFiles(root);
  std::size_t bytes = 0;
  for (const game::GeneratedFile& file : files) bytes += file.bytes.size();
  std::cout << fmt::format("Wrote {} files ({} bytes) under {}\n", files.size(), bytes, root.string());
  return 0;
}

}  // namespace

Command AddSoundsCommand(CLI::App& root) {
  // The parser writes into these fields and the run callback reads them, both after this function
  // has returned. The callback's share of the pointer keeps them alive until then; a local struct
  // would be gone.
  auto options = std::make_shared<SoundsOptions>();
  CLI::App* node = root.add_subcommand(
      "sounds",
      "List the sound vocabulary: each SoundName and MusicName member, the items it plays, and each "
      "item's file, length and peak level; exits 1 when a sound is missing or does not load");
  CLI::Option* play =
      node->add_option("--play", options->play,
                       "Play one item (an item id such as Get3, or a SoundName or MusicName member) on the "
                       "audio device; without sound output in this build it says so and exits 1")
          ->type_name("NAME")
          ->check(NotEmpty("a sound"));
  node->add_option("--generate", options->generate,
                   "Write the game's synthesised sounds (Sound/, Music/) and their container "
                   "(Audio/AudioContainer.json) under this assets folder; the same files every run")
      ->type_name("DIR")
      ->check(NotEmpty("a folder"))
      ->excludes(play);
  // The parser refuses --play and --generate together, so the order of the two tests decides
  // nothing. The last callback's true makes RunCommandLine skip the settings save and switch the
  // log file off.
  return {node,
          [options] {
            if (!options->generate.empty()) return Generate(options->generate);
            if (!options->play.empty()) return Play(options->play);
            return List();
          },
          [] { return true; }};
}

}  // namespace app
