/*
 * Runs the driving screen: race state becomes labels, markers and a count-down, and button presses
 * become calls on the player's car. Init wires the buttons, OnEnable subscribes to the coin and
 * stock events, and OnDisable drops those subscriptions. Update polls RaceHudField each frame,
 * while coin and stock counts arrive through the events. The clock and the count-down hand the
 * time display to each other through isShowTime. The held prop fires through UsePropOnClick, and
 * the stock items through UseStockItem, which settles payment first.
 */
#include "game/raceflow/game_player_ui_controllor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/buy_skill_data.h"
#include "game/data/cell.h"
#include "game/data/model_data.h"
#include "game/data/ui_guide_type.h"
#include "game/frontend/guide_steps.h"
#include "game/platform/collect_info_event.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/raceflow/race_field.h"
#include "game/raceflow/race_hud_field.h"
#include "game/raceflow/race_screen_nodes.h"
#include "game/raceflow/race_time_text.h"

namespace game {

namespace {

using namespace screen_nodes;

using Module = UISceneModuleType;
using EventType = CollectInfoEvent::EventType;

constexpr char kCoinTweenName[] = "CoinCountChange";
constexpr float kPopScale = 1.3f;
constexpr float kPopUpTime = 0.1f;
constexpr float kPopDownTime = 0.4f;
// A steering animation plays only with this much room left to the road's edge.
constexpr float kSteerAnimationMargin = 0.5f;

void PlaySound(SoundName sound) {
  AudioManger::Instance()->PlaySound(sound);
}

void SetLocalX(engine::GameObject& object, float x) {
  engine::Vector3 position = object.GetTransform().LocalPosition();
  position.x = x;
  object.GetTransform().SetLocalPosition(position);
}

// Falls back to Rank while there is no race field, so callers can ask for the mode without a null
// check.
GameLevelModel RaceMode() {
  const RaceField* field = RaceField::Instance;
  return field ? field->gameLevelModel() : GameLevelModel::Rank;
}

// Without GameData the race counts as running.
bool RacePaused() {
  const GameData* gameData = GameData::Instance;
  return gameData && gameData->IsPause();
}

// The four strings every in-race report carries.
std::vector<std::string> LevelReport() {
  PlayerData& profile = PlayerData::Instance();
  return {"选择模式", profile.GetGameMode(), "选择关卡", std::to_string(profile.GetSelectedLevel())};
}

// Wires a button found on the node; a node without one stays unwired.
template <typename Handler>
void OnClick(const engine::Ref<engine::GameObject>& node, Handler handler) {
  engine::GameObject* object = node.Get();
  engine::UIButton* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
  // Handlers are appended, not replaced: wiring the same node twice makes one click run its
  // handler twice, so Init should run once per panel.
  if (button) button->onClick.push_back(std::move(handler));
}

// The handler takes a bool, true when the button goes down and false when it is let go.
template <typename Handler>
void OnHold(const engine::Ref<engine::GameObject>& node, Handler handler) {
  engine::GameObject* object = node.Get();
  engine::UIButton* button = object ? object->GetComponent<engine::UIButton>() : nullptr;
  if (button) button->onPress.push_back(std::move(handler));
}

}  // namespace

GamePlayerUIControllor* GamePlayerUIControllor::Instance = nullptr;

void GamePlayerUIControllor::Awake() {
  Instance = this;
}

void GamePlayerUIControllor::OnDestroy() {
  OnDisable();
  if (Instance == this) Instance = nullptr;
}

void GamePlayerUIControllor::Init() {
  // Claims the instance even if Awake has not run yet.
  Instance = this;
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  SetPropIcon("");
  isPropLock = false;
  if (UIItemData* item = SpeedUpItemData.Get()) item->Init(ItemType::SpeedUp);
  if (UIItemData* item = FlyBombItemData.Get()) item->Init(ItemType::FlyBomb);
  if (UIItemData* item = ShieldItemData.Get()) item->Init(ItemType::ProtectShield);
  // The handlers hold a bare this, so the buttons must not fire after the panel is gone.
  OnClick(pickPropBtnGO, [this] { UsePropOnClick(); });
  OnClick(useSpeedupBtnGO, [this] { UseSpeedUpProp(); });
  OnClick(useFlyBombBtnGO, [this] { UseFlyBmobProp(); });
  OnClick(useShieldBtnGO, [this] { UseShieldProp(); });
  OnClick(giftBagGO, [this] { GiftBtnOnClick(); });
  OnClick(pauseBtnGO, [this] { PuaseButtonOnClick(); });
  OnHold(leftBtnGO, [this](bool down) { down ? LeftDown() : LeftUp(); });
  OnHold(rightBtnGO, [this](bool down) { down ? RightDown() : RightUp(); });
  UIBoxBase::Init();
}

void GamePlayerUIControllor::OnEnable() {
  // CoinCountChange rolls from iCoinCount, so clearing it makes the first total after enabling
  // roll up from 0.
  iCoinCount = 0;
  SetText(textCoinCount, "0");
  SetActive(timeDownText, false);
  // Drops registrations left from an earlier enable. Without this a second OnEnable would
  // overwrite the ids, and the old listeners could no longer be removed.
  OnDisable();
  if (GameData* gameData = GameData::Instance) {
    coinListener_ = gameData->CoinChangeEvnet.Add([this](int coins) { CoinCountChange(coins); });
    // Kept because the id belongs to this GameData object; GameData::Instance may point elsewhere
    // by the time the listener is removed.
    coinSource_ = gameData;
  }
  PlayerData& profile = PlayerData::Instance();
  // The order matters: OnDisable removes by index, 0 for speed-up, 1 for fly bomb, 2 for shield.
  profileListeners_ = {profile.SpeedUpChangeEvent.Add([this](int number) { SpeedUpCountChange(number); }),
                       profile.FlyBombChangeEvent.Add([this](int number) { FlyBombCountChange(number); }),
                       profile.ShieldChangeEvent.Add([this](int number) { ShieldCountChange(number); })};
}

// Can run repeatedly, which OnEnable and OnDestroy rely on: the first pass empties the source and
// the id list, so no id is removed twice.
void GamePlayerUIControllor::OnDisable() {
  if (GameData* gameData = coinSource_.Get()) gameData->CoinChangeEvnet.Remove(coinListener_);
  coinSource_ = {};
  if (profileListeners_.size() == 3) {
    PlayerData& profile = PlayerData::Instance();
    profile.SpeedUpChangeEvent.Remove(profileListeners_[0]);
    profile.FlyBombChangeEvent.Remove(profileListeners_[1]);
    profile.ShieldChangeEvent.Remove(profileListeners_[2]);
  }
  profileListeners_.clear();
}

void GamePlayerUIControllor::Show() {
  UIBoxBase::Show();
  GetGameObject()->SetActive(true);
  const GameLevelModel mode = RaceMode();
  // Elimination races have no bar at all, and Update skips UpdateProgress for them. WuJing keeps
  // the bar without its finish mark, and UpdateProgress leaves the other cars' markers alone
  // there.
  if (engine::GameObject* bar = pathLenGO.Get()) {
    bar->SetActive(mode != GameLevelModel::Weedout);
    SetActive(bar->FindChild("Point"), mode != GameLevelModel::WuJing);
  }
  PlayerData& profile = PlayerData::Instance();
  // The time-limit race shows its clock too: its count-down and the revive's
  // extra time are about that clock.
  isShowTime =
      profile.IsWuJinGameMode() || mode == GameLevelModel::Weedout || mode == GameLevelModel::LimitTime;
  if (engine::UILabel* clock = textTime.Get()) {
    clock->GetTransform().SetLocalPosition({kTimeTextX, kTimeTextY, 0.0f});
    clock->GetGameObject()->SetActive(isShowTime);
  }
  const int challengeLevel = profile.GetCurrentChallengeLevel();
  // Level 1 loses both groups of buttons, level 2 only the stock-item buttons, and from level 3 on
  // nothing is hidden here.
  if (challengeLevel == 1) {
    for (const auto* node : {&pickPropBtnGO, &leftBtnGO, &rightBtnGO, &giftBagGO, &pauseBtnGO})
      SetActive(*node, false);
  }
  if (challengeLevel < 3) {
    for (const auto* node : {&useShieldBtnGO, &useSpeedupBtnGO, &useFlyBombBtnGO}) SetActive(*node, false);
  }
}

void GamePlayerUIControllor::Hide() {
  GetGameObject()->SetActive(false);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(Module::GamePlayerUI);
}

void GamePlayerUIControllor::Back() {
  PlaySound(SoundName::ButtonClick);
  ShowModule(Module::GamePause);
}

void GamePlayerUIControllor::PuaseButtonOnClick() {
  Back();
}

// ---- every frame

void GamePlayerUIControllor::Update() {
  RaceHudField* field = RaceHudField::Instance;
  // UpdateRank and UpdateProgress dereference RaceHudField::Instance without a check, so this
  // guard must stay ahead of them.
  if (!field || !field->HasPlayer()) return;
  // Left wins when both are held.
  field->SetPlayerTurn(isLeft, !isLeft && isRight);
  // Shows twice the car's speed, cut to a whole number: 61.7 reads 123.
  SetText(speedText, std::to_string(static_cast<int>(2.0f * field->PlayerSpeed())));
  UpdateRank();
  if (RaceMode() != GameLevelModel::Weedout) UpdateProgress();
  if (isShowTime) UpdateTime();
}

void GamePlayerUIControllor::UpdateRank() {
  // Once the race has its result the place it ended on stands, won or lost:
  // the cars that drive on behind the finish banner do not change it.
  if (const GameController* controller = GameController::Instance;
      controller && !controller->finishResults.empty())
    return;
  // Calls 1 to 8 stop here; call 9 makes the counter 9, passes, and starts the count again from 0.
  if (++checkRankCount <= kRankRefreshFrames) return;
  checkRankCount = 0;
  const int rank = RaceHudField::Instance->GetPlayerRank();
  SetText(rankText, std::to_string(rank));
  // GameData gets the same throttled value as the label, so a rank read from there can lag the
  // cars by a few frames.
  if (GameData* gameData = GameData::Instance) gameData->SetRank(rank);
  SetText(rankDescText, RankSuffix(rank));
}

void GamePlayerUIControllor::UpdateProgress() {
  const RaceHudField& field = *RaceHudField::Instance;
  // Clamped so that neither fill nor marker leaves the bar. At p = 0.5 the fill ends at 0.2 + 0.8
  // * 0.5 = 0.6 of the sprite, and the marker stands at 162 * 0.5 - 6 = 75.
  const float p = engine::Clamp01(field.PlayerPathPercent());
  if (engine::UISprite* front = pathProgressFront.Get())
    front->SetClipRect({0.0f, 0.0f, kProgressFillStart + (1.0f - kProgressFillStart) * p, 1.0f});
  if (engine::GameObject* marker = imageCarProgerss.Get())
    SetLocalX(*marker, kProgressLength * p + kProgressMarkerStart);
  if (RaceMode() == GameLevelModel::WuJing) return;
  const std::vector<float> cars = field.CarPathPercents();
  // Marker i follows car i; with N cars the markers from N - 1 on hide, so
  // the player's own marker and N - 1 others are on the bar.
  const size_t shown = cars.empty() ? 0 : cars.size() - 1;
  // Runs over the markers, not the cars, so spare markers are switched off and cars beyond the
  // list simply get none. With 4 cars, markers 0 to 2 follow cars 0 to 2 and the rest hide.
  for (size_t i = 0; i < carPointList.size(); ++i) {
    engine::GameObject* marker = carPointList[i].Get();
    if (!marker) continue;
    marker->SetActive(i < shown);
    if (i < shown) SetLocalX(*marker, kProgressLength * engine::Clamp01(cars[i]) + kProgressMarkerStart);
  }
}

// Gives 0 without a race field, and turns negative once the used time passes the limit.
float GamePlayerUIControllor::RemainingTime() const {
  const RaceHudField* field = RaceHudField::Instance;
  if (!field) return 0.0f;
  return static_cast<float>((field->totalUseTime() - field->playerUseTime()).Seconds());
}

void GamePlayerUIControllor::UpdateTime() {
  const float t = RemainingTime();
  SetText(textTime, SecondsToTimeStr(t));
  // The two-frame margin starts the count-down just above 10 s, so its first number is normally
  // 10. At 0.02 s a frame the threshold is 10.04 s, and a remainder of 10.03 s truncates to 10.
  if (t < kTimeDownSeconds + 2.0f * engine::World::Instance().DeltaTime()) StartTimeDown();
}

std::string GamePlayerUIControllor::SecondsToTimeStr(float sec) {
  return RaceTimeText(sec);
}

const char* GamePlayerUIControllor::RankSuffix(int rank) {
  switch (rank) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

// ---- the last-seconds count-down

void GamePlayerUIControllor::StartTimeDown() {
  // Keeps Update from calling UpdateTime, which would otherwise start the count-down again on each
  // frame below the threshold.
  isShowTime = false;
  SetActive(textTime, false);
  StartSequence("IETimeDown", IETimeDown());
}

// A routine stopped from outside never reaches its own closing lines, so the hand-back to the
// clock is done here as well.
void GamePlayerUIControllor::StopTimeDown() {
  StopSequence("IETimeDown");
  isShowTime = true;
  SetActive(textTime, true);
  SetActive(timeDownText, false);
}

void GamePlayerUIControllor::PopTimeDown() {
  engine::UILabel* label = timeDownText.Get();
  if (!label) return;
  engine::GameObject& object = *label->GetGameObject();
  // A pop still under way is cancelled and the scale reset, so that each number grows from 1 and
  // not from wherever the last tween stood. A full pop takes 0.1 + 0.4 = 0.5 s, which fits between
  // two numbers a second apart.
  engine::Tween::StopAllOn(object);
  object.GetTransform().SetLocalScale(engine::Vector3::One());
  engine::Tween::ScaleTo(object, engine::Vector3::One() * kPopScale, kPopUpTime)
      .OnComplete([target = engine::Ref<engine::GameObject>(&object)] {
        // The label may be gone when the first tween ends, so the object is looked up again
        // instead of being captured as a plain pointer.
        if (engine::GameObject* popped = target.Get())
          engine::Tween::ScaleTo(*popped, engine::Vector3::One(), kPopDownTime);
      });
}

engine::Sequence GamePlayerUIControllor::IETimeDown() {
  // The first number pops without a sound; Fuelout plays only when the number changes in the loop.
  shownTimeDown_ = static_cast<int>(RemainingTime());
  SetText(timeDownText, std::to_string(shownTimeDown_));
  SetActive(timeDownText, true);
  PopTimeDown();
  for (;;) {
    co_await engine::WaitForNextFrame();
    // Truncation makes the number change once per whole second: 9.99 down to 9.0 all read 9, and
    // frames in between do nothing.
    const int n = static_cast<int>(RemainingTime());
    if (n == shownTimeDown_) continue;
    // Extra time can lift the remainder above 10, say from 4 to 19, which ends the count-down.
    // Extra time that leaves it at 10 or less just shows the higher number. Values between -1 and
    // 0 truncate to 0, so the lower limit is met only from -1 s down.
    if (n < 0 || n > static_cast<int>(kTimeDownSeconds)) break;
    SetText(timeDownText, std::to_string(n));
    PopTimeDown();
    PlaySound(SoundName::Fuelout);
    shownTimeDown_ = n;
  }
  // The clock comes back; this routine is the one that ends.
  isShowTime = true;
  SetActive(textTime, true);
  SetActive(timeDownText, false);
}

// ---- coins and stock counts

void GamePlayerUIControllor::CoinCountChange(int coinNum) {
  // Stops the roll in progress, or two tweens would write iCoinCount in turn. The new roll starts
  // from the number on screen: if 100 is the target, 70 is showing and 130 arrives, it runs from
  // 70 to 130 in a fresh 0.8 s.
  engine::Tween::StopByName(kCoinTweenName);
  engine::Tween::Value(this, static_cast<float>(iCoinCount), static_cast<float>(coinNum), kCoinRollTime,
                       [this](float value) {
                         iCoinCount = static_cast<int>(value);
                         SetText(textCoinCount, std::to_string(iCoinCount));
                       })
      .SetName(kCoinTweenName);
}

void GamePlayerUIControllor::SpeedUpCountChange(int number) {
  if (UIItemData* item = SpeedUpItemData.Get()) item->SetNumberText(number);
}

void GamePlayerUIControllor::FlyBombCountChange(int number) {
  if (UIItemData* item = FlyBombItemData.Get()) item->SetNumberText(number);
}

void GamePlayerUIControllor::ShieldCountChange(int number) {
  if (UIItemData* item = ShieldItemData.Get()) item->SetNumberText(number);
}

// ---- the prop slot

void GamePlayerUIControllor::SetPropIcon(std::string_view iconName) {
  // An empty name means an empty slot: icon and effect go, and a waiting tutorial is cancelled
  // with them.
  if (iconName.empty()) {
    SetActive(propIconSprite, false);
    SetActive(propEffectGO, false);
    StopSequence("IEShowUserPropGuide");
    // The stopped routine cannot clear its own flag. Left true, it would keep the next prop from
    // starting a tutorial timer.
    isPreShowUsePropGuide = false;
    return;
  }
  if (engine::UISprite* icon = propIconSprite.Get()) {
    icon->SetSpriteName(std::string(iconName));
    icon->GetGameObject()->SetActive(true);
  }
  SetActive(propEffectGO, true);
  // The flag stops a second timer when the icon changes while one is waiting; the wait then still
  // counts from the first prop.
  if (PlayerData::Instance().GetCurrentChallengeLevel() < kUsePropGuideLevelLimit && !isPreShowUsePropGuide)
    StartSequence("IEShowUserPropGuide", IEShowUserPropGuide());
}

void GamePlayerUIControllor::SetPropLock(bool lockFlag) {
  // The flag does the blocking, in UsePropOnClick and in the tutorial routine; lockGO only shows
  // it. The icon stays as it is.
  isPropLock = lockFlag;
  SetActive(lockGO, lockFlag);
}

engine::Sequence GamePlayerUIControllor::IEShowUserPropGuide() {
  isPreShowUsePropGuide = true;
  float held = 0.0f;
  while (held < kUsePropGuideTime) {
    co_await engine::WaitForNextFrame();
    // Paused frames add nothing: 6 s of driving, a pause of whatever length and 4 s more make up
    // the 10 s.
    if (!RacePaused()) held += engine::World::Instance().DeltaTime();
  }
  const RaceHudField* field = RaceHudField::Instance;
  const GameData* gameData = GameData::Instance;
  const GameUIManager* screens = GameUIManager::Instance;
  // Tested after the wait, because the race may have ended or the slot been locked meanwhile. An
  // emptied slot needs no test here, since SetPropIcon stops this routine.
  if (field && !field->isFinish() && !isPropLock && !(gameData && gameData->IsWin)) {
    if (!screens || !screens->BoxOf(Module::UIGuide) || !GuideSteps::show) {
      // Only the tutorial box lets a paused race go on again.
      engine::Log("GamePlayerUIControllor: the race has no tutorial box for {}",
                  UIGuideTypeName(UIGuideType::GamePlayerUIUseCurPropGuide));
    } else {
      if (GameController* controller = GameController::Instance) controller->PauseGame();
      GuideSteps::Show(UIGuideType::GamePlayerUIUseCurPropGuide, kUsePropGuideBubble);
    }
  }
  // Reached whether or not the tutorial was shown, so a later prop can start the wait again.
  isPreShowUsePropGuide = false;
}

void GamePlayerUIControllor::UsePropOnClick() {
  if (isPropLock) return;
  PlaySound(SoundName::ButtonClick);
  if (RaceHudField* field = RaceHudField::Instance) field->UsePlayerCurProp();
  // Clears the slot display at once, which also cancels a tutorial still waiting for this prop.
  SetPropIcon("");
}

// ---- steering

void GamePlayerUIControllor::LeftDown() {
  // Update passes these flags to the car each frame, and that is what steers it. Pressing one side
  // drops the other, so the newest press counts, and letting it go does not bring the earlier side
  // back.
  isLeft = true;
  isRight = false;
  RaceHudField* field = RaceHudField::Instance;
  if (!field || !field->HasPlayer()) return;
  const RaceHudField::Lane lane = field->PlayerLane();
  // Left runs towards maxXOffset. With a maximum of 3.0 the animation plays at 2.4 but not at 2.6,
  // as the limit is 2.5; the car is steered in both cases because isLeft is already set.
  if (lane.xOffset < lane.maxXOffset - kSteerAnimationMargin)
    field->PlayerSteerMove(RaceHudField::SteerMove::LeftMove);
}

void GamePlayerUIControllor::LeftUp() {
  // Cleared before the player check, so a release during a missing car cannot leave the steering
  // stuck.
  isLeft = false;
  if (RaceHudField* field = RaceHudField::Instance; field && field->HasPlayer())
    field->PlayerSteerMove(RaceHudField::SteerMove::LeftMoveBack);
}

void GamePlayerUIControllor::RightDown() {
  isRight = true;
  isLeft = false;
  RaceHudField* field = RaceHudField::Instance;
  if (!field || !field->HasPlayer()) return;
  const RaceHudField::Lane lane = field->PlayerLane();
  // The mirror of LeftDown: right runs towards minXOffset, so the margin is added to the lower
  // edge.
  if (lane.xOffset > lane.minXOffset + kSteerAnimationMargin)
    field->PlayerSteerMove(RaceHudField::SteerMove::RightMove);
}

void GamePlayerUIControllor::RightUp() {
  isRight = false;
  if (RaceHudField* field = RaceHudField::Instance; field && field->HasPlayer())
    field->PlayerSteerMove(RaceHudField::SteerMove::RightMoveBack);
}

// ---- the stock-item buttons

void GamePlayerUIControllor::UseSpeedUpProp() {
  UseStockItem(SpeedUpItemData.Get(), ItemType::SpeedUp, PropType::SpeedUp, EventType::Prop_SpeedUp);
}

void GamePlayerUIControllor::UseFlyBmobProp() {
  UseStockItem(FlyBombItemData.Get(), ItemType::FlyBomb, PropType::FlyBmob, EventType::Prop_FlyBomb);
}

void GamePlayerUIControllor::UseShieldProp() {
  UseStockItem(ShieldItemData.Get(), ItemType::ProtectShield, PropType::Shield, EventType::Prop_Shield);
}

void GamePlayerUIControllor::UseStockItem(UIItemData* button, ItemType item, PropType prop,
                                          CollectInfoEvent::EventType report) {
  // Still cooling down: the click is dropped without sound, payment or report.
  if (button && button->coolFlag) return;
  PlaySound(SoundName::ButtonClick);
  RaceHudField* field = RaceHudField::Instance;
  PlayerData& profile = PlayerData::Instance();
  // Read once, before anything is spent; the shield check and the choice of payment below both use
  // this value.
  const bool inStock = profile.GetItemNum(item) >= 1;
  // These two refusals stand ahead of the payment, so clicking while the effect is already active
  // costs nothing. An active shield refuses only when one is in stock; with none left the click
  // goes on to the offer.
  if (field && prop == PropType::SpeedUp && field->PlayerIsSpeedUp()) return;
  if (field && prop == PropType::Shield && inStock && field->PlayerIsShield()) return;
  if (inStock) {
    profile.ReduceItemNum(item, 1);
  } else if (prop == PropType::Shield) {
    // The shield offer resumes the race however it is closed.
    if (GameData* gameData = GameData::Instance) gameData->SetIsPause(true);
    ShowModule(Module::ProtectShield);
    return;
  } else {
    // Out of stock, the item is bought and used in one click. With a price of \"20\" and 25
    // jewels, 5 remain and the item's stock stays untouched.
    const std::string price = BuySkillData::Instance().GetCost(static_cast<int>(item));
    const std::optional<int> cost = cell::ParseInt(price);
    // A price that is not a whole number throws before any jewels are taken.
    if (!cost)
      throw engine::ParseError(fmt::format("the price of {} reads \"{}\"", ItemTypeName(item), price));
    if (profile.GetItemNum(ItemType::Jewel) >= *cost) {
      profile.ReduceItemNum(ItemType::Jewel, *cost);
    } else {
      // The jewel offer; after a purchase the player clicks again.
      if (GameData* gameData = GameData::Instance) gameData->SetIsPause(true);
      ShowModule(Module::GiftPackage);
      return;
    }
  }
  // Reached only with the item paid for, from stock or in jewels; both offer branches have
  // returned.
  if (field) field->UsePlayerPropByType(prop);
  if (button) button->ShowClippedEffect();
  if (field && prop == PropType::SpeedUp) field->InsertGruop();
  CollectInfoEvent::SendEvent(report, LevelReport());
}

// ---- gift

void GamePlayerUIControllor::GiftBtnOnClick() {
  PlaySound(SoundName::ButtonClick);
  LevelGiftControllor* screen = LevelGiftControllor::Instance;
  // Nothing could resume a race paused without the gift screen.
  if (!screen) return;
  if (GameController* controller = GameController::Instance) controller->PauseGame();
  // The reward is handed over as a callback, so the free fly bomb fires only when the gift screen
  // calls it. It captures this, so the panel has to outlive that screen's use of it.
  screen->Show(
      LevelGiftType::InnerGameGift, [this] { UseFreeFlyBmobProp(); }, false);
  CollectInfoEvent::SendEvent(
      EventType::Gift_Light,
      {"State", "手动弹出", "Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

// Bypasses UseStockItem: no cool-down test, no payment and no report, though the button still runs
// its clipped effect.
void GamePlayerUIControllor::UseFreeFlyBmobProp() {
  if (RaceHudField* field = RaceHudField::Instance) field->UsePlayerPropByType(PropType::FlyBmob);
  if (UIItemData* button = FlyBombItemData.Get()) button->ShowClippedEffect();
}

// ---- the opponent-behind tip

void GamePlayerUIControllor::ShowOpponentTips(int carId, float xPercent, float distance) {
  // Recorded before the node check, so lastTip is up to date even when there is no tip to show.
  lastTip = {carId, xPercent, distance};
  engine::GameObject* tip = opponentTipsGO.Get();
  if (!tip) return;
  tip->SetActive(true);
  if (engine::UISprite* icon = opponentIcon.Get())
    icon->SetSpriteName(ModelData::Instance().GetPlayerIcon(carId));
  // The distance is cut to whole metres: 12.9 reads 12 m.
  SetText(opponentDisText, fmt::format("{} m", static_cast<int>(distance)));
  // Moves the range 0 to 1 onto -120 to 120 around the centre: 0.75 gives 240 * 0.75 - 120 = 60.
  SetLocalX(*tip, kOpponentTipWidth * engine::Clamp01(xPercent) - kOpponentTipWidth / 2.0f);
}

void GamePlayerUIControllor::HideOpponentTips() {
  SetActive(opponentTipsGO, false);
}

}  // namespace game
