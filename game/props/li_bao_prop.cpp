#include "game/props/li_bao_prop.h"

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "game/data/level_data.h"
#include "game/profile/player_data.h"
#include "game/props/prop_control.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/raceflow/game_data.h"

namespace game {

namespace {
constexpr int kGiftFlyBombCount = 3;
}  // namespace

void LiBaoProp::Init() {
  PropsBase::Init();
  PlayerData& profile = PlayerData::Instance();
  bool shown = false;
  if (!profile.IsWuJinGameMode() && !isShow) {
    const int level = profile.GetSelectedLevel();
    const LevelData& levels = LevelData::Instance();
    shown = levels.GetYizeGiftState(level) != 0 || levels.GetFreeYizeGiftState(level) == 1;
  }
  GetGameObject()->SetActive(shown);
  if (!shown) return;
  isShow = true;
  for (engine::Transform* model : GetTransform().Children()) {
    engine::Tween::RotateLocal(model->GetGameObject(), {0.0f, 180.0f, 0.0f}, kSpinTime)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1);
  }
}

void LiBaoProp::GetItem(PropControl& propCon) {
  if (!propCon.isPlayer) return;
  PropsBase::GetItem(propCon);
}

void LiBaoProp::Complete() {
  const CarManager* cars = CarManager::Instance;
  CarMove* player = cars ? cars->playerCarMove.Get() : nullptr;
  PropControl* props = player ? player->propCon.Get() : nullptr;
  if (!props) return;
  props->StartFlyBomb(kGiftFlyBombCount);
  if (GameData* data = GameData::Instance) data->SetItemUseCount(data->itemUseCount() + 1);
}

}  // namespace game
