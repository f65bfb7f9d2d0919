#include "game/rewardscreens/achievement_controllor.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/achievement_data.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/rewards/achievement_check_manager.h"

namespace game {

AchievementControllor* AchievementControllor::Instance = nullptr;

namespace {

void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
  if (engine::UILabel* target = label.Get()) target->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void AchievementItem::InitData() {
  const AchievementData& table = AchievementData::Instance();
  PlayerData& profile = PlayerData::Instance();
  achievementLevel = table.GetLevel(achievementId);
  if (engine::UISprite* icon = IconImage.Get()) icon->SetSpriteName(table.GetIconName(achievementId));
  SetText(TitleText, table.GetTitleName(achievementId));
  SetText(DescText, table.GetDesc(achievementId));
  isCumulative = table.GetIsCumulative(achievementId);
  curNum = static_cast<int>(profile.GetAchievementCurrentNum(achievementIndex));
  targetNum = table.GetTargetNum(achievementId);
  SetText(ProgressText, fmt::format("{}/{}", curNum, targetNum));
  if (engine::UIProgressBar* bar = progress.Get()) {
    bar->SetValue(static_cast<float>(curNum) / static_cast<float>(targetNum));
  }
  if (profile.GetAchievementAreadyIsGet(achievementIndex) != 0) {
    SetGetState(GetState::AfterGet);
  } else {
    SetGetState(curNum < targetNum ? GetState::BeforeGet : GetState::NowGet);
  }
  const std::vector<int> counts = table.GetRewardCountArr(achievementId);
  SetText(CoinCountText, fmt::format("x{}", counts.empty() ? 0 : counts[0]));
  SetText(JewelCountText, fmt::format("x{}", counts.size() < 2 ? 0 : counts[1]));
}

void AchievementItem::SetGetState(GetState state) {
  getState = state;
  SetActive(BeforeGet, state == GetState::BeforeGet);
  SetActive(NowGet, state == GetState::NowGet);
  SetActive(ContentGO, state != GetState::AfterGet);
  SetActive(AfterGet, state == GetState::AfterGet);
}

void AchievementItem::GetOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  if (getState != GetState::NowGet) return;
  AchievementCheckManager::Instance()->ClaimSlot(achievementIndex);
  if (AchievementControllor* screen = AchievementControllor::Instance) {
    screen->RefreshData();
    screen->SortAchievementItem();
  }
}

void AchievementControllor::Awake() {
  Instance = this;
}

void AchievementControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AchievementControllor::Init() {
  InitData();
  // Through Instance, so that the checker, which outlives the screen, never
  // reaches a screen that is gone.
  AchievementCheckManager::Instance()->progressChanged = [] {
    if (AchievementControllor* screen = Instance) screen->RefreshData();
  };
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  UIBoxBase::Init();
}

void AchievementControllor::InitData() {
  AchievementCheckManager::Instance()->Init();
  const std::vector<int> ids = PlayerData::Instance().GetAchievementIds().value_or(std::vector<int>{});
  itemCount = static_cast<int>(ids.size());
  AchievementItemList.clear();
  engine::GameObject* container = ItemContainer.Get();
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  int claimable = 0;
  for (int i = 0; i < itemCount; ++i) {
    engine::GameObject* node = pool.Spawn("AchievementItem", container);
    AchievementItem* row = node ? node->GetComponent<AchievementItem>() : nullptr;
    if (!row) {
      engine::Log("Achievements: the row template \"AchievementItem\" has no AchievementItem");
      continue;
    }
    node->SetName(fmt::format("AchievementItem{}", i));
    // On the screen's render layer, which its input layer's camera listens to.
    if (container) node->SetLayerRecursively(container->Layer());
    node->GetTransform().SetLocalPosition({0.0f, 110.0f - ItemLength * static_cast<float>(i), 0.0f});
    row->achievementId = ids[static_cast<size_t>(i)];
    row->achievementIndex = i;
    if (row->goGetButton.Get()) row->goGetButton->onClick.push_back([row] { row->GetOnClick(); });
    row->InitData();
    AchievementItemList.emplace_back(row);
    if (row->getState == GetState::NowGet) ++claimable;
  }
  SetBadge(claimable);
}

void AchievementControllor::RefreshData() {
  int claimable = 0;
  for (const auto& item : AchievementItemList) {
    AchievementItem* row = item.Get();
    if (!row) continue;
    row->InitData();
    if (row->getState == GetState::NowGet) ++claimable;
  }
  SetBadge(claimable);
}

bool AchievementControllor::CompareAchievementItem(const AchievementItem& x, const AchievementItem& y) {
  return std::tuple(static_cast<int>(x.getState), x.achievementLevel, x.achievementId) <
         std::tuple(static_cast<int>(y.getState), y.achievementLevel, y.achievementId);
}

void AchievementControllor::SortAchievementItem() {
  std::stable_sort(AchievementItemList.begin(), AchievementItemList.end(), [](const auto& a, const auto& b) {
    if (!a.Get() || !b.Get()) return b.Get() == nullptr && a.Get() != nullptr;
    return CompareAchievementItem(*a.Get(), *b.Get());
  });
  for (size_t p = 0; p < AchievementItemList.size(); ++p) {
    if (AchievementItem* row = AchievementItemList[p].Get()) {
      row->GetGameObject()->GetTransform().SetLocalPosition(
          {0.0f, 110.0f - ItemLength * static_cast<float>(p), 0.0f});
    }
  }
}

void AchievementControllor::SetBadge(int count) {
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->SetAchievementCount(count);
}

void AchievementControllor::Show() {
  UIBoxBase::Show();
  SortAchievementItem();
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Achievement,
                              {"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

void AchievementControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::Achievement);
}

void AchievementControllor::Back() {
  CloseOnClick();
}

void AchievementControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
