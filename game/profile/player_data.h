// The player's one persistent record: currencies and item stocks, heroes, level
// progress, settings, tutorial flags and the state of every reward screen. A
// JSON dictionary in memory, loaded from the encrypted "PlayerData" file,
// completed key by key from the shipped default profile, saved at fixed moments.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/item_type.h"
#include "game/data/pay_type.h"
#include "game/data/singleton_base.h"
#include "game/data/ui_guide_type.h"
#include "game/profile/achievement_listener.h"
#include "game/profile/json_store.h"
#include "game/profile/player_data_change_event.h"
#include "game/profile/profile_value.h"

namespace game {

class PlayerData : public SingletonBase<PlayerData> {
 public:
  using ItemType = game::ItemType;
  using IntList = std::optional<std::vector<int>>;  // nullopt: no list stored ("")
  using FloatList = std::optional<std::vector<float>>;

  enum class GameMode : int { WuJin = 0, Level = 1 };

  // Instance() (from SingletonBase) creates and loads the profile on first use.
  // Drops the instance so the next Instance() loads again, as a restart would.
  static void ResetInstanceForTesting() { instance.reset(); }

  std::string DataFileName;

  // ---- Store (player_data.cpp) ----

  // The value under keyName; a key the live profile lacks, or holds null under,
  // is copied in from the default profile first. engine::ResourceError when
  // neither has it.
  ProfileValue GetProperty(std::string_view keyName);
  // The same one level down, inside the dictionary under keyName.
  ProfileValue GetProperty(std::string_view keyName, std::string_view secondKeyName);
  void SetProperty(std::string_view keyName, ProfileValue value);
  // Inside the dictionary under keyName (taken from the defaults when the live
  // profile lacks it; engine::CastError when the value there is no dictionary).
  void SetProperty(std::string_view keyName, std::string_view secondKeyName, ProfileValue value);

  // Loads the file under FileTool::RootPath(), or starts from the defaults. A
  // file that cannot be used is kept as "<fileName>.damaged-<n>" first, and the
  // player is told on stderr as well as in the log.
  void InitData(std::string_view fileName);
  // Writes the profile atomically. Throws (engine::IoError, engine::EngineError)
  // when it cannot; the file on disk and the profile in memory both stay valid.
  void SaveData();

  const ProfileDictionary& LiveData() const { return store.Live(); }

  // The achievement checker that the profile's reports and list writes go to
  // (nullptr: none). Process-wide, like the checker; it outlives profile reloads.
  static void SetAchievementListener(AchievementListener* listener) { achievementListener = listener; }
  static AchievementListener* GetAchievementListener() { return achievementListener; }

  // ---- Item counts and events (player_data_items.cpp) ----

  int GetItemNum(ItemType itemType);
  int GetItemNum(std::string_view itemTypeStr);
  void SetItemNum(ItemType itemType, int num);
  void SetItemNum(std::string_view itemTypeStr, int num);
  void AddItemNum(ItemType itemType, int num);
  void AddItemNum(std::string_view itemTypeStr, int num);
  void ReduceItemNum(ItemType itemType, int num);
  void ReduceItemNum(std::string_view itemTypeStr, int num);
  void ClearPlayerDataChangeEvent();

  PlayerDataChangeEvent<int> CoinChangeEvent;
  PlayerDataChangeEvent<int> JewelChangeEvent;
  PlayerDataChangeEvent<int> MagnetChangeEvent;
  PlayerDataChangeEvent<int> StrengthChangeEvent;
  PlayerDataChangeEvent<int> UpdateModelChangeEvent;
  PlayerDataChangeEvent<int> ShieldChangeEvent;
  PlayerDataChangeEvent<int> FlyBombChangeEvent;
  PlayerDataChangeEvent<int> SpeedUpChangeEvent;
  PlayerDataChangeEvent<int> EggChangeEvent;
  PlayerDataChangeEvent<const std::vector<int>&> DailyMissionStateChangeEvent;

  // The shop screen sets this while it is shown, so that buying the permanent
  // coin doubler refreshes its display; empty otherwise.
  std::function<void()> RefreshShopDoubleCoinDisplay;

  // ---- Hero and level progress (player_data_progress.cpp) ----

  int GetSelectedModel();
  void SetSelectedModel(int modelId);
  IntList GetModelState();
  void SetModelState(const IntList& modelState);
  void UpdateModelState(int modelId);
  int GetSelectedLevel();
  void SetSelectedLevel(int levelId);
  int GetCurrentChallengeLevel();
  void SetCurrentChallengeLevel(int levelId);
  IntList GetLevelStarState();
  int GetLevelStarState(int level);
  void SetLevelStarState(const IntList& state);
  void SetLevelStarState(int level, int starNum);
  std::string GetLevelMissionState();
  bool GetLevelMissionState(int level, int missionId);
  void SetLevelMissionState(const std::optional<std::vector<std::string>>& state);
  void SetLevelMissionState(int level, const std::vector<int>& missionIds);
  int GetLevePlayCount();
  void SetLevelPlayCount();
  int GetEachLevelFailCount();
  void SetEachLevelFailCount(int count);
  std::string GetGameMode();
  // Whether the selected hero is lent for one race (the level info's test
  // drive); kept for the running process only, not in the saved profile.
  bool GetSelectModelIsTestDrive() const { return selectModelIsTestDrive_; }
  void SetSelectModelIsTestDrive(bool testDrive) { selectModelIsTestDrive_ = testDrive; }
  void SetGameMode(std::string_view gameMode);
  bool IsWuJinGameMode();
  int GetForeverDoubleCoin();
  void SetForeverDoubleCoin(int state);

  // ---- Tutorial and settings (player_data_settings.cpp) ----

  bool GetNewPlayerState();
  void SetNewPlayerToFalse();
  bool GetUIGuideState(UIGuideType guideType);
  void SetUIGuideToFalse(UIGuideType guideType);
  bool GetIsUIGuideEnd();
  void SetIsUIGuideEndToTrue();
  bool GetSoundState();
  void SetSoundState(bool state);
  bool GetMusicState();
  void SetMusicState(bool state);
  float GetSoundVolume();
  void SetSoundVolume(float volume);
  float GetMusicVolume();
  void SetMusicVolume(float volume);
  std::string GetChannelType();
  void SetChannelType(std::string_view var);

  // ---- Timers and daily screens (player_data_settings.cpp) ----

  std::int64_t GetStrengthRecoverLT();
  void SetStrengthRecoverLT(std::int64_t time);
  int GetSignInTimes();
  void SetSignInTimes(int times);
  std::string GetLastSignInDate();
  void SetLastSignInDate(std::string_view date);
  int GetFreeRebornTimes();
  void SetFreeRebornTimes(int times);
  void AddFreeRebornTimes();
  std::string GetLastSmashDate();
  void SetLastSmashDate();
  std::int64_t GetLastSmashRecoverLT();
  void SetLastSmashRecoverLT(std::int64_t ticks);
  int GetUseSmashTime();
  void SetUseSmashTime(int useTimes);
  std::string GetLastTurnplateDate();
  void SetLastTurnplateDate();
  std::int64_t GetLastTurnplateRecoverLT();
  void SetLastTurnplateRecoverLT(std::int64_t ticks);
  int GetUseTurnplateTime();
  void SetUseTurnplateTime(int useTimes);
  float GetHuaFeiAmount();
  void SetHuaFeiAmount(float huaFei);
  float GetHistoricHuaFeiAmount();
  void SetHistoricHuaFeiAmount(float huaFei);
  std::string GetPhoneNumber();
  void SetPhoneNumber(std::string_view num);

  // ---- Achievement and daily-mission records (player_data_missions.cpp) ----

  IntList GetAchievementIds();
  void SetAchievementIds(const IntList& ids);
  void SetAchievementIds(int checkIndex, int value);
  FloatList GetAchievementCurrentNum();
  float GetAchievementCurrentNum(int checkIndex);
  void SetAchievementCurrentNum(const FloatList& currentNum);
  void SetAchievementCurrentNum(int checkIndex, float value);
  IntList GetAchievementState();
  int GetAchievementState(int checkIndex);
  void SetAchievementState(const IntList& state);
  void SetAchievementState(int checkIndex, int value);
  IntList GetAchievementAreadyIsGet();
  int GetAchievementAreadyIsGet(int checkIndex);
  void SetAchievementAreadyIsGet(const IntList& areadyIsGet);
  void SetAchievementAreadyIsGet(int checkIndex, int value);

  IntList GetDailyMissionCurNum();
  void SetDailyMissionCurNum(const IntList& state);
  void SetDailyMissionCurNum(int index, int value);
  IntList GetDailyMissionState();
  int GetDailyMissionState(int index);
  void SetDailyMissionState(const IntList& state);
  void SetDailyMissionState(int index, int value);
  std::string GetDailyMissionDateTime();
  void SetDailyMissionDateTime(std::string_view dateTime);
  IntList GetDailMissionCurMissionId();
  void SetDailyMissionCurMissionId(const IntList& id);

  // ---- Activities (player_data_activities.cpp) ----

  bool GetLuckyNumbersOneState();
  bool GetLuckyNumbersSixState();
  bool GetLuckyNumbersEightState();
  bool GetLuckyNumbersOneSixEightState();
  void SetLuckyNumbersOneState(bool state);
  void SetLuckyNumbersSixState(bool state);
  void SetLuckyNumbersEightState(bool state);
  void SetLuckyNumbersOneSixEightState(bool state);

  int GetGamePlayingActivityStage();
  void SetGamePlayingActivityStage(int stage);
  bool GetGamePlayingActivityAchievie();
  bool GetGamePlayingActivityAllAchievie();
  bool GetGamePlayingActivityInit();
  void SetGamePlayingActivityAchievie(bool state);
  void SetGamePlayingActivityAllAchievie(bool state);
  void SetGamePlayingActivityInit(bool state);
  int GetGamePlayingActivityScore();
  void SetGamePlayingActivityScore(int value);

  bool GetClearanceRedInit();
  void SetClearanceRedInit(bool state);
  IntList GetClearanceRedIds();
  void SetClearanceRedIds(const IntList& ids);
  IntList GetClearanceRedState();
  int GetClearanceRedState(int index);
  void SetClearanceRedState(const IntList& state);
  void SetClearanceRedState(int index, int value);
  IntList GetClearanceRedAlreadyIsGet();
  int GetClearanceRedAlreadyIsGet(int index);
  void SetClearanceRedAlreadyIsGet(const IntList& alreadyIsGet);
  void SetClearanceRedAlreadyIsGet(int index, int value);

  // ---- Offer and gift flags (player_data_gifts.cpp) ----

  IntList GetHuiKuiBigGiftState();
  bool CheckHasGetedHuiKuiBigGiftState(int huiKuiID);
  void SetHuiKuiBigGiftState(int huiKuiID);
  bool GetHuiKuiMiniGiftState();
  void SetHuiKuiMiniGiftState(bool state);
  bool GetValkBrotherState();
  void SetValkBrotherState(bool state);
  bool GetOneKeyToFullLevelGetedState();
  void SetOneKeyToFullLevelGetedState(bool state);
  bool GetYizeGiftGetedState(int level);
  bool GetPassGameGiftGetedState(int level);
  void SetYizeGiftGetedState(int level, bool state);
  void SetPassGameGiftGetedState(int level, bool state);
  void DeleteLevelGiftState();
  void DeleteEndLevelGiftState();
  bool GetIsShowedMonthCardGift();
  void SetIsShowedMonthCardGift(bool var);
  bool GetMonthCardGiftState();
  bool GetMonthCardGiftAutoRenewState();
  bool GetMonthCardGiftRewardsState();
  void SetMonthCardGiftState(bool state);
  void SetMonthCardGiftAutoRenewState(bool state);
  void SetMonthCardGiftRewardsState(bool state);
  int GetBuyMonthCardDate();
  void SetBuyMonthCardDate(int month);
  PayType GetCommonGiftType();
  void SetCommonGiftType(PayType type);
  bool GetCommonGiftIsBuy();
  void SetCommonGiftIsBuy(bool state);

 private:
  friend class SingletonBase<PlayerData>;
  PlayerData();
  bool selectModelIsTestDrive_ = false;

  // The value in the live profile, copied from the defaults when missing.
  const ProfileValue& Lookup(std::string_view keyName);
  const ProfileValue& Lookup(std::string_view keyName, std::string_view secondKeyName);
  ProfileDictionary& LiveDictionary(std::string_view keyName);

  // Typed reads of Part-wide conventions: "direct" reads want exactly that
  // kind; "parsed" reads go through the value's text.
  int ReadInt(std::string_view key);
  int ReadInt(std::string_view key, std::string_view second);
  bool ReadBool(std::string_view key);
  bool ReadBool(std::string_view key, std::string_view second);
  std::string ReadString(std::string_view key);
  std::string ReadString(std::string_view key, std::string_view second);
  int ReadParsedInt(std::string_view key);
  std::int64_t ReadParsedLong(std::string_view key);
  float ReadParsedFloat(std::string_view key);
  bool ReadParsedBool(std::string_view key);
  IntList ReadIntList(std::string_view key);
  IntList ReadIntList(std::string_view key, std::string_view second);
  void WriteIntList(std::string_view key, const IntList& list);
  void WriteIntList(std::string_view key, std::string_view second, const IntList& list);

  // Per-selected-level counters ("LevelCount", "EachLevelFailCount").
  int GetSelectedLevelCount(std::string_view key);
  void AddSelectedLevelCount(std::string_view key, int count);
  // The gift lists that hold one 0/1 per level.
  bool GetLevelGiftFlag(std::string_view key, int level);
  void SetLevelGiftFlag(std::string_view key, int level, bool state);

  void RaiseItemEvent(ItemType itemType, int num);
  static void ReportAchievement(AchievementType type, int num) {
    if (achievementListener) achievementListener->Check(type, num);
  }

  static inline AchievementListener* achievementListener = nullptr;

  JsonStore store{"PlayerData", "profile", std::string(kDefaultProfileResource)};
};

}  // namespace game
