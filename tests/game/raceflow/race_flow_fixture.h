// The race-flow tests' common ground: a scratch copy of the shipped tables in
// the game sandbox, the counters and a recording race field that keeps what
// the race flow asks of it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/race_field.h"
#include "game/sceneflow/global_const.h"
#include "tests/support/game_sandbox.h"

namespace game::testing {

// Records every call; the cars are whatever the test puts in `cars`.
class RecordingField : public RaceField {
 public:
  RecordingField() { Instance = this; }
  ~RecordingField() override {
    if (Instance == this) Instance = nullptr;
  }

  void ShowStartAnim() override { Note("ShowStartAnim"); }
  void SetFinalRank() override {
    Note("SetFinalRank");
    if (GameData::Instance) GameData::Instance->SetRank(finalRank);
  }
  void Reborn() override { Note("Reborn"); }
  void PlayerWin() override { Note("PlayerWin"); }
  void PlayerFail() override { Note("PlayerFail"); }
  void StopPickups() override { Note("StopPickups"); }
  void ResetOncePerRaceFlags() override { Note("ResetOncePerRaceFlags"); }
  GameLevelModel gameLevelModel() const override { return mode; }
  RaceTime playerUseTime() const override { return useTime; }
  RaceTime totalUseTime() const override { return timeLimit; }
  std::vector<Car> GetCarMoveSortList() const override { return cars; }
  void SetCarResult(const Car& car) override { results.push_back(car); }

  void Note(const std::string& call) { calls.push_back(call); }

  GameLevelModel mode = GameLevelModel::Rank;
  RaceTime useTime;
  RaceTime timeLimit;
  int finalRank = 1;
  std::vector<Car> cars;
  std::vector<Car> results;
  std::vector<std::string> calls;
};

class RaceFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Random::Seed(11);
    GlobalConst::FirstIn = false;
    sandbox.UseCopyOfShippedAssets();
  }

  void WriteTable(const std::string& name, const std::string& header, const std::vector<std::string>& rows) {
    sandbox.WriteTable(name, header, rows);
  }

  static void Frames(int count) { engine::World::Instance().StepFrames(count); }
  // Whole frames until `seconds` of game time have passed, and one more: a
  // wait never ends in the frame it began.
  static void Seconds(float seconds) {
    Frames(static_cast<int>(seconds * engine::World::kDefaultTargetFrameRate + 0.5f) + 1);
  }
  static float Now() { return engine::World::Instance().Time(); }

  GameData* gameData = nullptr;
  RecordingField field;
  test_support::GameSandbox sandbox;
};

}  // namespace game::testing
