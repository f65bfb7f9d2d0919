// The two process-wide reward checkers, made when a scene is built so that the
// profile's achievement reports reach the checker from the first change on.
#pragma once

namespace game {

void StartRewardCheckers();

}  // namespace game
