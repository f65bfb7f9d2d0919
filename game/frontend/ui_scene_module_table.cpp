/*
 * Holds the per-module settings as constant data and answers lookups over it by linear scan. One
 * scan goes from a module value to its row, and the name lookup builds on that result; the parser
 * scans the same rows by name. The rows live as long as the program, so the pointers and name
 * views handed out stay valid and nobody frees them.
 */
#include "game/frontend/ui_scene_module_table.h"

#include <array>

#include "game/data/cell.h"

namespace game {

namespace {

using M = UISceneModuleType;
using L = EventLayer;
using K = MaskType;

// Clear behind the full screens.
constexpr MaskLook kClear{K::ImageBG, false, 0, std::nullopt};

// Shaded in the given kind, just below the dialog's own render layer.
constexpr MaskLook Shade(MaskType kind, int sortingOrder, int renderLayer) {
  // Sorting order and render layer go up together with the input layer in the table below:
  // FirstDialog rows use 20 and 11, SecondDialog 40 and 12, ThirdDialog 60 and 13, FourthDialog 80
  // and 14. Shade(K::Both, 60, 13) thus gives a shaded look of kind Both at order 60 on layer 13.
  // Keep the pair in step with the input layer when adding a dialog.
  return MaskLook{kind, true, sortingOrder, renderLayer};
}

// In value order.
constexpr std::array<UISceneModuleRow, 59> kModules = {{
    {M::MainInterface, "MainInterface", L::UI, kClear},
    {M::LevelSelect, "LevelSelect", L::UI, kClear},
    {M::PropertyDisplay, "PropertyDisplay", std::nullopt, kClear},
    {M::Activity, "Activity", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::CharacterDetail, "CharacterDetail", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::Shop, "Shop", L::ThirdDialog, Shade(K::ImageBG, 60, 13)},
    {M::Strength, "Strength", L::ThirdDialog, Shade(K::ImageBG, 60, 13)},
    {M::LevelInfo, "LevelInfo", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::DoubleCoin, "DoubleCoin", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::Setting, "Setting", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::ValkorZhaohuan, "ValkorZhaohuan", L::ThirdDialog, Shade(K::ImageBG, 60, 13)},
    {M::ExitGame, "ExitGame", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::LockTip, "LockTip", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::OneKeyToFullLevel, "OneKeyToFullLevel", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::Complain, "Complain", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::Turnplate, "Turnplate", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::SmashEgg, "SmashEgg", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::ConvertCenter, "ConvertCenter", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::ExchangeActivity, "ExchangeActivity", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::SignIn, "SignIn", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::ValkorFamily, "ValkorFamily", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::Achievement, "Achievement", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::DayTask, "DayTask", L::FirstDialog, std::nullopt},
    {M::DailyMission, "DailyMission", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::ShopSecondSure, "ShopSecondSure", L::FourthDialog, Shade(K::Both, 80, 14)},
    {M::PlayerLevel, "PlayerLevel", L::FourthDialog, Shade(K::ImageBG, 80, 14)},
    {M::LuckyNumbers, "LuckyNumbers", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::GamePlayingActivity, "GamePlayingActivity", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::ClearanceRedPaper, "ClearanceRedPaper", L::SecondDialog, Shade(K::ImageBG, 40, 12)},
    {M::HuaFeiDisplay, "HuaFeiDisplay", L::ThirdDialog, Shade(K::ImageBG, 60, 13)},
    {M::HistoricHuaFeiDisplay, "HistoricHuaFeiDisplay", L::ThirdDialog, Shade(K::ImageBG, 60, 13)},
    {M::PhoneNumberInput, "PhoneNumberInput", L::ThirdDialog, Shade(K::ImageBG, 60, 13)},
    {M::GiftPackage, "GiftPackage", L::FourthDialog, Shade(K::Both, 80, 14)},
    {M::SignInReward, "SignInReward", L::SecondDialog, Shade(K::Both, 40, 12)},
    {M::TurnplateAward, "TurnplateAward", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::DailyMissionReward, "DailyMissionReward", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::AwardItemBox, "AwardItemBox", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::CommonGift, "CommonGift", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::CommonGiftAward, "CommonGiftAward", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::NewPlayerGift, "NewPlayerGift", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::ThreeStar, "ThreeStar", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::FourStar, "FourStar", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::PassGift, "PassGift", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::PassReward, "PassReward", std::nullopt, std::nullopt},
    {M::DiscountGift, "DiscountGift", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::LevelGift, "LevelGift", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::ProtectShield, "ProtectShield", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::MonthCardGift, "MonthCardGift", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::MonthCardGiftReward, "MonthCardGiftReward", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::GamePlayerUI, "GamePlayerUI", L::UI, kClear},
    {M::GamePause, "GamePause", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::GameRank, "GameRank", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::GameReborn, "GameReborn", L::FirstDialog, Shade(K::BlackBG, 20, 11)},
    {M::GameEndingScore, "GameEndingScore", L::FirstDialog, Shade(K::ImageBG, 20, 11)},
    {M::GamePassedGfit, "GamePassedGfit", L::ThirdDialog, Shade(K::Both, 60, 13)},
    {M::HintInGame, "HintInGame", L::Nothing, std::nullopt},
    {M::GameResume, "GameResume", L::Nothing, kClear},
    {M::GameSkill, "GameSkill", L::Nothing, kClear},
    {M::UIGuide, "UIGuide", L::Guide, Shade(K::Both, 80, 14)},
}};

}  // namespace

// Compares the stored value instead of indexing by it, because the gaps in the values shift the
// rows: the Achievement row stands at index 21, a value that belongs to no member. A new row
// therefore only has to carry its own module value to be found.
const UISceneModuleRow* UISceneModuleRowOf(UISceneModuleType module) {
  // The loop variable has to be a reference, since its address is returned: it must point into
  // kModules and not at a copy that ends with the loop.
  for (const UISceneModuleRow& row : kModules) {
    if (row.module == module) return &row;
  }
  // Callers have to test for this before reading the layer or the mask.
  return nullptr;
}

// The view refers to a string literal in the table, so it can be kept without copying the text.
std::string_view UISceneModuleTypeName(UISceneModuleType module) {
  const UISceneModuleRow* row = UISceneModuleRowOf(module);
  // A default view has a null data pointer, so the result must be used with its length and not
  // passed on as a C string.
  return row ? row->name : std::string_view();
}

// Only the ends are trimmed and the comparison is case-sensitive: " Shop " gives M::Shop, while
// "shop" gives nullopt. The names in the table are therefore part of the format of the texts
// parsed here, and renaming one makes old texts fail.
std::optional<UISceneModuleType> ParseUISceneModuleType(std::string_view name) {
  name = cell::Trim(name);
  // Text made of blanks alone is empty after trimming and ends here without a scan.
  if (name.empty()) return std::nullopt;
  for (const UISceneModuleRow& row : kModules) {
    if (row.name == name) return row.module;
  }
  return std::nullopt;
}

}  // namespace game
