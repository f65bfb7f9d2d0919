// The daily-mission checker: a singleton scene component that survives scene
// changes and keeps every mission's progress for the whole run of the game.
// The race tells it of actions (Check); the mission screen runs the day check
// at every menu load and claims through it. Progress, claims and today's
// three slots are mirrored in the profile after every change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/data/daily_mission_type.h"
#include "game/data/mono_singleton_base.h"

namespace game {

// One mission of the table with today's progress.
struct DailyMissionDataStruct {
  int id = 0;
  std::string missionName;
  std::string missionDes;
  DailyMissionType missionType = DailyMissionType::UseProp;
  int missionCurCount = 0;
  int missionTarget = 1;
  int missionRewardCount = 0;
  // 1 coins, anything else jewels.
  int missionRewardType = 1;
  bool isGetReward = false;
  std::string icon;
};

class DailyMissionCheckManager : public MonoSingletonBase<DailyMissionCheckManager> {
 public:
  void Awake() override;

  // Builds the mission list from the table, once per checker.
  virtual void Init();
  // Progress and claims from the profile into the records.
  void LoadNum();
  // The day reset: no progress, nothing claimed, both stored.
  void RreshNum();
  // The records' progress and claims into the profile.
  void SaveState();
  // num more actions of the kind: every mission of that kind counts them.
  void Check(DailyMissionType type, int num);
  // The slots every day starts with.
  std::vector<int> GetRandomId();
  // After a claim: the slot showing missionId moves on to the next mission of
  // its chain. False when missionId ends its chain (the slot stays).
  bool ChangeToNextLevelMission(int missionId);

  // The day check of a menu load. A new day (no stored date, a date that does
  // not read back, or an earlier calendar day than today) resets progress and
  // claims and puts the slots back to 1, 3, 5; otherwise the stored progress,
  // claims and slots come back. A clock set back before the stored day counts
  // as the stored day, so that turning the clock back and forth never resets
  // (and pays) a day twice. Returns today's slots.
  const std::vector<int>& DayCheck(const engine::LocalDateTime& now);

  struct ClaimResult {
    bool paid = false;
    // The slot moved on to the next mission of the chain.
    bool moved = false;
  };
  // The claim of a mission whose target is reached and not yet claimed today:
  // marks it claimed, pays its coins or jewels and moves its slot on. Nothing
  // for any other mission.
  ClaimResult Claim(int missionId);

  // The record of a mission id; nullptr for an id the table lacks.
  DailyMissionDataStruct* FindMission(int missionId);
  // Missions in today's slots that can be claimed.
  int CanGetCount() const;

  std::vector<DailyMissionDataStruct> missionList;
  std::vector<int> CurNum;
  std::vector<int> GetState;
  std::vector<int> CurMissionId;
  int dailyMissionTypeCount = 3;
  int dailyMissionCount = 3;
  // Whether the list is still to be built (one checker lives for the process).
  bool firstInit = true;

  struct Report {
    DailyMissionType type;
    int num;
    friend bool operator==(const Report&, const Report&) = default;
  };
  // The reports received since the checker started, oldest first.
  std::vector<Report> reports;

  // Forgets everything (tests start each case from a clean checker).
  void ResetForTesting();

 private:
  void StoreCurMissionId();

  // Whether the records hold the profile's progress (a day check or a load ran).
  bool loaded = false;
};

}  // namespace game
