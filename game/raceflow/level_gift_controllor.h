// The level gift screen (module LevelGift): a dialog over the paused race that
// offers one gift, a fly-bomb attack. It shows what the gift is and what it
// gives, a take button (buy, for a gift that is not free) and a close button.
// Taking a free gift grants it at once; a gift for sale is granted only when
// the host's purchase call answers "Success" (the desktop host has no
// payments, so there the purchase is declined). A granted gift runs the
// caller's reward action. However the screen closes, the race resumes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class UIButton;
class UILabel;
}  // namespace engine

namespace game {

enum class LevelGiftType : int {
  // The level's gift, free to take (the level's free-gift flag is 1).
  FreeYizeGift = 0,
  // The level's gift, for sale.
  YizeGift = 1,
  // The gift behind the HUD's gift button, for sale.
  InnerGameGift = 2,
};

class LevelGiftControllor : public UIBoxBase {
 public:
  // The host method asked to sell a gift; its argument is the gift's name
  // ("YizeGift", "InnerGameGift") and "Success" is the answer of a purchase.
  static constexpr std::string_view kPayMethod = "PayLevelGift";
  static constexpr std::string_view kPaySuccess = "Success";

  // The gift screen while it exists.
  static LevelGiftControllor* Instance;

  engine::Ref<engine::UILabel> titleText;
  // What the gift gives.
  engine::Ref<engine::UILabel> descText;
  engine::Ref<engine::UIButton> goBuyBtn;
  engine::Ref<engine::UILabel> buyBtnText;
  engine::Ref<engine::UIButton> goCloseBtn;

  // The gift on show, whether it costs nothing, and the reward action.
  LevelGiftType curGiftType = LevelGiftType::FreeYizeGift;
  bool isFree = true;
  // The screen opened by itself (the gift pack on the road), not at the
  // player's request.
  bool isAutoShow = false;
  std::function<void()> giftAction;

  // What the last close of the screen came to, for the race's report:
  // "granted", "declined" or "not-available" (a purchase the host did not
  // make).
  std::string lastResult;

  void OnDestroy() override;

  // Wires the two buttons.
  void Init() override;
  // Fills the screen for the gift and brings it up through the race's screen
  // manager; action runs when the gift is granted. The caller has paused the
  // race.
  void Show(LevelGiftType giftType, std::function<void()> action, bool autoShow);
  void Show() override;
  void Hide() override;
  // The back key declines, as the close button does.
  void Back() override { CloseBtnOnClick(); }

  void BuyBtnOnClick();
  void CloseBtnOnClick();

  static std::string_view GiftName(LevelGiftType giftType);

 private:
  // Hides the screen, resumes the race and, for a granted gift, runs the action.
  void Close(std::string result, bool granted);
};

}  // namespace game
