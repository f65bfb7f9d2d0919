#include "game/raceflow/mission_board.h"

namespace game {

MissionBoard* MissionBoard::Instance = nullptr;

void MissionBoard::Awake() {
  Instance = this;
}

void MissionBoard::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

}  // namespace game
