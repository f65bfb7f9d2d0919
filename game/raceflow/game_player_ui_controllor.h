// The screen the player sees while driving (module GamePlayerUI): speed,
// place, coins, the progress bar with the car markers, the remaining time
// with its last-ten-seconds count-down, the prop slot and its use button, the
// two steering buttons, the three stock-item buttons, the opponent-behind
// tip, the ink overlay, and the gift and pause buttons. It reads the cars and
// drives the player's car through RaceHudField; its per-frame update runs
// whenever the panel is active, also while the race is paused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/data/item_type.h"
#include "game/data/prop_type.h"
#include "game/frontend/ui_box_base.h"
#include "game/platform/collect_info_event.h"
#include "game/raceflow/ui_item_data.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine

namespace game {

class GameData;

class GamePlayerUIControllor : public UIBoxBase {
 public:
  struct OpponentTip {
    int carId = 0;
    float xPercent = 0.0f;
    float distance = 0.0f;
  };

  // Seconds of running race time a held prop waits before the use-prop
  // tutorial, and the challenge level from which it no longer comes.
  static constexpr float kUsePropGuideTime = 10.0f;
  static constexpr int kUsePropGuideLevelLimit = 6;
  // The guide text of that tutorial's bubble.
  static constexpr int kUsePropGuideBubble = 15;
  // The rank is refreshed on every ninth frame.
  static constexpr int kRankRefreshFrames = 8;
  // The remaining time below which the count-down takes over from the clock.
  static constexpr float kTimeDownSeconds = 10.0f;
  // The coin counter rolls to a new total in this time.
  static constexpr float kCoinRollTime = 0.8f;
  // The progress bar: the filled part starts at this share, and the markers
  // move along this many units from their start.
  static constexpr float kProgressFillStart = 0.2f;
  static constexpr float kProgressLength = 162.0f;
  static constexpr float kProgressMarkerStart = -6.0f;
  // The opponent-behind tip slides across this width, centred.
  static constexpr float kOpponentTipWidth = 240.0f;
  // Where the clock stands.
  static constexpr float kTimeTextX = -330.0f;
  static constexpr float kTimeTextY = 165.0f;

  // The race scene's display while it exists.
  static GamePlayerUIControllor* Instance;

  engine::Ref<engine::UILabel> speedText;
  engine::Ref<engine::UILabel> rankText;
  engine::Ref<engine::UILabel> textTime;
  engine::Ref<engine::UILabel> textCoinCount;
  engine::Ref<engine::UILabel> timeDownText;
  engine::Ref<engine::UILabel> opponentDisText;
  engine::Ref<engine::UILabel> rankDescText;
  engine::Ref<engine::UISprite> pathProgressFront;
  engine::Ref<engine::GameObject> imageCarProgerss;
  // The whole progress bar; its child "Point" marks the finish.
  engine::Ref<engine::GameObject> pathLenGO;
  engine::Ref<engine::GameObject> opponentTipsGO;
  engine::Ref<engine::GameObject> useShieldBtnGO;
  engine::Ref<engine::GameObject> useSpeedupBtnGO;
  engine::Ref<engine::GameObject> useFlyBombBtnGO;
  // The cuttlefish's full-screen ink overlay.
  engine::Ref<engine::GameObject> inkSprite;
  engine::Ref<engine::UISprite> propIconSprite;
  engine::Ref<engine::UISprite> opponentIcon;
  engine::Ref<engine::GameObject> propEffectGO;
  // The lock shown over the prop button.
  engine::Ref<engine::GameObject> lockGO;
  engine::Ref<UIItemData> SpeedUpItemData;
  engine::Ref<UIItemData> FlyBombItemData;
  engine::Ref<UIItemData> ShieldItemData;
  engine::Ref<engine::GameObject> leftBtnGO;
  engine::Ref<engine::GameObject> rightBtnGO;
  engine::Ref<engine::GameObject> giftBagGO;
  engine::Ref<engine::GameObject> pauseBtnGO;
  engine::Ref<engine::GameObject> pickPropBtnGO;
  // Marker i follows car i of the car list; the markers past the cars hide.
  std::vector<engine::Ref<engine::GameObject>> carPointList;
  // The remaining time is being shown.
  bool isShowTime = false;
  // The coin number on screen; it rolls towards the real count.
  int iCoinCount = 0;
  int checkRankCount = 0;
  bool isPropLock = false;
  // The use-prop tutorial's timer is running.
  bool isPreShowUsePropGuide = false;
  // A steering button is held.
  bool isLeft = false;
  bool isRight = false;

  // The tip last shown.
  OpponentTip lastTip;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void Init() override;
  void Show() override;
  void Hide() override;
  // The back key opens the pause screen.
  void Back() override;

  // The prop slot display: the icon of the held prop, none for an empty name.
  void SetPropIcon(std::string_view iconName);
  void SetPropLock(bool lockFlag);
  // Called by the car manager every step.
  void ShowOpponentTips(int carId, float xPercent, float distance);
  void HideOpponentTips();

  // ---- buttons (also the key navigation's and the tutorial's)
  void LeftDown();
  void LeftUp();
  void RightDown();
  void RightUp();
  void UsePropOnClick();
  void UseSpeedUpProp();
  void UseFlyBmobProp();
  void UseShieldProp();
  void GiftBtnOnClick();
  void PuaseButtonOnClick();
  // A fly-bomb attack that takes no stock: the gift's reward.
  void UseFreeFlyBmobProp();

  // ---- change listeners
  void CoinCountChange(int coinNum);
  void SpeedUpCountChange(int number);
  void FlyBombCountChange(int number);
  void ShieldCountChange(int number);

  // The last-seconds count-down takes over from the clock, and gives it back.
  void StartTimeDown();
  void StopTimeDown();

  // "m:ss:hh": minutes, seconds and truncated hundredths (75.5 reads 1:15:50).
  static std::string SecondsToTimeStr(float sec);
  // The place suffix: "st", "nd", "rd", else "th".
  static const char* RankSuffix(int rank);

 private:
  // A click on a stock-item button: the button, the profile item it spends
  // and the prop it fires.
  void UseStockItem(UIItemData* button, ItemType item, PropType prop, CollectInfoEvent::EventType report);
  void UpdateRank();
  void UpdateProgress();
  void UpdateTime();
  // Seconds left before the race's time limit.
  float RemainingTime() const;
  void PopTimeDown();
  engine::Sequence IETimeDown();
  engine::Sequence IEShowUserPropGuide();

  // The profile listeners' ids, while registered.
  std::vector<int> profileListeners_;
  engine::Ref<GameData> coinSource_;
  int coinListener_ = -1;
  int shownTimeDown_ = 0;
};

}  // namespace game
