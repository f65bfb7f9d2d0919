/*
 * Fills one activity row from its table line and decides which of its two buttons shows. Init
 * stores the row number and module first, because SetBtnState and GoOnClick both work from the
 * stored module. The switches are read from the host's PlatformSetting at each SetBtnState call,
 * not cached.
 */
#include "game/exchange/activity_item.h"

#include "engine/ui/ui_button.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/activity_data.h"
#include "game/exchange/box_parts.h"
#include "game/menu/scene_modules.h"
#include "game/platform/platform_setting.h"

namespace game {

bool ActivityItem::IsSwitchedOn(UISceneModuleType module) {
  const PlatformSetting* host = PlatformSetting::Instance;
  // Without a host object every feature counts as switched off, so the row shows its grey button.
  if (!host) return false;
  switch (module) {
    case UISceneModuleType::ExchangeActivity:
      return host->isOpenExchangeActivity;
    case UISceneModuleType::LuckyNumbers:
      return host->isOpenLuckyNumbersActivity;
    case UISceneModuleType::GamePlayingActivity:
      return host->isOpenGamePlayingActivity;
    case UISceneModuleType::ClearanceRedPaper:
      return host->isOpenClearanceRedPaper;
    default:
      return false;
  }
}

void ActivityItem::Init(int rowIndex) {
  index = rowIndex;
  const ActivityData& table = ActivityData::Instance();
  SetIconImage(table.GetIconName(index));
  SetTitleText(table.GetTitle(index));
  SetDescText(table.GetDesc(index));
  goSceneModuleType = table.GetUISceneModuleType(index);
  // Must follow the module assignment: before it, the field still holds MainInterface, which has
  // no switch and would grey the row.
  SetBtnState();
}

void ActivityItem::SetBtnState() {
  const bool enabled = IsSwitchedOn(goSceneModuleType);
  // The two buttons are set to opposite states from one flag, so a row having both shows exactly
  // one.
  if (engine::UIButton* go = goGetButton.Get()) go->GetGameObject()->SetActive(enabled);
  if (engine::UIButton* gray = grayGetButton.Get()) gray->GetGameObject()->SetActive(!enabled);
}

void ActivityItem::GoOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  ShowModuleInScene(goSceneModuleType);
}

void ActivityItem::SetIconImage(std::string iconName) {
  box_parts::SetSprite(IconImage.Get(), std::move(iconName));
}

void ActivityItem::SetTitleText(std::string title) {
  box_parts::SetText(TitleText.Get(), std::move(title));
}

void ActivityItem::SetDescText(std::string desc) {
  box_parts::SetText(DescText.Get(), std::move(desc));
}

}  // namespace game
