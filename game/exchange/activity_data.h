// The activity list's table "Data/ActivityData", rows 1 to 4: each row's icon,
// title, description and the module its button opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/data/enum_names.h"
#include "game/data/i_data.h"
#include "game/data/table_instance.h"
#include "game/frontend/ui_scene_module_type.h"

namespace game {

// The member names of UISceneModuleType by value; "" marks the unused 21 and 35.
inline constexpr EnumNames<UISceneModuleType, 61> kUISceneModuleTypeNames{0,
                                                                          {"MainInterface",
                                                                           "LevelSelect",
                                                                           "PropertyDisplay",
                                                                           "Activity",
                                                                           "CharacterDetail",
                                                                           "Shop",
                                                                           "Strength",
                                                                           "LevelInfo",
                                                                           "DoubleCoin",
                                                                           "Setting",
                                                                           "ValkorZhaohuan",
                                                                           "ExitGame",
                                                                           "LockTip",
                                                                           "OneKeyToFullLevel",
                                                                           "Complain",
                                                                           "Turnplate",
                                                                           "SmashEgg",
                                                                           "ConvertCenter",
                                                                           "ExchangeActivity",
                                                                           "SignIn",
                                                                           "ValkorFamily",
                                                                           "",
                                                                           "Achievement",
                                                                           "DayTask",
                                                                           "DailyMission",
                                                                           "ShopSecondSure",
                                                                           "PlayerLevel",
                                                                           "LuckyNumbers",
                                                                           "GamePlayingActivity",
                                                                           "ClearanceRedPaper",
                                                                           "HuaFeiDisplay",
                                                                           "HistoricHuaFeiDisplay",
                                                                           "PhoneNumberInput",
                                                                           "GiftPackage",
                                                                           "SignInReward",
                                                                           "",
                                                                           "TurnplateAward",
                                                                           "DailyMissionReward",
                                                                           "AwardItemBox",
                                                                           "CommonGift",
                                                                           "CommonGiftAward",
                                                                           "NewPlayerGift",
                                                                           "ThreeStar",
                                                                           "FourStar",
                                                                           "PassGift",
                                                                           "PassReward",
                                                                           "DiscountGift",
                                                                           "LevelGift",
                                                                           "ProtectShield",
                                                                           "MonthCardGift",
                                                                           "MonthCardGiftReward",
                                                                           "GamePlayerUI",
                                                                           "GamePause",
                                                                           "GameRank",
                                                                           "GameReborn",
                                                                           "GameEndingScore",
                                                                           "GamePassedGfit",
                                                                           "HintInGame",
                                                                           "GameResume",
                                                                           "GameSkill",
                                                                           "UIGuide"}};

// The member of exactly that name (blanks around it allowed); nullopt for any
// other text, the empty text included.
std::optional<UISceneModuleType> ParseUISceneModuleType(std::string_view name);

class ActivityData : public IData {
 public:
  static constexpr std::string_view kFileName = "Data/ActivityData";
  static constexpr int kRowCount = 4;
  static ActivityData& Instance() { return TableInstance<ActivityData>::Get(); }

  ActivityData() : IData(kFileName) {}
  explicit ActivityData(const TableSource& source) : IData(source) {}

  std::string GetTitle(int Id) const;
  std::string GetIconName(int Id) const;
  std::string GetDesc(int Id) const;
  // engine::ParseError naming the cell when it is no member name.
  UISceneModuleType GetUISceneModuleType(int Id) const;
};

}  // namespace game
