// The player profile's real load path from the bytes of its file: the line is
// Base64-decoded, DES-decrypted with the install's password, read as JSON and
// completed from the shipped default profile on every read. Input byte 0
// picks what the rest is: odd, the file as it stands on disk; even, the JSON
// text, which the target encrypts into the file first (so the JSON reader and
// the merge are reached by every input, not only by the rare one that
// decrypts). Then every getter reads, the profile is saved, and the saved file
// must load back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/errors.h"
#include "game/data/des_code.h"
#include "game/data/file_tool.h"
#include "game/data/item_type.h"
#include "game/data/ui_guide_type.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/profile_check.h"

namespace {

using fuzz::Ask;

// The results are dropped: what counts is that a getter returns or throws an EngineError. Each
// call has an Ask of its own, so a getter that throws does not keep the ones after it from
// running.
void ReadEverything(game::PlayerData& profile) {
  // The Ask sits inside the loop, so an error for type 3 still lets types 4 to 19 be read.
  for (int type = 1; type <= 19; ++type) Ask([&] { profile.GetItemNum(static_cast<game::ItemType>(type)); });
  for (int guide = 1; guide <= 14; ++guide) {
    Ask([&] { profile.GetUIGuideState(static_cast<game::UIGuideType>(guide)); });
  }
  Ask([&] { profile.GetSelectedModel(); });
  Ask([&] { profile.GetModelState(); });
  Ask([&] { profile.GetSelectedLevel(); });
  Ask([&] { profile.GetCurrentChallengeLevel(); });
  Ask([&] { profile.GetLevelStarState(); });
  // The overload with an argument is called as well as the plain one, since either may fail on
  // data the other accepts.
  Ask([&] { profile.GetLevelStarState(1); });
  Ask([&] { profile.GetLevelMissionState(); });
  Ask([&] { profile.GetLevelMissionState(1, 1); });
  Ask([&] { profile.GetLevePlayCount(); });
  Ask([&] { profile.GetEachLevelFailCount(); });
  Ask([&] { profile.GetGameMode(); });
  Ask([&] { profile.IsWuJinGameMode(); });
  Ask([&] { profile.GetForeverDoubleCoin(); });
  Ask([&] { profile.GetNewPlayerState(); });
  Ask([&] { profile.GetIsUIGuideEnd(); });
  Ask([&] { profile.GetSoundState(); });
  Ask([&] { profile.GetMusicState(); });
  Ask([&] { profile.GetSoundVolume(); });
  Ask([&] { profile.GetMusicVolume(); });
  Ask([&] { profile.GetChannelType(); });
  Ask([&] { profile.GetStrengthRecoverLT(); });
  Ask([&] { profile.GetSignInTimes(); });
  Ask([&] { profile.GetLastSignInDate(); });
  Ask([&] { profile.GetFreeRebornTimes(); });
  Ask([&] { profile.GetLastSmashDate(); });
  Ask([&] { profile.GetLastSmashRecoverLT(); });
  Ask([&] { profile.GetUseSmashTime(); });
  Ask([&] { profile.GetLastTurnplateDate(); });
  Ask([&] { profile.GetLastTurnplateRecoverLT(); });
  Ask([&] { profile.GetUseTurnplateTime(); });
  Ask([&] { profile.GetHuaFeiAmount(); });
  Ask([&] { profile.GetHistoricHuaFeiAmount(); });
  Ask([&] { profile.GetPhoneNumber(); });
  Ask([&] { profile.GetAchievementIds(); });
  Ask([&] { profile.GetAchievementCurrentNum(); });
  // The argument stays 0 whatever the fuzzed profile holds, so it may name an entry that is not
  // there; an EngineError raised for that is an accepted answer.
  Ask([&] { profile.GetAchievementCurrentNum(0); });
  Ask([&] { profile.GetAchievementState(); });
  Ask([&] { profile.GetAchievementState(0); });
  Ask([&] { profile.GetAchievementAreadyIsGet(); });
  Ask([&] { profile.GetAchievementAreadyIsGet(0); });
  Ask([&] { profile.GetDailyMissionCurNum(); });
  Ask([&] { profile.GetDailyMissionState(); });
  Ask([&] { profile.GetDailyMissionState(0); });
  Ask([&] { profile.GetDailyMissionDateTime(); });
  Ask([&] { profile.GetDailMissionCurMissionId(); });
  Ask([&] { profile.GetLuckyNumbersOneState(); });
  Ask([&] { profile.GetLuckyNumbersSixState(); });
  Ask([&] { profile.GetLuckyNumbersEightState(); });
  Ask([&] { profile.GetLuckyNumbersOneSixEightState(); });
  Ask([&] { profile.GetGamePlayingActivityStage(); });
  Ask([&] { profile.GetGamePlayingActivityAchievie(); });
  Ask([&] { profile.GetGamePlayingActivityAllAchievie(); });
  Ask([&] { profile.GetGamePlayingActivityInit(); });
  Ask([&] { profile.GetGamePlayingActivityScore(); });
  Ask([&] { profile.GetClearanceRedInit(); });
  Ask([&] { profile.GetClearanceRedIds(); });
  Ask([&] { profile.GetClearanceRedState(); });
  Ask([&] { profile.GetClearanceRedState(0); });
  Ask([&] { profile.GetClearanceRedAlreadyIsGet(); });
  Ask([&] { profile.GetClearanceRedAlreadyIsGet(0); });
  Ask([&] { profile.GetHuiKuiBigGiftState(); });
  Ask([&] { profile.CheckHasGetedHuiKuiBigGiftState(1); });
  Ask([&] { profile.GetHuiKuiMiniGiftState(); });
  Ask([&] { profile.GetValkBrotherState(); });
  Ask([&] { profile.GetOneKeyToFullLevelGetedState(); });
  Ask([&] { profile.GetYizeGiftGetedState(1); });
  Ask([&] { profile.GetPassGameGiftGetedState(1); });
  Ask([&] { profile.GetIsShowedMonthCardGift(); });
  Ask([&] { profile.GetMonthCardGiftState(); });
  Ask([&] { profile.GetMonthCardGiftAutoRenewState(); });
  Ask([&] { profile.GetMonthCardGiftRewardsState(); });
  Ask([&] { profile.GetBuyMonthCardDate(); });
  Ask([&] { profile.GetCommonGiftType(); });
  Ask([&] { profile.GetCommonGiftIsBuy(); });
}

}  // namespace

// libFuzzer calls this once before the first input, so the scratch folder exists by the time an
// input clears it and writes its profile there.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpEnvironment();
  return 0;
}

// Plays one start of the game per input, and the order matters: clear the folder, write the file,
// drop the old instance, load, read, check in memory, then save and check the file. Inputs that
// give no file to load return early with 0, which is no failure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Byte 0 has to exist before it is read. A one-byte input goes on, with an empty rest.
  if (size == 0) return 0;
  fuzz::ClearScratchFolder();
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  // The low bit decides: 0x41 writes the rest as it stands, 0x40 encrypts it first.
  if (data[0] & 1) {
    game::FileTool::createORwriteFile(game::kPlayerDataFileName, rest);
  } else {
    const auto line = game::DesCode::EncryptDES(rest, game::DesCode::PassWord());
    // Without an encrypted line there is no file to load, so the input is passed over and not
    // reported.
    if (!line) return 0;
    game::FileTool::createORwriteFile(game::kPlayerDataFileName, *line);
  }

  // The instance outlives an input. It is dropped after the file is written and before Instance()
  // is called, so that the profile comes from this input's file and not from an earlier one.
  game::PlayerData::ResetInstanceForTesting();
  game::PlayerData& profile = game::PlayerData::Instance();
  ReadEverything(profile);
  // Runs after the getters, so whatever their reads leave in the live data is checked too.
  fuzz::CheckProfileRoundTrip(profile.LiveData());

  profile.SaveData();
  // Goes back to the file, so this covers the encryption and the writing to disk that the check in
  // memory leaves out.
  const auto line = game::FileTool::ReadFile(game::kPlayerDataFileName, true);
  fuzz::Check(line.has_value(), "the saved profile file cannot be read");
  // The line was checked above, since reading an empty optional is undefined. LiveData is asked
  // for again, so the file is held against the profile as it stands after the save.
  fuzz::CheckProfileLineRoundTrip(profile.LiveData(), *line);
  return 0;
}
