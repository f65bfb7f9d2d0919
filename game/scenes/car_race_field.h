// The race field of the race scene as the race flow sees it: it answers the
// race flow's questions and requests from the car manager, the race camera,
// the player car's animations and the pickup spawner. It lives on the race
// scene's "Manager" object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/raceflow/race_field.h"

namespace game {

class CarRaceField : public engine::Component, public RaceField {
 public:
  void Awake() override;
  void OnDestroy() override;

  void ShowStartAnim() override;
  void SetFinalRank() override;
  void Reborn() override;
  void PlayerWin() override;
  void PlayerFail() override;
  void StopPickups() override;
  void ResetOncePerRaceFlags() override;
  GameLevelModel gameLevelModel() const override;
  RaceTime playerUseTime() const override;
  RaceTime totalUseTime() const override;
  std::vector<Car> GetCarMoveSortList() const override;
  void SetCarResult(const Car& car) override;
};

}  // namespace game
