// The achievement checker: a singleton scene component that survives scene
// changes and receives progress reports from the profile, the hero garage and
// the race result screen. Twelve slots each work on one level of their kind;
// a report moves the progress of the slot that is on a level of its kind, up
// to that level's target. The progress itself lives in the profile.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "game/data/achievement_type.h"
#include "game/data/mono_singleton_base.h"
#include "game/profile/achievement_listener.h"

namespace game {

class AchievementCheckManager : public MonoSingletonBase<AchievementCheckManager>,
                                public AchievementListener {
 public:
  static constexpr int AchievementCount = 12;
  static constexpr int AchiecementLevelMax = 3;

  AchievementCheckManager() = default;

  // Marks the object to survive scene changes and listens to the profile.
  void Awake() override;
  void OnDestroy() override;

  // At every menu load: the slots from the profile (fresh ones when the stored
  // list is not twelve long) and the targets from the table.
  virtual void Init();
  // Fresh slots: every kind at level 1 with no progress.
  void CreateAchievement();

  void Check(AchievementType type, int num) override;
  void RefreshIds(const std::optional<std::vector<int>>& newIds) override;
  void RefreshAlreadyDone(const std::optional<std::vector<int>>& AlreadyDone) override;

  // Stores min(num, target of id) as the progress of slot index, unless the
  // slot has already reached its target.
  void UpdateState(int id, int index, float num);
  // After a claim moved a slot to id: the hero kinds measure again at once.
  void CheckAgainAfterGetReward(int id);

  // The claim of slot index once its progress has reached the target: levels 1
  // and 2 move the slot on to the next level (a cumulative kind keeps its
  // progress), level 3 finishes the kind; then the level's rewards are paid.
  // False, changing nothing, for a slot that cannot be claimed.
  bool ClaimSlot(int index);
  // Slots whose reward can be claimed now.
  int NowGetCount();

  std::optional<std::vector<int>> AchievementIds;
  int DataCount = 0;
  std::array<std::array<int, AchiecementLevelMax>, AchievementCount> AchiecementArray{};
  std::set<int> AchievementAlreadyDone;

  // Called after a report changed a slot's progress (the achievement screen
  // redraws its rows; unset outside the menu scene).
  std::function<void()> progressChanged;

  struct Report {
    AchievementType type;
    int num;
    friend bool operator==(const Report&, const Report&) = default;
  };
  // The reports received since the checker started, oldest first.
  std::vector<Report> reports;

  // Forgets everything (tests start each case from a clean checker).
  void ResetForTesting();
};

}  // namespace game
