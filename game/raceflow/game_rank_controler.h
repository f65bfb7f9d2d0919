// The final standings (module GameRank): one row per car, leader first, with
// the finishing times; it stays 5 s (or until the back key) and then the
// result screen opens.
#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/data/game_level_model.h"
#include "game/frontend/ui_box_base.h"
#include "game/raceflow/race_field.h"

namespace game {

class GameRankItem;

class GameRankControler : public UIBoxBase {
 public:
  static constexpr float kShowTime = 5.0f;

  // The standings while they exist.
  static GameRankControler* Instance;

  // The rows, one per possible car.
  std::vector<engine::Ref<GameRankItem>> itemList;

  void OnDestroy() override;

  void Init() override;
  // Hides the HUD, fills the rows and hides itself kShowTime later.
  void Show() override;
  // Opens the result screen.
  void Hide() override;
  void Back() override;

  // The rows' order, leader first, from the cars last first. In an
  // elimination race the cars not behind the player count as finished with
  // the player's time and the others as not finished, in distance order; in
  // the other modes the order is by race time, ties kept in distance order.
  static std::vector<RaceField::Car> Standings(GameLevelModel mode, std::vector<RaceField::Car> lastFirst,
                                               RaceTime playerUseTime);

 private:
  void FillRows();
  engine::Sequence IEDelayHide();
};

}  // namespace game
