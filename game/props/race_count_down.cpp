/*
 * Runs a caller's timer down frame by frame; without a GameData it runs on as if unpaused.
 */
#include "game/props/race_count_down.h"

#include "engine/core/world.h"
#include "game/raceflow/game_data.h"

namespace game {

engine::Sequence CountDownRaceTime(float& seconds) {
  while (seconds > 0.0f) {
    co_await engine::WaitForNextFrame();
    const GameData* data = GameData::Instance;
    if (!data || !data->IsPause()) seconds -= engine::World::Instance().DeltaTime();
  }
}

}  // namespace game
