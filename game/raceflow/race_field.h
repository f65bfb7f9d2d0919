// What the race flow needs from the field of cars, the race camera and the
// pickups. Those live in libraries that call the race flow themselves (the
// rule checks end the race through GameController), so the race flow reaches
// back through this interface; the race scene provides the implementation and
// publishes it in Instance for as long as it lives.
#pragma once

#include <vector>

#include "engine/core/object_id.h"
#include "game/data/game_level_model.h"
#include "game/raceflow/race_time.h"

namespace game {

class RaceField {
 public:
  // One race car as the standings see it.
  struct Car {
    engine::ObjectId id;  // the car's motion component
    int carId = 0;
    float moveLen = 0.0f;
    bool isFinish = false;
    RaceTime runningTime;
    bool isPlayer = false;
  };

  // The race scene's field while it exists; null otherwise.
  static RaceField* Instance;

  virtual ~RaceField() = default;

  // The opening camera sweep; when it ends the countdown opens.
  virtual void ShowStartAnim() = 0;
  // The player's place now becomes the final one (GameData::rank).
  virtual void SetFinalRank() = 0;
  // A granted revive: more time and a free speed-up.
  virtual void Reborn() = 0;
  // The player car's win or fail animation.
  virtual void PlayerWin() = 0;
  virtual void PlayerFail() = 0;
  // No more pickups appear on the road.
  virtual void StopPickups() = 0;
  // Clears the flags that allow an offer once per race.
  virtual void ResetOncePerRaceFlags() = 0;

  virtual GameLevelModel gameLevelModel() const = 0;
  // The race clock.
  virtual RaceTime playerUseTime() const = 0;
  // The race's time limit (more after each revive).
  virtual RaceTime totalUseTime() const = 0;
  // Every car, last first (the leader is the last element).
  virtual std::vector<Car> GetCarMoveSortList() const = 0;
  // Writes the finish flag and time of car.id back to that car.
  virtual void SetCarResult(const Car& car) = 0;
};

}  // namespace game
