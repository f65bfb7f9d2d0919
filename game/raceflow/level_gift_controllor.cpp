/*
 * Offers one gift in a dialog and settles what the player answers. The three-argument Show stores
 * the gift and its reward, fills the labels and then asks the screen manager to bring the dialog
 * up. Both buttons and the back key end in Close, which records the result, hides the dialog,
 * resumes the race and only then runs a granted reward. Init must come first, since it publishes
 * Instance and wires the buttons.
 */
#include "game/raceflow/level_gift_controllor.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/host/host_bridge.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/audio/audio_manger.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

constexpr char kGiftGives[] = "A fly-bomb attack: bombs rain on the road ahead";

// The gift's name (its member name) and its title on the screen.
struct GiftText {
  std::string_view name;
  std::string_view title;
};

// The name goes to the host as the purchase argument, so changing it changes the request; the
// title is only display text.
GiftText TextOf(LevelGiftType giftType) {
  switch (giftType) {
    case LevelGiftType::FreeYizeGift:
      return {"FreeYizeGift", "Free gift"};
    case LevelGiftType::YizeGift:
      return {"YizeGift", "Level gift"};
    case LevelGiftType::InnerGameGift:
      return {"InnerGameGift", "Race gift"};
  }
  // A value outside the enum gets an empty name and a neutral title.
  return {"", "Gift"};
}

void SetText(const engine::Ref<engine::UILabel>& label, std::string text) {
  if (engine::UILabel* shown = label.Get()) shown->SetText(std::move(text));
}

// Whether the host sold the gift. Without payments (the desktop host answers
// nothing) or with a failing host the purchase is not made.
bool HostSells(LevelGiftType giftType) {
  // Only HostCallError counts as a refused purchase; any other exception passes on to the button
  // handler.
  try {
    return engine::Host().Call(LevelGiftControllor::kPayMethod,
                               {std::string(LevelGiftControllor::GiftName(giftType))}) ==
           LevelGiftControllor::kPaySuccess;
  } catch (const engine::HostCallError& error) {
    engine::Log("LevelGiftControllor: the purchase call failed: {}", error.what());
    return false;
  }
}

}  // namespace

LevelGiftControllor* LevelGiftControllor::Instance = nullptr;

std::string_view LevelGiftControllor::GiftName(LevelGiftType giftType) {
  return TextOf(giftType).name;
}

void LevelGiftControllor::OnDestroy() {
  // The check keeps the pointer intact if another screen has published itself since.
  if (Instance == this) Instance = nullptr;
}

void LevelGiftControllor::Init() {
  Instance = this;
  // Handlers are appended, so a second Init would make one click act twice.
  if (engine::UIButton* button = goBuyBtn.Get()) button->onClick.push_back([this] { BuyBtnOnClick(); });
  if (engine::UIButton* button = goCloseBtn.Get()) button->onClick.push_back([this] { CloseBtnOnClick(); });
  UIBoxBase::Init();
}

void LevelGiftControllor::Show(LevelGiftType giftType, std::function<void()> action, bool autoShow) {
  curGiftType = giftType;
  isFree = giftType == LevelGiftType::FreeYizeGift;
  isAutoShow = autoShow;
  giftAction = std::move(action);
  const std::string_view title = TextOf(giftType).title;
  // A race gift that opens by itself reads "Gift pack: Race gift"; one the player asked for reads
  // "Race gift".
  SetText(titleText, autoShow ? fmt::format("Gift pack: {}", title) : std::string(title));
  SetText(descText, kGiftGives);
  SetText(buyBtnText, isFree ? "Take" : "Buy");
  // The fields and labels are set by now, so the dialog never appears with the previous gift's
  // text.
  if (GameUIManager* screens = GameUIManager::Instance) {
    screens->ShowModule(UISceneModuleType::LevelGift);
  } else {
    Show();
  }
}

void LevelGiftControllor::Show() {
  UIBoxBase::Show();
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
}

void LevelGiftControllor::Hide() {
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(UISceneModuleType::LevelGift);
}

void LevelGiftControllor::BuyBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  if (isFree || HostSells(curGiftType)) {
    Close("granted", true);
  } else {
    engine::Log("LevelGiftControllor: the gift \"{}\" could not be bought", GiftName(curGiftType));
    Close("not-available", false);
  }
}

void LevelGiftControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Close("declined", false);
}

void LevelGiftControllor::Close(std::string result, bool granted) {
  lastResult = std::move(result);
  // Taking the action out empties the member, so one offer can pay its reward only once.
  std::function<void()> action = std::exchange(giftAction, nullptr);
  Hide();
  if (GameController* controller = GameController::Instance) controller->ResumeGame();
  // The reward comes last, in the resumed race, and may open this screen again without Hide
  // undoing it.
  if (granted && action) action();
}

}  // namespace game
