/*
 * Builds the convert center's rows from the table and keeps the number of convertible ones up to
 * date here and on the main menu. InitData spawns and names the rows once; RefreshData later finds
 * them by those names and has each reread the profile. Each row works out its own convertFlag, and
 * both passes only count the flags.
 */
#include "game/exchange/convert_center_controllor.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/pool.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/audio/audio_manger.h"
#include "game/exchange/convert_center_data.h"
#include "game/exchange/convert_item.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"

namespace game {

namespace {

// The rows that fit the view without scrolling.
constexpr int kRowsInView = 4;

// Stores the count even when the menu does not exist yet; the menu's badge is set only if there is
// an instance.
void ShowConvertCount(ConvertCenterControllor& center, int count) {
  center.convertCount = count;
  if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->SetConvertCount(count);
}

}  // namespace

void ConvertCenterControllor::Init() {
  Instance = this;
  if (engine::UIButton* close = goCloseButton.Get()) close->onClick.push_back([this] { CloseOnClick(); });
  InitData();
  UIBoxBase::Init();
}

void ConvertCenterControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ConvertCenterControllor::InitData() {
  itemCount = ConvertCenterData::Instance().GetDataRow();
  engine::GameObject* container = ItemContainer.Get();
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  int count = 0;
  for (int i = 1; i <= itemCount && container; ++i) {
    engine::GameObject* row = pool.Spawn(kItemTemplate, container);
    // A failed spawn ends the loop; the rows spawned so far stay and are counted.
    if (!row) break;
    row->SetActive(true);
    // The row takes presses on its dialog's input layer.
    row->SetLayerRecursively(GetGameObject()->Layer());
    // RefreshData looks rows up by this exact name, so both formats must change together.
    row->SetName(fmt::format("ConvertItem{}", i));
    // Rows are numbered from 1 and laid out left to right: with ItemLength 165, row 1 sits at x =
    // -165, row 2 at 0 and row 3 at 165.
    row->GetTransform().SetLocalPosition({ItemLength * static_cast<float>(i - 1) - 165.0f, 0.0f, 0.0f});
    row->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    itemTran = row;
    ConvertItem* item = row->GetComponent<ConvertItem>();
    itemScript = item;
    if (!item) continue;
    item->Init(i);
    if (item->convertFlag) ++count;
  }
  // The scrolling reach beyond the first rows, which fit the view.
  if (engine::UIScrollView* list = scroll.Get()) {
    // With a view length of 660 and six rows, the content is 660 + 165 * 2 = 990 long.
    list->SetContentLength(list->ViewLength() + ItemLength * static_cast<float>(itemCount - kRowsInView));
  }
  ShowConvertCount(*this, count);
}

void ConvertCenterControllor::RefreshData() {
  engine::GameObject* container = ItemContainer.Get();
  int count = 0;
  for (int i = 1; i <= itemCount && container; ++i) {
    engine::GameObject* row = container->FindChild(fmt::format("ConvertItem{}", i));
    ConvertItem* item = row ? row->GetComponent<ConvertItem>() : nullptr;
    if (!item) continue;
    // InitData recomputes convertFlag, so it must run before the flag is counted.
    item->InitData();
    if (item->convertFlag) ++count;
  }
  ShowConvertCount(*this, count);
}

void ConvertCenterControllor::Show() {
  UIBoxBase::Show();
  // Item counts may have changed while the dialog was hidden, so each opening rereads them.
  RefreshData();
}

void ConvertCenterControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::ConvertCenter);
}

void ConvertCenterControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void ConvertCenterControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
