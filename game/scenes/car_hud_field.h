// The field of cars as the in-race display sees it: the player's car, its
// motion, animations and prop slot, the car manager's place, clock and car
// list, and the pickup spawner. It lives on the race scene's "Manager" object.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "game/raceflow/race_hud_field.h"

namespace game {

class CarHudField : public engine::Component, public RaceHudField {
 public:
  void Awake() override;
  void OnDestroy() override;

  bool HasPlayer() const override;
  float PlayerSpeed() const override;
  Lane PlayerLane() const override;
  void SetPlayerTurn(bool isTurnLeft, bool isTurnRight) override;
  void PlayerSteerMove(SteerMove move) override;
  float PlayerPathPercent() const override;
  bool PlayerIsSpeedUp() const override;
  bool PlayerIsShield() const override;
  void UsePlayerCurProp() override;
  void UsePlayerPropByType(PropType propType) override;
  int GetPlayerRank() const override;
  RaceTime totalUseTime() const override;
  RaceTime playerUseTime() const override;
  bool isFinish() const override;
  std::vector<float> CarPathPercents() const override;
  void InsertGruop() override;
};

}  // namespace game
