// The ghost of a race: where the player's car was along the race clock.
// RaceGhostRecorder takes it down while a race runs; RaceGhostCar shows a
// kept run in a later race as a see-through copy of the player's car that
// follows it on the same clock. Only time-limit levels (the fastest won run)
// and the endless mode (the longest run) keep a ghost.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/data/game_level_model.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class CarMove;

// Where the car was at a reading of the race clock.
struct GhostPose {
  int64_t microseconds = 0;
  engine::Vector3 position;
  engine::Quaternion rotation = engine::Quaternion::Identity();
  friend bool operator==(const GhostPose&, const GhostPose&) = default;
};

// How a mode's runs are weighed: the race time of a won time-limit race
// (less is better) or the distance of an endless run (more is better).
enum class GhostMeasure { RaceTime, Distance };
// Nullopt for the modes that keep no ghost.
std::optional<GhostMeasure> GhostMeasureOf(GameLevelModel mode);
// Whether `score` beats `best` under the measure.
bool GhostBeats(GhostMeasure measure, float score, float best);

// The car's place at race time `microseconds`, between the two poses around
// it; nullopt before the first pose and after the last.
std::optional<GhostPose> GhostPoseAt(const std::vector<GhostPose>& poses, int64_t microseconds);

// One race's run as recorded.
struct RaceGhostRun {
  std::vector<GhostPose> poses;
  // Set by ScoreGhostRun once the race is over, when the run can be a ghost.
  std::optional<GhostMeasure> measure;
  std::optional<float> score;
};

// The run's measure and score from the race scene once the race is over:
// the player's time in a won time-limit race (the result screen shown), the
// distance driven in the endless mode (however the run stopped); left unset
// for any other mode or outcome.
void ScoreGhostRun(RaceGhostRun& run);

// On the player's car: one pose per kGhostInterval of race time, from the
// start until the car is over the finish line. A vector push per pose.
class RaceGhostRecorder : public engine::Component {
 public:
  static constexpr int64_t kGhostInterval = 40'000;

  // Where the poses go; it must outlive the race.
  RaceGhostRun* run = nullptr;

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Ref<CarMove> car_;
};

// Follows a kept run: after each frame's steps the ghost is put where the run's car was at
// the race clock's reading, and hidden where the run has no pose.
class RaceGhostCar : public engine::Component {
 public:
  // The main colour's opacity of the ghost's parts.
  static constexpr float kOpacity = 0.35f;
  // How far the parts' colours are taken towards white.
  static constexpr float kPaleness = 0.5f;

  std::vector<GhostPose> poses;

  void LateUpdate() override;
  // Puts the ghost where the run's car was at the race clock's reading now.
  void Place();
  // Whether the ghost is shown now.
  bool Shown() const;

 private:
  bool shown_ = false;
};

// A see-through copy of the player's car's visible parts (its look as the
// race starts), following `poses`; null when the race scene has no player's car.
engine::GameObject* CreateGhostCar(std::vector<GhostPose> poses);

}  // namespace game
