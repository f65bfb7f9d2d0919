/*
 * Takes the gift pack from its appearance to its reward. Init decides whether this pack is shown
 * and records that in the static isShow, GetItem pauses the race and opens the gift screen, and
 * the screen receives Complete as its callback. Complete is static, so it finds the player's car
 * afresh and does not depend on the pickup still existing.
 */
#include "game/props/li_bao_prop.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "game/data/level_data.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/rewards/daily_mission_check_manager.h"

namespace game {

namespace {
constexpr int kGiftFlyBombCount = 3;
}  // namespace

void LiBaoProp::Init() {
  PropsBase::Init();
  PlayerData& profile = PlayerData::Instance();
  bool shown = false;
  // isShow is shared by all packs, so after one has been shown, a later Init hides its own pack
  // until the flag is cleared.
  if (!profile.IsWuJinGameMode() && !isShow) {
    const int level = profile.GetSelectedLevel();
    const LevelData& levels = LevelData::Instance();
    shown = levels.GetYizeGiftState(level) != 0 || levels.GetFreeYizeGiftState(level) == 1;
  }
  GetGameObject()->SetActive(shown);
  // A hidden pack returns before isShow is set; otherwise it would use up the race's single
  // showing.
  if (!shown) return;
  isShow = true;
  for (engine::Transform* model : GetTransform().Children()) {
    engine::Tween::RotateLocal(model->GetGameObject(), {0.0f, 180.0f, 0.0f}, kSpinTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
  }
}

void LiBaoProp::GetItem(PropControl& propCon) {
  // The ActiveSelf check keeps a second contact with an already hidden pack from opening the
  // screen again.
  if (!propCon.isPlayer || !GetGameObject()->ActiveSelf()) return;
  PropsBase::GetItem(propCon);
  LevelGiftControllor* screen = LevelGiftControllor::Instance;
  if (!screen) {
    // Nothing could resume a race paused here.
    engine::Log("LiBaoProp: no gift screen; the race goes on without it");
    return;
  }
  const int level = PlayerData::Instance().GetSelectedLevel();
  // The free gift takes precedence when a level offers both kinds.
  const bool free = LevelData::Instance().GetFreeYizeGiftState(level) == 1;
  if (GameController* controller = GameController::Instance) controller->PauseGame();
  screen->Show(free ? LevelGiftType::FreeYizeGift : LevelGiftType::YizeGift, &LiBaoProp::Complete, true);
  if (!free) {
    CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Gift_Light,
                                {"State", "自动弹出", "Level", std::to_string(level)});
  }
}

void LiBaoProp::Complete() {
  const CarManager* cars = CarManager::Instance;
  CarMove* player = cars ? cars->playerCarMove.Get() : nullptr;
  PropControl* props = player ? player->propCon.Get() : nullptr;
  // Without a player car nothing is started, and no prop use is counted either.
  if (!props) return;
  props->StartFlyBomb(kGiftFlyBombCount);
  DailyMissionCheckManager::Instance()->Check(DailyMissionType::UseProp, 1);
  if (GameData* data = GameData::Instance) data->SetItemUseCount(data->itemUseCount() + 1);
}

}  // namespace game
