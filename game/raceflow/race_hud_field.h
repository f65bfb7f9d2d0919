// What the in-race display reads of the field of cars and does to the
// player's car: speed, lane, progress and place, the steering flags, the
// prop slot and the stock props, the race clock and its limit. The cars live
// in a library that calls the race flow itself, so the display reaches them
// through this interface; the race scene provides the implementation and
// publishes it in Instance for as long as it lives.
#pragma once

#include <vector>

#include "game/data/prop_type.h"
#include "game/raceflow/race_time.h"

namespace game {

class RaceHudField {
 public:
  // The player car's lane: its offset and the two edges it may not pass.
  struct Lane {
    float xOffset = 0.0f;
    float minXOffset = 0.0f;
    float maxXOffset = 0.0f;
  };
  // The steering animations of the player car.
  enum class SteerMove { LeftMove, LeftMoveBack, RightMove, RightMoveBack };

  // The race scene's field while it exists; null otherwise.
  static RaceHudField* Instance;

  virtual ~RaceHudField() = default;

  // ---- the player's car
  virtual bool HasPlayer() const = 0;
  virtual float PlayerSpeed() const = 0;
  virtual Lane PlayerLane() const = 0;
  // The steering the car's motion reads on its next steps.
  virtual void SetPlayerTurn(bool isTurnLeft, bool isTurnRight) = 0;
  virtual void PlayerSteerMove(SteerMove move) = 0;
  // The share of the race the player has driven (not clamped).
  virtual float PlayerPathPercent() const = 0;
  virtual bool PlayerIsSpeedUp() const = 0;
  virtual bool PlayerIsShield() const = 0;
  // Uses the prop in the player's slot.
  virtual void UsePlayerCurProp() = 0;
  // Fires a prop on the player's car without the slot.
  virtual void UsePlayerPropByType(PropType propType) = 0;

  // ---- the race
  virtual int GetPlayerRank() const = 0;
  // The race's time limit and the race clock.
  virtual RaceTime totalUseTime() const = 0;
  virtual RaceTime playerUseTime() const = 0;
  // The car manager's finish flag.
  virtual bool isFinish() const = 0;
  // Every car's share of the race (moveLen / totalPathLen), in the order of
  // the car list, whose first car is the player.
  virtual std::vector<float> CarPathPercents() const = 0;
  // A group of pickups ahead on the road, as a speed-up bought in the race gets.
  virtual void InsertGruop() = 0;
};

}  // namespace game
