/*
 * Compares the loaded sound bank with the items the game can play and reports mismatches to the
 * table checker. Problems found by the loader go first, and their item names are remembered for
 * the later comparison. If the container cannot be loaded at all, that one error is reported and
 * the hero table is not checked either.
 */
#include "game/audio/audio_container_check.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/audio/sound_bank.h"
#include "engine/core/errors.h"
#include "game/audio/music_name.h"
#include "game/audio/sound_items.h"

namespace game {
namespace {

const std::string kContainerFile = std::string(kAudioContainer) + ".json";

// What the vocabulary plays, with the category each item must be in.
std::vector<std::pair<std::string, std::string_view>> VocabularyItems() {
  std::vector<std::pair<std::string, std::string_view>> items;
  for (int i = 0; i < kSoundNameCount; ++i) {
    // One SoundName can stand for several items, so each id gets its own entry.
    for (std::string& id : SoundItemIds(static_cast<SoundName>(i)))
      items.emplace_back(std::move(id), kSoundCategory);
  }
  for (std::string& id : OtherSoundItemIds()) items.emplace_back(std::move(id), kSoundCategory);
  for (int i = 0; i < kMusicNameCount; ++i) {
    items.emplace_back(std::string(MusicNameName(static_cast<MusicName>(i))), kMusicCategory);
  }
  return items;
}

void CheckHeroSounds(TableChecker& checker) {
  const IData* heroes = checker.Load("ModelData");
  if (!heroes) return;
  // A rule returns nothing to accept a cell, or the message to report for it.
  const CellRule member = [](std::string_view text) -> std::optional<std::string> {
    if (ParseSoundName(text)) return std::nullopt;
    return fmt::format("\"{}\" is not a SoundName member", text);
  };
  checker.CheckColumns(*heroes, {{"ValkorSound", member}, {"ChangeSound", member}});
}

}  // namespace

void CheckAudioContainer(TableChecker& checker) {
  engine::SoundBank bank;
  try {
    bank = engine::LoadSoundBank(kAudioContainer);
  } catch (const engine::EngineError& error) {
    checker.Report(kContainerFile, 0, "", error.what());
    return;
  }
  // An item the loader rejected is skipped below, so it is not reported a second time as unlisted
  // or misfiled.
  std::set<std::string, std::less<>> reported;
  for (const engine::SoundBankProblem& problem : bank.problems) {
    checker.ReportKey(kContainerFile, problem.item, problem.message);
    reported.insert(problem.item);
  }
  for (const auto& [id, category] : VocabularyItems()) {
    if (reported.contains(id)) continue;
    const auto item = std::find_if(bank.items.begin(), bank.items.end(),
                                   [&id = id](const engine::AudioItem& listed) { return listed.name == id; });
    if (item == bank.items.end()) {
      checker.ReportKey(kContainerFile, id, "the game plays this item, but the container does not list it");
    } else if (item->category != category) {
      // The category matters because AudioManger pauses and sets volume by category: a sound filed
      // elsewhere would not follow PauseSound.
      checker.ReportKey(
          kContainerFile, id,
          fmt::format("is in the category \"{}\"; the game plays it as \"{}\"", item->category, category));
    }
  }
  CheckHeroSounds(checker);
}

}  // namespace game
