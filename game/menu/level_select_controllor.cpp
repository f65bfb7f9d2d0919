/*
 * Builds the campaign map and leads from it to the level info dialog. Init reads the button
 * positions from a JSON asset, spawns one pooled item per position and sets each as completed,
 * current or locked from the player's progress. Show scrolls to the current level and shortly
 * afterwards may open its dialog by itself; a press on an item does the same for that item's
 * level. The dialog is given its level first and shown second, because showing does not choose
 * one.
 */
#include "game/menu/level_select_controllor.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/pool.h"
#include "engine/core/resources.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/level_data.h"
#include "game/frontend/auto_gift_checker.h"
#include "game/menu/bg_manager.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/property_display_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

// Accepts a number only if it fills the whole text: "12.5" passes, while an empty text, "12.5 "
// with a trailing space or a value out of range throws. The key serves the message only.
float ParseFloat(const std::string& text, const std::string& key) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end)
    throw engine::ParseError(fmt::format("LevelItemJsonData: \"{}\" holds no position: \"{}\"", key, text));
  return value;
}

}  // namespace

void LevelSelectItem::SetLevelText(int level) {
  levelId = level;
  // Single digits get a leading zero: 7 is shown as "07", 12 as "12".
  if (engine::UILabel* text = LevelText.Get())
    text->SetText(level < 10 ? fmt::format("0{}", level) : std::to_string(level));
}

void LevelSelectItem::SetButtonEnable(bool enable) {
  engine::UIButton* button = goLevelButton.Get();
  if (!button) return;
  // Only the collider is switched, so the item stays visible while it cannot be pressed.
  if (auto* collider = button->GetComponent<engine::UIBoxCollider>()) collider->SetEnabled(enable);
}

void LevelSelectItem::SetIconImage(const std::string& sprite) {
  if (engine::UISprite* frame = IconImage.Get()) frame->SetSpriteName(sprite);
}

void LevelSelectItem::SetIconHeadImage(const std::string& sprite) {
  if (engine::UISprite* picture = IconHeadImage.Get()) picture->SetSpriteName(sprite);
}

void LevelSelectItem::SetIconHeadGrayImage(const std::string& sprite) {
  if (engine::UISprite* picture = IconHeadGrayImage.Get()) picture->SetSpriteName(sprite);
}

void LevelSelectItem::ShowLevelPS() {
  if (engine::GameObject* ps = LevelPS.Get()) ps->SetActive(true);
}

void LevelSelectItem::ShowStar(bool show) {
  if (engine::GameObject* stars = StarContainer.Get()) stars->SetActive(show);
}

void LevelSelectItem::SetStarCount(int count) {
  engine::GameObject* stars = YellowStarTran.Get();
  if (!stars) return;
  // With a count of 2, Star0 and Star1 are lit and Star2 is off; a count above 3 lights all three.
  for (int j = 0; j < 3; ++j) {
    if (engine::GameObject* star = stars->FindChild(fmt::format("Star{}", j))) star->SetActive(j < count);
  }
}

void LevelSelectItem::LevelOnClick() {
  // Guards the handler itself, in addition to the collider that SetButtonEnable switches off for
  // locked levels.
  if (lockFlag) return;
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (LevelInfoControllor* info = LevelInfoControllor::Instance) info->InitData(levelId);
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(UISceneModuleType::LevelInfo);
  // The effect gets the item's world position, since it need not share the item's parent.
  if (LevelSelectControllor* map = LevelSelectControllor::Instance)
    map->PlayDianJiPS(GetTransform().Position());
}

LevelSelectControllor* LevelSelectControllor::Instance = nullptr;

void LevelSelectControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::vector<engine::Vector3> LevelSelectControllor::ReadLevelPositions(const std::string& json) {
  // With exceptions turned off, broken JSON yields a discarded value, which is no object either,
  // so both cases end in the same ParseError.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (!document.is_object()) throw engine::ParseError("LevelItemJsonData: the file is no JSON object");
  std::vector<engine::Vector3> positions;
  // Keys are looked up by number from "level0" to the object's size, so the result is in level
  // order however the file sorts them. A gap or a foreign key leaves one number unfound and
  // throws.
  for (size_t i = 0; i < document.size(); ++i) {
    const std::string key = fmt::format("level{}", i);
    const auto found = document.find(key);
    if (found == document.end() || !found->is_string())
      throw engine::ParseError(fmt::format("LevelItemJsonData: \"{}\" is missing or no text", key));
    const std::string text = found->get<std::string>();
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
      const size_t bar = text.find('|', start);
      // The first two parts must end in a bar and the third must not: "10|20" fails at the second
      // part, "1|2|3|4" at the third.
      if ((k < 2) == (bar == std::string::npos))
        throw engine::ParseError(
            fmt::format("LevelItemJsonData: \"{}\" needs three numbers: \"{}\"", key, text));
      // For "120|-35|0" the bars are at 3 and 7, so the parts start at 0, 4 and 8 and give 120,
      // -35 and 0.
      xyz[k] = ParseFloat(text.substr(start, k < 2 ? bar - start : std::string::npos), key);
      // After the third part bar is npos and the sum wraps to 0; the loop ends there, so the value
      // is not used.
      start = bar + 1;
    }
    positions.push_back({xyz[0], xyz[1], xyz[2]});
  }
  return positions;
}

void LevelSelectControllor::Init() {
  Instance = this;
  if (engine::UIButton* back = goBackButton.Get()) back->onClick.push_back([this] { BackOnClick(); });
  InitData();
  UIBoxBase::Init();
}

void LevelSelectControllor::InitData() {
  bMainInterfaceEnter = true;
  PlayerData& profile = PlayerData::Instance();
  CurChallengeLevel = profile.GetCurrentChallengeLevel();
  // A profile without a star record counts as an empty list.
  const std::vector<int> stars = profile.GetLevelStarState().value_or(std::vector<int>{});
  std::vector<engine::Vector3> positions;
  try {
    // The list is assigned only after the whole file has been read, so on an error it stays empty:
    // the map opens without level buttons and the reason is logged.
    positions = ReadLevelPositions(engine::LoadTextAssetOrThrow("Data/LevelItemJsonData"));
  } catch (const engine::EngineError& error) {
    engine::Log("LevelSelectControllor: {}", error.what());
  }
  if (engine::UIScrollView* scroll = scrollArea.Get()) {
    scroll->SetViewLength(kVisibleLength);
    scroll->SetContentLength(kContentLength);
  }
  engine::GameObject* container = LevelItemContainer.Get();
  if (!container) return;
  const int maxLevel = LevelData::Instance().GetDataRow();
  engine::SpawnPool& pool = engine::PoolManager::Pools("UIItemsPool");
  const LevelData& levels = LevelData::Instance();
  // The position file decides how many buttons there are, not the level table; index i stands for
  // level i + 1.
  for (size_t i = 0; i < positions.size(); ++i) {
    const int level = static_cast<int>(i) + 1;
    engine::GameObject* node = pool.Spawn("LevelItem", container);
    node->SetName(fmt::format("LevelItem{}", level));
    node->SetLayerRecursively(GetGameObject()->Layer());
    node->SetActive(true);
    node->GetTransform().SetLocalPosition(positions[i]);
    node->GetTransform().SetLocalScale(engine::Vector3::One());
    auto* item = node->GetComponent<LevelSelectItem>();
    if (!item) continue;
    item->SetLevelText(level);
    // A position beyond the level table gets an empty icon name in place of a lookup out of range.
    const std::string icon = level <= maxLevel ? levels.GetLevelIcon(level) : std::string();
    item->SetIconHeadImage(icon);
    const int index = static_cast<int>(i);
    // The current level cannot move past the last one, so a full star list is what tells that the
    // last is completed. With 50 levels and the current one at 50, 49 entries leave it highlighted
    // and 50 make it completed.
    const bool allPassed = CurChallengeLevel == maxLevel && static_cast<int>(stars.size()) == maxLevel;
    // With the current level at 4, indices 0 to 2 are completed, 3 is the current one and those
    // from 4 on are locked.
    if (index < CurChallengeLevel - 1 || allPassed) {
      if (index < static_cast<int>(stars.size())) {
        // Three stars earn the colour frame and hide the head picture; fewer keep the picture on
        // the green frame.
        const bool full = stars[i] >= 3;
        item->SetIconImage(full ? "btn_level_color" : "btn_level_green");
        if (item->IconHeadImage) item->IconHeadImage->GetGameObject()->SetActive(!full);
        item->SetLockFlag(false);
        item->SetButtonEnable(true);
        item->ShowStar(true);
        item->SetStarCount(stars[i]);
        if (item->IconHeadGrayImage) item->IconHeadGrayImage->GetGameObject()->SetActive(false);
      } else {
        engine::Log("star State");
      }
    } else if (index == CurChallengeLevel - 1) {
      if (item->IconHeadGrayImage) item->IconHeadGrayImage->GetGameObject()->SetActive(false);
      if (item->IconHeadImage) item->IconHeadImage->GetGameObject()->SetActive(true);
      item->SetIconImage("btn_level_yellow");
      item->SetLockFlag(false);
      item->SetButtonEnable(true);
      item->ShowStar(false);
      item->ShowLevelPS();
    } else {
      if (item->IconHeadImage) item->IconHeadImage->GetGameObject()->SetActive(false);
      if (item->IconHeadGrayImage) item->IconHeadGrayImage->GetGameObject()->SetActive(true);
      item->SetIconHeadGrayImage(icon);
      item->SetIconImage("btn_level_gray");
      // The flag and the collider are set together in each state, since LevelOnClick checks the
      // flag and the collider takes the press.
      item->SetLockFlag(true);
      item->SetButtonEnable(false);
      item->ShowStar(false);
    }
  }
}

void LevelSelectControllor::Show() {
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  if (UIManager* menu = UIManager::Instance) {
    // The main panel is switched off while the map is open; Hide switches it on again.
    if (engine::GameObject* mainPanel = menu->NodeOf(UISceneModuleType::MainInterface))
      mainPanel->SetActive(false);
  }
  if (BGManager* background = BGManager::Instance) background->Hide();
  // A null item means the current challenge level.
  SetCenterPosition(nullptr);
  Invoke("DelayShowLevelInfo", 0.1f, [this] { DelayShowLevelInfo(); });
}

// Decides whether the map opens the current level's dialog by itself. When entered from the main
// interface, it stays on the map if level info was the requested module or the current level is
// above 3, and counts the visit instead: level 2 with no such request opens the dialog, level 4
// does not.
void LevelSelectControllor::DelayShowLevelInfo() {
  if ((GlobalConst::ShowModuleType == UISceneModuleType::LevelInfo || CurChallengeLevel > 3) &&
      bMainInterfaceEnter) {
    ++AutoGiftChecker::iEnterLevelSelectTimes;
    return;
  }
  if (LevelInfoControllor* info = LevelInfoControllor::Instance) info->InitData(CurChallengeLevel);
  if (UIManager* menu = UIManager::Instance) menu->ShowModule(UISceneModuleType::LevelInfo);
}

void LevelSelectControllor::Hide() {
  GetGameObject()->SetActive(false);
  // Moved to the hidden position as well as deactivated, which is why Show sets the position
  // again.
  GetTransform().SetLocalPosition(GlobalConst::TopHidePos);
  if (UIManager* menu = UIManager::Instance) {
    if (engine::GameObject* mainPanel = menu->NodeOf(UISceneModuleType::MainInterface))
      mainPanel->SetActive(true);
    if (BGManager* background = BGManager::Instance) background->Show();
    menu->HideModule(UISceneModuleType::LevelSelect);
  }
  if (PropertyDisplayControllor* bar = PropertyDisplayControllor::Instance) bar->ChangeLayer();
}

void LevelSelectControllor::Back() {
  BackOnClick();
}

void LevelSelectControllor::BackOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void LevelSelectControllor::SetCenterPosition(engine::UIButton* item) {
  int level = CurChallengeLevel;
  if (item) {
    // The button may sit below the item's node, so the level is taken from the nearest
    // LevelSelectItem above it; without one the map does not move.
    const LevelSelectItem* levelItem = item->GetComponentInParent<LevelSelectItem>();
    if (!levelItem) return;
    level = levelItem->levelId;
  }
  engine::GameObject* container = LevelItemContainer.Get();
  engine::GameObject* content = ItemContainer.Get();
  if (!container || !content) return;
  const engine::GameObject* node = container->FindChild(fmt::format("LevelItem{}", level));
  if (!node) return;
  const float x = node->GetTransform().LocalPosition().x;
  if (x >= 0.0f) {
    // The content shifts left by the item's x, but by no more than 7900 - 800 = 7100, so the map
    // does not scroll past its end: x 3000 gives -3000, x 7500 gives -7100.
    content->GetTransform().SetLocalPosition({-std::min(x, kContentLength - kVisibleLength), 0.0f, 0.0f});
  } else {
    // Items left of the origin would need a shift to the right, which would uncover the map's
    // edge, so the content goes to its start.
    content->GetTransform().SetLocalPosition(engine::Vector3::Zero());
  }
}

void LevelSelectControllor::PlayDianJiPS(engine::Vector3 position) {
  if (engine::GameObject* ps = DianJiPS.Get()) {
    ps->GetTransform().SetPosition(position);
    ps->SetActive(true);
    if (auto* effect = ps->GetComponent<engine::ParticleSystem>()) {
      // Stopped before playing, so a press during a running effect starts it afresh at the new
      // place.
      effect->Stop(true, true);
      effect->Play();
    }
  }
}

}  // namespace game
