/*
 * Keeps the bar of strength, coins and jewels in step with the profile and hands out strength over
 * time. While the bar is enabled, profile events bring in new amounts: coins and jewels count up
 * or down to them, while strength changes at once and also starts or stops the countdown. The time
 * of the last recovery step is kept in the profile as ticks. From it InitStrengthRecover credits
 * the steps that passed while the game was closed or paused, and the timer that ticks each second
 * carries on with the remainder.
 */
#include "game/menu/property_display_controllor.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/frontend/public_scene_object.h"
#include "game/menu/box_buttons.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/scene_modules.h"
#include "game/menu/ui_manager.h"
#include "game/profile/player_data.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

// The timer is started, stopped and queried by this one name, so the three calls must agree on it.
constexpr char kCountDown[] = "StrengthRecoverCountDown";
constexpr int kBarLayer = 5;

int64_t NowTicks() {
  return engine::Clock::Now().Ticks();
}

// Reads the number at the start of the label's text. A missing label or a text that does not begin
// with a number gives 0, and from_chars reports failure without throwing.
int ParsedNumber(const engine::UILabel* label) {
  int value = 0;
  if (!label) return value;
  const std::string& text = label->Text();
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

PropertyDisplayControllor* PropertyDisplayControllor::Instance = nullptr;

void PropertyDisplayControllor::Init() {
  Instance = this;
  GetTransform().SetLocalPosition(engine::Vector3::Zero());
  ChangeLayer(*GetGameObject(), kBarLayer);
  OnClick(goAddStrengthButton, [this] { AddStrengthOnClick(); });
  OnClick(goAddCoinButton, [this] { AddCoinOnClick(); });
  OnClick(goAddJewelButton, [this] { AddJewelOnClick(); });
  OnClick(goPlayerLevelButton, [this] { ShowPlayerLevelOnClick(); });
  // Recovery is credited before InitData, so the first strength shown already includes it. A
  // countdown started here keeps its remaining seconds, since CheckStrength leaves a running one
  // alone.
  InitStrengthRecover();
  InitData();
  UIBoxBase::Init();
}

void PropertyDisplayControllor::InitData() {
  PlayerData& profile = PlayerData::Instance();
  ChangeStrength(profile.GetItemNum(ItemType::Strength));
  coinCount = profile.GetItemNum(ItemType::Coin);
  jewelCount = profile.GetItemNum(ItemType::Jewel);
  // Coins and jewels are written directly here; the counting animation is kept for later changes.
  if (engine::UILabel* coins = CoinCountText.Get()) coins->SetText(std::to_string(coinCount));
  if (engine::UILabel* jewels = JewelCountText.Get()) jewels->SetText(std::to_string(jewelCount));
}

void PropertyDisplayControllor::OnEnable() {
  PlayerData& profile = PlayerData::Instance();
  // A handler of -1 means not subscribed. The checks keep a repeated enable from adding a listener
  // twice, which would handle each change twice.
  if (strengthHandler_ < 0)
    strengthHandler_ = profile.StrengthChangeEvent.Add([this](int n) { ChangeStrength(n); });
  if (coinHandler_ < 0) coinHandler_ = profile.CoinChangeEvent.Add([this](int n) { ChangeCoin(n); });
  if (jewelHandler_ < 0) jewelHandler_ = profile.JewelChangeEvent.Add([this](int n) { ChangeJewel(n); });
}

void PropertyDisplayControllor::OnDisable() {
  PlayerData& profile = PlayerData::Instance();
  profile.StrengthChangeEvent.Remove(strengthHandler_);
  profile.CoinChangeEvent.Remove(coinHandler_);
  profile.JewelChangeEvent.Remove(jewelHandler_);
  strengthHandler_ = coinHandler_ = jewelHandler_ = -1;
}

void PropertyDisplayControllor::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void PropertyDisplayControllor::OnApplicationPause(bool paused) {
  // Timers can't be relied on during a pause, so on return the elapsed time is worked out from the
  // stored ticks.
  if (!paused) InitStrengthRecover();
}

void PropertyDisplayControllor::Show() {
  UIBoxBase::Show();
  // An earlier slide still running would pull at the same position, so it is stopped before the
  // bar is put above the screen and slides down again.
  engine::Tween::StopAllOn(*GetGameObject());
  GetTransform().SetLocalPosition(GlobalConst::TopHidePos);
  engine::Tween::MoveLocal(*GetGameObject(), GlobalConst::ShowPos, GlobalConst::PlayTime)
      .SetEase(engine::Ease::OutCubic);
}

void PropertyDisplayControllor::Hide() {
  UIBoxBase::Hide();
  GetGameObject()->SetActive(false);
}

void PropertyDisplayControllor::ChangeLayer() {
  using M = UISceneModuleType;
  // Stays -1 for a module not listed below, and the bar then keeps the layer it has.
  int layer = -1;
  switch (CurrentModuleInScene()) {
    case M::MainInterface:
    case M::LevelSelect:
      layer = 5;
      break;
    case M::Activity:
    case M::LevelInfo:
      layer = 11;
      break;
    case M::CharacterDetail:
      layer = 12;
      break;
    case M::Shop:
      layer = 13;
      break;
    default:
      break;
  }
  if (layer >= 0 && layer != GetGameObject()->Layer()) {
    ChangeLayer(*GetGameObject(), layer);
    if (UIManager::Instance) {
      // With the sign-in box open at the same time, the bar's buttons are added to the select list
      // again after the layer change.
      UIBoxBase* signIn = UIManager::Instance->BoxOf(M::SignIn);
      if (GetGameObject()->ActiveInHierarchy() && signIn && signIn->GetGameObject()->ActiveInHierarchy())
        PublicSceneObject::Instance()->AddButtonToSelectList(BoxAllButtonList);
    }
  }
}

void PropertyDisplayControllor::ChangeLayer(engine::GameObject& node, int layer) {
  node.SetLayerRecursively(layer);
}

void PropertyDisplayControllor::ChangeStrength(int n) {
  strengthCount = n;
  if (engine::UILabel* text = StrengthCountText.Get()) text->SetText(std::to_string(n));
  // The countdown is visible only while there is strength left to recover.
  if (engine::UILabel* countdown = StrengthRecoverCountTimeText.Get())
    countdown->GetGameObject()->SetActive(n < strengthRecoverLimit);
  // At the cap too: the countdown stops there and the next step starts afresh
  // when strength falls below it again.
  CheckStrength(n);
}

void PropertyDisplayControllor::CountTo(engine::UILabel* label, int to, const char* tweenId) {
  if (!label) return;
  // The name is different for coins and jewels, so both can run at once, while a new change of the
  // same amount replaces its running count.
  engine::Tween::StopByName(tweenId);
  // The count starts from the number on screen, not from the old total. If a change comes while
  // the label reads 150 on its way to 200, the new count goes on from 150.
  const int from = ParsedNumber(label);
  engine::Ref<engine::UILabel> target(label);
  engine::Tween::Value(label, static_cast<float>(from), static_cast<float>(to), 1.0f, [target](float value) {
    if (engine::UILabel* l = target.Get()) l->SetText(std::to_string(static_cast<int>(std::lround(value))));
  }).SetName(tweenId);
}

// The upgrade badges follow what the player can now afford: the main menu's,
// the garage's and the level info's in the menu, the garage's in a race.
void PropertyDisplayControllor::RefreshUpgradeBadges() {
  if (InMenuScene()) {
    if (MainInterfaceControllor* menu = MainInterfaceControllor::Instance) menu->SetUpgradeCount();
    if (LevelInfoControllor* info = LevelInfoControllor::Instance) info->SetUpgradeCount();
  }
  if (CharacterDetailControllor* garage = CharacterDetailControllor::Instance) garage->SetUpgradeCount();
}

void PropertyDisplayControllor::ChangeCoin(int n) {
  RefreshUpgradeBadges();
  coinCount = n;
  CountTo(CoinCountText.Get(), n, "ChangeCoinId");
}

void PropertyDisplayControllor::ChangeJewel(int n) {
  RefreshUpgradeBadges();
  jewelCount = n;
  CountTo(JewelCountText.Get(), n, "ChangeJewelId");
}

void PropertyDisplayControllor::UpdataStrengthRecoverTime(const std::string& text) {
  if (engine::UILabel* countdown = StrengthRecoverCountTimeText.Get()) countdown->SetText(text);
}

void PropertyDisplayControllor::AddStrengthOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  const UISceneModuleType top = CurrentModuleInScene();
  if (top == UISceneModuleType::Strength) return;
  // The strength screen and the shop replace each other instead of piling up, and a click for the
  // one already on top does nothing more than play the sound.
  if (top == UISceneModuleType::Shop) HideModuleInScene(UISceneModuleType::Shop);
  ShowModuleInScene(UISceneModuleType::Strength);
}

void PropertyDisplayControllor::AddCoinOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  const UISceneModuleType top = CurrentModuleInScene();
  if (top == UISceneModuleType::Shop) return;
  if (top == UISceneModuleType::Strength) HideModuleInScene(UISceneModuleType::Strength);
  ShowModuleInScene(UISceneModuleType::Shop);
}

// Jewels are sold in the same shop as coins, so both buttons lead there.
void PropertyDisplayControllor::AddJewelOnClick() {
  AddCoinOnClick();
}

void PropertyDisplayControllor::ShowPlayerLevelOnClick() {
  ShowModuleInScene(UISceneModuleType::PlayerLevel);
}

bool PropertyDisplayControllor::CountDownRunning() const {
  return IsInvoking(kCountDown);
}

void PropertyDisplayControllor::StartCountDown() {
  // The check matters because a second timer would make the countdown run twice as fast.
  if (!CountDownRunning()) InvokeRepeating(kCountDown, 0.0f, 1.0f, [this] { StrengthRecoverCountDown(); });
}

void PropertyDisplayControllor::StopCountDown() {
  CancelInvoke(kCountDown);
}

void PropertyDisplayControllor::InitStrengthRecover() {
  PlayerData& profile = PlayerData::Instance();
  const int64_t now = NowTicks();
  // A stamp this small is taken as not yet set. It becomes the current time, so a new profile is
  // not credited with steps since tick zero.
  if (profile.GetStrengthRecoverLT() < 500) profile.SetStrengthRecoverLT(now);
  const int64_t elapsed = now - profile.GetStrengthRecoverLT();
  // Set last: the strength changes below reach the bar's own listener.
  int secondsLeft = recoverTime;
  if (elapsed < kTicksPerSecond) {
    // Under a second, or a clock moved backwards: the step starts again.
    profile.SetStrengthRecoverLT(now);
  } else {
    const int64_t seconds = SystemTicksToSecond(elapsed);
    // Less than or exactly one step has passed: no strength is added here and the stamp stays.
    // Were recoverTime 300, then 100 s passed would leave 200 on the countdown.
    if (seconds <= recoverTime) {
      secondsLeft = recoverTime - static_cast<int>(seconds);
    } else {
      // Whole steps are credited and the remainder is kept. Again with 300, 750 s make 2 steps and
      // a rest of 150.
      const int64_t steps = seconds / recoverTime;
      const int64_t rest = seconds % recoverTime;
      const int strength = profile.GetItemNum(ItemType::Strength);
      // Strength at or above the limit is left untouched, so an amount beyond the limit is not cut
      // down.
      if (strength < strengthRecoverLimit) {
        // The sum is taken in 64 bits, as a long absence can yield a very large number of steps;
        // past the limit, strength is set to the limit itself.
        const int64_t sum = strength + steps * addStrengthEachTime;
        if (sum > strengthRecoverLimit) {
          profile.SetItemNum(ItemType::Strength, strengthRecoverLimit);
        } else {
          profile.AddItemNum(ItemType::Strength, static_cast<int>(steps * addStrengthEachTime));
        }
      }
      // The stamp is set back by the rest, so the part of a step already waited is not lost. It
      // follows the strength change because the bar's listener may write its own stamp on reaching
      // the limit.
      profile.SetStrengthRecoverLT(now - SystemSecondToTicks(rest));
      secondsLeft = recoverTime - static_cast<int>(rest);
    }
  }
  // Strength is read again, since the credit above may have filled it.
  if (profile.GetItemNum(ItemType::Strength) < strengthRecoverLimit) {
    StartCountDown();
  } else {
    StopCountDown();
  }
  // When strength was changed above, CheckStrength may have started the countdown with a full
  // recoverTime; this puts the true remainder in its place.
  countDownTime = secondsLeft;
}

void PropertyDisplayControllor::CheckStrength(int n) {
  if (n < strengthRecoverLimit) {
    // A countdown already running is not restarted, so spending more strength does not cost the
    // player the seconds already waited.
    if (!CountDownRunning()) {
      countDownTime = recoverTime;
      StartCountDown();
      if (n + 1 == strengthRecoverLimit) PlayerData::Instance().SetStrengthRecoverLT(NowTicks());
    }
  } else {
    StopCountDown();
    PlayerData::Instance().SetStrengthRecoverLT(NowTicks());
  }
}

// Runs once a second. At 1 it goes to 0, shows "0:00", grants the step and returns to recoverTime,
// so the next tick shows one second less than a full step.
void PropertyDisplayControllor::StrengthRecoverCountDown() {
  --countDownTime;
  UpdataStrengthRecoverTime(SecondsToTimeStr(countDownTime));
  if (countDownTime < 1) {
    // Time and stamp are reset before strength is added, because the addition can reach
    // ChangeStrength, which stops the timer at the limit.
    countDownTime = recoverTime;
    PlayerData::Instance().SetStrengthRecoverLT(NowTicks());
    PlayerData& profile = PlayerData::Instance();
    if (profile.GetItemNum(ItemType::Strength) < strengthRecoverLimit)
      profile.AddItemNum(ItemType::Strength, addStrengthEachTime);
  }
}

// Pads the seconds but not the minutes, and has no hours: 65 gives "1:05", 3700 gives "61:40".
std::string PropertyDisplayControllor::SecondsToTimeStr(int sec) {
  const int minutes = sec / 60;
  const int seconds = sec % 60;
  return fmt::format("{}:{}{}", minutes, seconds < 10 ? "0" : "", seconds);
}

}  // namespace game
