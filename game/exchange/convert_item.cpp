/*
 * Shows one trade of the convert center and carries it out. Init reads the fixed parts of the
 * table row once, and InitData rereads the owned counts and the cost whenever they may have
 * changed. SetProgress turns their ratio into convertFlag, which the convert center counts for the
 * badge. A conversion changes the profile first and then refreshes the rows, so the display
 * follows the new counts.
 */
#include "game/exchange/convert_item.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_progress_bar.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/box_parts.h"
#include "game/exchange/convert_center_controllor.h"
#include "game/exchange/convert_center_data.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"

namespace game {

void ConvertItem::Init(int rowIndex) {
  index = rowIndex;
  const ConvertCenterData& table = ConvertCenterData::Instance();
  itemType = table.GetItemType(index);
  fruitItemType = table.GetFruitItemType(index);
  SetIconImage(table.GetTargetIcon(index));
  SetFruitImage(table.GetMaterialIcon(index));
  SetTitleText(table.GetTargetName(index));
  // Comes last because it needs the index and both item types set above.
  InitData();
}

void ConvertItem::InitData() {
  PlayerData& profile = PlayerData::Instance();
  SetCountText(profile.GetItemNum(itemType));
  fruitCount = profile.GetItemNum(fruitItemType);
  totalCount = ConvertCenterData::Instance().GetMaterialCount(index);
  SetFruitCountText(fruitCount, totalCount);
  if (totalCount <= 0) {
    // A row that costs nothing would pay without end: it never converts.
    engine::Log("ConvertItem: row {} of {} needs {} material; it cannot be converted", index,
                ConvertCenterData::kFileName, totalCount);
    // Zero progress also clears convertFlag, which hides the button and keeps the row out of the
    // badge; returning here avoids the division by zero.
    SetProgress(0.0f);
    return;
  }
  // Owning 3 of 12 gives 0.25 and no button; 12 of 12 gives 1.0 and shows it. A surplus, such as
  // 15 of 12, passes 1.25 on to the bar.
  SetProgress(static_cast<float>(fruitCount) / static_cast<float>(totalCount));
}

void ConvertItem::SetIconImage(std::string iconName) {
  box_parts::SetSprite(IconImage.Get(), std::move(iconName));
}

void ConvertItem::SetFruitImage(std::string fruitName) {
  box_parts::SetSprite(FruitImage.Get(), std::move(fruitName));
}

void ConvertItem::SetTitleText(std::string title) {
  box_parts::SetText(TitleText.Get(), std::move(title));
}

void ConvertItem::SetCountText(int count) {
  box_parts::SetText(CountText.Get(), fmt::format("x{}", count));
}

void ConvertItem::SetFruitCountText(int owned, int needed) {
  box_parts::SetText(FruitCountText.Get(), fmt::format("{}/{}", owned, needed));
}

void ConvertItem::SetProgress(float percent) {
  convertFlag = percent >= 1.0f;
  if (engine::UIButton* convert = goConvertButton.Get()) convert->GetGameObject()->SetActive(convertFlag);
  box_parts::SetActive(TipText.Get(), !convertFlag);
  if (engine::UIProgressBar* bar = progress.Get()) bar->SetValue(percent);
}

void ConvertItem::ConvertOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  // Checks the counts stored by the last InitData, so they must be refreshed after each change of
  // the items.
  if (totalCount <= 0 || fruitCount < totalCount) return;
  if (engine::ParticleSystem* effect = OnClickParticle.Get()) effect->Play();
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  PlayerData& profile = PlayerData::Instance();
  profile.ReduceItemNum(fruitItemType, totalCount);
  profile.AddItemNum(itemType, 1);
  if (ConvertCenterControllor* center = ConvertCenterControllor::Instance) {
    // Refreshes every row, not just this one, since other rows may use the same material or the
    // item just gained; it also updates the badge. Without the dialog, only this row is refreshed.
    center->RefreshData();
  } else {
    InitData();
  }
  if (engine::ParticleSystem* effect = particle.Get()) effect->Play();
  CollectInfoEvent::SendEvent("兑换类型", {std::string(ItemTypeName(itemType))});
}

}  // namespace game
