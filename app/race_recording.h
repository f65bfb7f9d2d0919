// A race's recording: what `mechakart race --record FILE` writes and
// `--replay FILE` plays back. It holds what the race was started with (level
// or endless, hero, seed, the revive, gift and pause choices, the time cap),
// the hash of the content it was raced on, the local date and time it began
// at (the menu's calendar reads it), the command line's host messages and ad
// behaviours, the save folder's files as the race found them (the profile
// and the settings, which decide prices, stocks and the ads), and the
// player's input in every fixed step.
//
// Of the device identifier the recording keeps only the first 8 digits: the
// profile's key when the settings have lost theirs (DesCode::PassWord). The
// rest, which tells this install from every other, is left out (zeros). The
// settings' "DataPath" (the save folder's path, which names the player's
// home folder) is left out too.
//
// The file is text, one item a line:
//   mechakart-replay 2
//   content <sha-256 of the race content, hex>
//   level <N> | endless
//   hero <ID>
//   seed <S>
//   revive yes|no
//   gift take|decline
//   pause-at <SECONDS>|none
//   max-seconds <SECONDS>
//   clock <YYYY-MM-DD HH:MM:SS>
//   ads <NAME=WORDS>                  one per --ads
//   host-message <NAME=VALUE, hex>    one per host message posted at start-up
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

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/host/host_message_list.h"
#include "engine/host/local_ad_provider.h"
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
  engine::LocalDateTime clock;
  std::vector<engine::LocalAdBehaviourText> adBehaviours;
  std::vector<engine::HostMessageText> hostMessages;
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
// Those files as a recording keeps them: the device identifier's file cut to
// the digits the profile may need, the settings without "DataPath" (see above).
std::map<std::string, std::string> RecordedSaveFiles(const std::filesystem::path& folder);

std::string WriteRecordingText(const RaceRecording& recording);
// Throws RecordingError saying what is wrong and on which line.
RaceRecording ReadRecordingText(const std::string& text);

}  // namespace app
