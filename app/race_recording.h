// A race's recording: what `mechakart race --record FILE` writes and
// `--replay FILE` plays back. It holds what the race was started with (level
// or endless, hero, seed, the revive, gift and pause choices, the time cap),
// the hash of the content it was raced on, the save folder's files as the
// race found them (the profile and the settings, which decide prices, stocks
// and the ads), and the player's input in every fixed step.
//
// The file is text, one item a line:
//   mechakart-replay 1
//   content <sha-256 of the race content, hex>
//   level <N> | endless
//   hero <ID>
//   seed <S>
//   revive yes|no
//   gift take|decline
//   pause-at <SECONDS>|none
//   max-seconds <SECONDS>
//   file <NAME> <BYTES, hex>          one per save-folder file
//   steps <COUNT>
//   <REPEAT> <INPUT>                  runs of equal steps, INPUT being "-" or
//                                     letters L, R, U (left, right, use the
//                                     prop), then +D for D random draws
//   end
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "game/scenes/race_autopilot.h"

namespace app {

// A file that is not a recording, or is damaged.
class RecordingError : public engine::EngineError {
 public:
  using engine::EngineError::EngineError;
};

struct RaceRecording {
  std::string contentHash;
  std::optional<int> level;  // unset: the endless mode
  int hero = 0;
  uint64_t seed = 1;
  bool revive = false;
  bool declineGifts = false;
  std::optional<float> pauseAt;
  float maxSeconds = 1800.0f;
  // Save-folder files by name.
  std::map<std::string, std::string> files;
  std::vector<game::RaceStepInput> steps;
};

// The SHA-256 of the content a race reads under the assets folder: every file
// but the sounds and the music, by relative path, in path order.
std::string RaceContentHash(const std::filesystem::path& assetsRoot);

// The regular files of the save folder but the log, by name; none when the
// folder does not exist.
std::map<std::string, std::string> SaveFolderFiles(const std::filesystem::path& folder);

std::string WriteRecordingText(const RaceRecording& recording);
// Throws RecordingError saying what is wrong and on which line.
RaceRecording ReadRecordingText(const std::string& text);

}  // namespace app
