/*
 * Shows the final standings and leads on to the result screen. Show turns the HUD off, fills the
 * rows and starts a timer; the timer and the back key both end in Hide, which calls the
 * controller's ShowEndGame. FillRows takes the cars from RaceField, has Standings put them in
 * order, and slides one row in per car.
 */
#include "game/raceflow/game_rank_controler.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "game/audio/audio_manger.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_rank_item.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {
// Rows slide in from the right, one after the other.
constexpr float kRowStartX = 600.0f;
// Row 3 starts after 3 * 0.15 = 0.45 s and settles at 0.75 s, well inside the 5 s the screen stays
// up.
constexpr float kRowSlideTime = 0.3f;
constexpr float kRowDelayStep = 0.15f;
}  // namespace

GameRankControler* GameRankControler::Instance = nullptr;

void GameRankControler::OnDestroy() {
  // Clears the pointer only if it is still this object, so a newer panel's claim survives the old
  // one's end.
  if (Instance == this) Instance = nullptr;
}

void GameRankControler::Init() {
  Instance = this;
  UIBoxBase::Init();
}

void GameRankControler::Show() {
  UIBoxBase::Show();
  if (GamePlayerUIControllor* hud = GamePlayerUIControllor::Instance) hud->GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  FillRows();
  StartSequence("IEDelayHide", IEDelayHide());
}

engine::Sequence GameRankControler::IEDelayHide() {
  co_await engine::WaitForSeconds(kShowTime);
  // After an early exit by the back key this call can still come; the active check in Hide turns
  // it away.
  Hide();
}

void GameRankControler::Hide() {
  // Hidden once only: a second hide would open the result screen twice.
  if (!GetGameObject()->ActiveSelf()) return;
  UIBoxBase::Hide();
  // This is what makes a second Hide return early, so it has to come before ShowEndGame.
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::GameRank);
  if (GameController* controller = GameController::Instance) controller->ShowEndGame();
}

void GameRankControler::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

std::vector<RaceField::Car> GameRankControler::Standings(GameLevelModel mode,
                                                         std::vector<RaceField::Car> cars,
                                                         RaceTime playerUseTime) {
  // The list arrives last car first. Turning it round puts the leader on top and sets the order
  // that ties keep below.
  std::reverse(cars.begin(), cars.end());
  if (mode == GameLevelModel::Weedout) {
    const auto player =
        std::find_if(cars.begin(), cars.end(), [](const RaceField::Car& car) { return car.isPlayer; });
    // With no player to measure against, the cars go back leader first with their own results
    // unchanged.
    if (player == cars.end()) return cars;
    const float playerLen = player->moveLen;
    for (RaceField::Car& car : cars) {
      // With the player at 250, cars at 300 and 250 count as finished and get the player's time,
      // while one at 200 does not.
      car.isFinish = car.moveLen >= playerLen;
      if (car.isFinish) car.runningTime = playerUseTime;
    }
    return cars;
  }
  // The sort must be stable: a plain sort could swap cars with equal times and lose their distance
  // order.
  std::stable_sort(cars.begin(), cars.end(), [](const RaceField::Car& a, const RaceField::Car& b) {
    return a.runningTime < b.runningTime;
  });
  return cars;
}

void GameRankControler::FillRows() {
  RaceField* field = RaceField::Instance;
  std::vector<RaceField::Car> rows;
  if (field) {
    const GameLevelModel mode = field->gameLevelModel();
    rows = Standings(mode, field->GetCarMoveSortList(), field->playerUseTime());
    if (mode == GameLevelModel::Weedout) {
      // Standings works on its own copy, so the elimination results have to be written back to the
      // race field.
      for (const RaceField::Car& car : rows) field->SetCarResult(car);
    }
  }
  for (size_t i = 0; i < itemList.size(); ++i) {
    GameRankItem* item = itemList[i].Get();
    if (!item) continue;
    engine::GameObject& row = *item->GetGameObject();
    // Rows without a car are switched off; cars beyond the last row are not shown.
    if (i >= rows.size()) {
      row.SetActive(false);
      continue;
    }
    const RaceField::Car& car = rows[i];
    row.SetActive(true);
    // A negative time is the signal by which SetData tells an unfinished car.
    const float useTime = car.isFinish ? static_cast<float>(car.runningTime.Seconds()) : -1.0f;
    item->SetData(static_cast<int>(i) + 1, car.carId, useTime, car.isPlayer);
    // Only x changes, so each row keeps the height it has in the layout.
    engine::Vector3 at = row.GetTransform().LocalPosition();
    at.x = kRowStartX;
    row.GetTransform().SetLocalPosition(at);
    at.x = 0.0f;
    engine::Tween::MoveLocal(row, at, kRowSlideTime)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(kRowDelayStep * static_cast<float>(i));
  }
}

}  // namespace game
