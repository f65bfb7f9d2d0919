// The event reports to the host application: level starts, failures and
// completions go to the host by method name; the analytics hooks that the
// screens call at their show, click and purchase moments are switched off and
// at most leave a log line, so they stay harmless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class CollectInfoEvent {
 public:
  enum class EventType : int {
    SignIn = 0,
    Turnplate = 1,
    ConvertCenter = 3,
    Shop = 4,
    DailyMission = 5,
    Achievement = 6,
    Complain = 7,
    Activity = 8,
    Pay = 9,
    Pay_Success = 10,
    Pay_Fail = 11,
    Level_ = 12,
    Level_Quit = 13,
    Player_WakeUp = 14,
    Player_Upgrade = 15,
    Strength_Buy = 16,
    Dead = 17,
    Gift_5Start = 18,
    Gift_ValkBrother = 19,
    Gift_BuyJewel = 20,
    Gift_Coin = 21,
    Gift_DoubleCoin = 22,
    Gift_LimitTime = 23,
    Gift_Jewel = 24,
    Gift_3Start = 25,
    Gift_Light = 26,
    Gift_NewPlayerGet = 27,
    Gift_OneKeyFullLevel = 28,
    Gift_Reborn = 29,
    Gift_Shield = 30,
    Gift_Strengh = 31,
    Gift_4Star = 32,
    Prop_SpeedUp = 33,
    Prop_Shield = 34,
    Prop_FlyBomb = 35,
    Guide = 36,
    Loading = 37,
    Gift_MonthCardGift = 38,
    Reward_MonthCard = 39,
    CommonGift = 40,
  };

  enum class GiftEventType : int { Activate = 0, Auto = 1, Show = 2, Click = 3, Pay = 4 };

  // Each logs "<what> the level：<level>" and calls the host's method of the
  // same name with the level (0: the endless mode) as decimal text; a host
  // that cannot take it is logged and the game goes on.
  static void StartLevel(int level);
  static void FailLevel(int level);
  static void FinishLevel(int level);

  // Switched off: each leaves the line "Disable SendEvent".
  static void SendEvent(EventType eventType, const std::vector<std::string>& event_params);
  static void SendGiftEvent(EventType eventType, GiftEventType type,
                            const std::vector<std::string>& event_params);
  // Switched off: nothing at all.
  static void SendEvent(std::string_view eventName, const std::vector<std::string>& event_params);
  static void SendEventWithCount(EventType eventType, std::string_view count,
                                 const std::vector<std::string>& event_params);
};

}  // namespace game
