// The player's best run of a time-limit level or of the endless mode, kept in
// the save folder for the window to show as a ghost car: ghosts/level-<N>.ghost
// or ghosts/endless.ghost. A run is kept when it beats the one kept (a faster
// won race, a longer endless run), written atomically like the other saves.
// A damaged file, or one kept on other content (its road may have changed),
// is passed over with a line in the log and replaced by the next run kept.
//
// The file is text, one item a line:
//   mechakart-ghost 1
//   content <sha-256 of the race content, hex>
//   level <N> | endless
//   hero <ID>
//   time <SECONDS> | distance <METRES>     the run's score: time on a level,
//                                          distance in the endless mode
//   poses <COUNT>
//   <MICROSECONDS> <X> <Y> <Z> <QX> <QY> <QZ> <QW>   one per pose, in time order
//   end
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/scenes/race_ghost.h"

namespace app {

struct KeptGhost {
  std::string contentHash;
  std::optional<int> level;  // unset: the endless mode
  int hero = 0;
  float score = 0.0f;
  std::vector<game::GhostPose> poses;
};

// Where the ghost of a level (unset: the endless mode) is kept.
std::filesystem::path GhostFile(const std::optional<int>& level);

std::string WriteGhostText(const KeptGhost& ghost);
// Throws RecordingError saying what is wrong and on which line.
KeptGhost ReadGhostText(const std::string& text);

// The ghost kept for the level on this content, if there is a sound one.
std::optional<KeptGhost> LoadGhost(const std::optional<int>& level, const std::string& contentHash);

// What keeping a run came to.
struct GhostKeeping {
  bool kept = false;
  // The kept run's score before this one, if there was one.
  std::optional<float> best;
};

// Keeps a scored run (ScoreGhostRun) of the level when it beats the kept one.
// An unscored run is not kept. Throws engine::IoError when the file cannot be written.
GhostKeeping KeepGhostIfBest(const std::optional<int>& level, int hero, const game::RaceGhostRun& run,
                             const std::string& contentHash);

}  // namespace app
