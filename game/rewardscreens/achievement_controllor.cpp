/*
 * Builds a scrolling list with one row per achievement id in the profile and keeps the rows, their
 * order and the main menu's badge in step with the stored progress. Init spawns the rows, then
 * hooks up the checker and key navigation; from then on RefreshData redraws the contents from a
 * fresh progress read without moving a row. Order is a separate step: Show sorts and places the
 * rows at once, while a claim sorts and animates them. AchievementItemList holds the display
 * order, whereas a row's achievementIndex and node name keep its slot number, so sorting does not
 * change which slot a claim goes to.
 */
#include "game/rewardscreens/achievement_controllor.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/tween.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/achievement_data.h"
#include "game/frontend/public_scene_object.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/profile/profile_lists.h"
#include "game/rewards/achievement_check_manager.h"
#include "game/rewardscreens/reward_effect.h"

namespace game {

AchievementControllor* AchievementControllor::Instance = nullptr;

namespace {

void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
  if (engine::UILabel* target = label.Get()) target->SetText(text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void Deactivate(const engine::Ref<engine::ParticleSystem>& effect) {
  if (engine::ParticleSystem* particles = effect.Get()) particles->GetGameObject()->SetActive(false);
}

// The scroll area shows this many rows, over a content a little longer than its rows.
constexpr float kVisibleRows = 3.7f;
// In row lengths, like kVisibleRows. Ten rows of 115 give a content of 10.9 * 115 = 1253.5 and a
// view of 3.7 * 115 = 425.5.
constexpr float kContentTail = 0.9f;
// The rows' places, from the top: the first at y = 110.
constexpr float kFirstRowY = 110.0f;
// After a claim: the claimed row leaves to x = 1500, and the rows move to
// their new places, each 0.05 s after the one above it.
constexpr float kClaimedRowX = 1500.0f;
constexpr float kMoveTime = 0.2f;
// Equal to kMoveTime, so the top row starts moving just as the claimed row has finished leaving.
// The row at position 3 waits 0.2 + 3 * 0.05 = 0.35 s.
constexpr float kMoveDelay = 0.2f;
constexpr float kMoveDelayPerRow = 0.05f;
constexpr float kSecondEffectDelay = 0.05f;

// Positions count from 0 and y falls going down: with a length of 115, position 2 lies at 110 -
// 230 = -120.
float RowY(float itemLength, size_t position) {
  return kFirstRowY - itemLength * static_cast<float>(position);
}

}  // namespace

// Takes both lists together, so that the rows of one redraw are judged by the same snapshot.
AchievementProgress AchievementProgress::Read() {
  PlayerData& profile = PlayerData::Instance();
  return {profile.GetAchievementCurrentNum(), profile.GetAchievementAreadyIsGet()};
}

// achievementId picks the table entry and achievementIndex the progress slot, so both must be set
// before this runs. It rewrites texts, bar and state in full, which lets RefreshData call it again
// on a row already in use.
void AchievementItem::InitData(const AchievementProgress& slots) {
  const AchievementData& table = AchievementData::Instance();
  achievementLevel = table.GetLevel(achievementId);
  if (engine::UISprite* icon = IconImage.Get()) icon->SetSpriteName(table.GetIconName(achievementId));
  SetText(TitleText, table.GetTitleName(achievementId));
  SetText(DescText, table.GetDesc(achievementId));
  isCumulative = table.GetIsCumulative(achievementId);
  // The cast drops fractions: a stored 9.7 towards a target of 10 shows as 9/10 and is not yet
  // claimable.
  curNum = static_cast<int>(SlotOrZero(slots.currentNum, achievementIndex));
  targetNum = table.GetTargetNum(achievementId);
  SetText(ProgressText, fmt::format("{}/{}", curNum, targetNum));
  if (engine::UIProgressBar* bar = progress.Get()) {
    bar->SetValue(static_cast<float>(curNum) / static_cast<float>(targetNum));
  }
  // The taken flag is tested before the count. A claimed slot at 12/10 would otherwise come out as
  // NowGet and offer its reward again.
  if (SlotOrZero(slots.alreadyIsGet, achievementIndex) != 0) {
    SetGetState(GetState::AfterGet);
  } else {
    SetGetState(curNum < targetNum ? GetState::BeforeGet : GetState::NowGet);
  }
  // Entry 0 is the coin count and entry 1 the jewel count; an entry the table does not give shows
  // as x0.
  const std::vector<int> counts = table.GetRewardCountArr(achievementId);
  SetText(CoinCountText, fmt::format("x{}", counts.empty() ? 0 : counts[0]));
  SetText(JewelCountText, fmt::format("x{}", counts.size() < 2 ? 0 : counts[1]));
}

// ContentGO stays on for both unclaimed states and goes off once the reward is taken, when
// AfterGet replaces it.
void AchievementItem::SetGetState(GetState state) {
  getState = state;
  SetActive(BeforeGet, state == GetState::BeforeGet);
  SetActive(NowGet, state == GetState::NowGet);
  SetActive(ContentGO, state != GetState::AfterGet);
  SetActive(AfterGet, state == GetState::AfterGet);
}

// Sounds and the click effect answer every press, but only a NowGet row goes on to claim. The
// claim must precede RefreshData, which re-reads the progress, and the refresh must precede the
// move, which sorts by the states that the refresh has just set.
void AchievementItem::GetOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  AudioManger::Instance()->PlaySound(SoundName::CashMachine);
  PlayRewardEffect(OnClickParticle);
  if (getState != GetState::NowGet) return;
  AchievementCheckManager::Instance()->ClaimSlot(achievementIndex);
  if (AchievementControllor* screen = AchievementControllor::Instance) {
    screen->RefreshData();
    screen->MoveItemPosAfterGet(*this);
  }
  PlayRewardEffect(Particle1);
  Invoke("PlayParticle2", kSecondEffectDelay, [this] { PlayRewardEffect(Particle2); });
}

void AchievementItem::OnDisable() {
  Deactivate(Particle1);
  Deactivate(Particle2);
}

void AchievementControllor::Awake() {
  Instance = this;
}

// The check matters when a new screen has woken before the old one is destroyed: the old one must
// not clear the newer pointer.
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
  // Key navigation scrolls the list to the focused row while the list shows.
  PublicSceneObject::Instance()->onFocusItem["Achievement"] = [](engine::UIButton* item) {
    AchievementControllor* screen = Instance;
    if (!screen || !screen->GetGameObject()->ActiveInHierarchy()) return;
    screen->SetCenterPosition(item);
    PublicSceneObject::Instance()->PlaceBtnToGrid(true);
  };
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  UIBoxBase::Init();
}

// The checker is initialised before the ids and the progress are read. A profile without ids gives
// an empty list and a badge of 0. Rows are placed in slot order here; the sorted order comes with
// Show.
void AchievementControllor::InitData() {
  AchievementCheckManager::Instance()->Init();
  const std::vector<int> ids = PlayerData::Instance().GetAchievementIds().value_or(std::vector<int>{});
  itemCount = static_cast<int>(ids.size());
  AchievementItemList.clear();
  engine::GameObject* container = ItemContainer.Get();
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  const AchievementProgress progress = AchievementProgress::Read();
  int claimable = 0;
  for (int i = 0; i < itemCount; ++i) {
    engine::GameObject* node = pool.Spawn("AchievementItem", container);
    AchievementItem* row = node ? node->GetComponent<AchievementItem>() : nullptr;
    if (!row) {
      engine::Log("Achievements: the row template \"AchievementItem\" has no AchievementItem");
      // The slot number still advances past a failed row, so later rows keep the index that
      // matches their progress and their claim.
      continue;
    }
    // SetCenterPosition finds a row by this name, so the two formats must stay the same.
    node->SetName(fmt::format("AchievementItem{}", i));
    // On the screen's render layer, which its input layer's camera listens to.
    if (container) node->SetLayerRecursively(container->Layer());
    node->GetTransform().SetLocalPosition({0.0f, RowY(ItemLength, static_cast<size_t>(i)), 0.0f});
    // Both fields have to be in place before InitData below, which looks up the table and the
    // progress with them.
    row->achievementId = ids[static_cast<size_t>(i)];
    row->achievementIndex = i;
    if (row->goGetButton.Get()) row->goGetButton->onClick.push_back([row] { row->GetOnClick(); });
    row->InitData(progress);
    AchievementItemList.emplace_back(row);
    if (row->getState == GetState::NowGet) ++claimable;
  }
  if (engine::UIScrollView* area = scroll.Get()) {
    area->SetContentLength((static_cast<float>(itemCount) + kContentTail) * ItemLength);
    area->SetViewLength(kVisibleRows * ItemLength);
  }
  SetBadge(claimable);
}

// The claimable rows are counted afresh rather than adjusted, so the badge cannot drift from what
// the rows show.
void AchievementControllor::RefreshData() {
  const AchievementProgress progress = AchievementProgress::Read();
  int claimable = 0;
  for (const auto& item : AchievementItemList) {
    AchievementItem* row = item.Get();
    if (!row) continue;
    row->InitData(progress);
    if (row->getState == GetState::NowGet) ++claimable;
  }
  SetBadge(claimable);
}

// Works through the numeric values of GetState (1, 2, 3), so renumbering that enum would reorder
// the screen. A NowGet row of level 3 comes before a BeforeGet row of level 1, because level and
// id only break ties.
bool AchievementControllor::CompareAchievementItem(const AchievementItem& x, const AchievementItem& y) {
  return std::tuple(static_cast<int>(x.getState), x.achievementLevel, x.achievementId) <
         std::tuple(static_cast<int>(y.getState), y.achievementLevel, y.achievementId);
}

void AchievementControllor::SortAchievementItem() {
  std::stable_sort(AchievementItemList.begin(), AchievementItemList.end(), [](const auto& a, const auto& b) {
    // Rows that are gone sort to the end. Two of them compare as equal, which keeps this a valid
    // ordering for the sort.
    if (!a.Get() || !b.Get()) return b.Get() == nullptr && a.Get() != nullptr;
    return CompareAchievementItem(*a.Get(), *b.Get());
  });
  for (size_t p = 0; p < AchievementItemList.size(); ++p) {
    if (AchievementItem* row = AchievementItemList[p].Get()) {
      // A move still running from a claim would otherwise carry the row away from the place set on
      // the next line.
      engine::Tween::StopAllOn(*row->GetGameObject());
      row->GetGameObject()->GetTransform().SetLocalPosition({0.0f, RowY(ItemLength, p), 0.0f});
    }
  }
}

// Sorting rearranges the references in the list, not the rows themselves, so claimed still names
// the same row afterwards. That row gets two moves: out to the right, then, from the loop, to its
// new place. The loop's delay is never shorter than the first move, so the two do not overlap.
void AchievementControllor::MoveItemPosAfterGet(AchievementItem& claimed) {
  std::stable_sort(AchievementItemList.begin(), AchievementItemList.end(), [](const auto& a, const auto& b) {
    if (!a.Get() || !b.Get()) return b.Get() == nullptr && a.Get() != nullptr;
    return CompareAchievementItem(*a.Get(), *b.Get());
  });
  engine::GameObject& leaving = *claimed.GetGameObject();
  engine::Tween::StopAllOn(leaving);
  const engine::Vector3 at = leaving.GetTransform().LocalPosition();
  engine::Tween::MoveLocal(leaving, {kClaimedRowX, at.y, at.z}, kMoveTime);
  for (size_t p = 0; p < AchievementItemList.size(); ++p) {
    AchievementItem* row = AchievementItemList[p].Get();
    if (!row) continue;
    engine::Tween::MoveLocal(*row->GetGameObject(), {0.0f, RowY(ItemLength, p), 0.0f}, kMoveTime)
        .SetDelay(kMoveDelay + kMoveDelayPerRow * static_cast<float>(p));
  }
}

void AchievementControllor::SetCenterPosition(engine::UIButton* item) {
  int index = 0;
  if (item) {
    const AchievementItem* row = item->GetComponentInParent<AchievementItem>();
    if (!row) return;
    index = row->achievementIndex;
  }
  engine::GameObject* container = ItemContainer.Get();
  engine::UIScrollView* area = scroll.Get();
  if (!container || !area) return;
  // The node is looked up by slot number but its current y is used, so the scroll follows the row
  // to wherever sorting has put it.
  const engine::GameObject* node = container->FindChild(fmt::format("AchievementItem{}", index));
  if (!node) return;
  const float y = node->GetTransform().LocalPosition().y;
  const float z = container->GetTransform().LocalPosition().z;
  // A row above the origin, such as the first at y = 110, scrolls to the top. Otherwise the offset
  // is -y, capped at the end of the content: with ten rows the cap is 1253.5 - 425.5 = 828, so the
  // last row at y = -925 gives 828, not 925.
  const float top = y > 0.0f ? 0.0f : std::min(-y, area->ContentLength() - area->ViewLength());
  container->GetTransform().SetLocalPosition({0.0f, top, z});
}

void AchievementControllor::SetBadge(int count) {
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->SetAchievementCount(count);
}

// Sorting on each opening also ends moves left over from a claim, and the list starts again from
// its top.
void AchievementControllor::Show() {
  UIBoxBase::Show();
  SortAchievementItem();
  if (engine::UIScrollView* area = scroll.Get()) area->SetScrollValue(0.0f);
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
