/*
 * Runs the revive dialog from the moment it opens to the player's choice. Show decides whether
 * this revive is free and fills the labels, and the flags it sets steer Reborn and RebornCall
 * afterwards, so Show has to run before either. A granted revive closes the dialog and then tells
 * the GameController to go on, while closing the dialog leads to the result screen.
 */
#include "game/raceflow/game_reborn_controllor.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/audio/audio_manger.h"
#include "game/data/model_data.h"
#include "game/data/ui_guide_type.h"
#include "game/frontend/guide_steps.h"
#include "game/profile/player_data.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/raceflow/race_screen_nodes.h"
#include "game/sceneflow/global_const.h"

namespace game {

namespace {

using namespace screen_nodes;

using Module = UISceneModuleType;

}  // namespace

GameRebornControllor* GameRebornControllor::Instance = nullptr;

void GameRebornControllor::OnDestroy() {
  // Clears the pointer only while it still names this object, so a dialog that has since
  // registered itself in Init stays reachable.
  if (Instance == this) Instance = nullptr;
}

void GameRebornControllor::Init() {
  Instance = this;
  OnClick(goRebornBtn, [this] { RebornBtnOnClick(); });
  OnClick(goUpgradeBtn, [this] { UpgradeBtnOnClick(); });
  OnClick(goCloseBtn, [this] { CloseBtnOnClick(); });
  OnClick(goCancelBtn, [this] { CloseBtnOnClick(); });
  UIBoxBase::Init();
}

bool GameRebornControllor::IsLowCampaignLevel() {
  PlayerData& profile = PlayerData::Instance();
  // With the limit at 3, level 2 qualifies and level 3 does not. In "WuJin" mode the selected
  // level doesn't count.
  return profile.GetSelectedLevel() < kFreeLevelLimit && profile.GetGameMode() != "WuJin";
}

std::string GameRebornControllor::CostIconName(ItemType currency) {
  // The sprite name is built from the item type's name, so a new currency needs an icon named to
  // match.
  return "Icon_" + std::string(ItemTypeName(currency));
}

void GameRebornControllor::Show() {
  UIBoxBase::Show();
  PlayerData& profile = PlayerData::Instance();
  isGuideReborn = profile.GetUIGuideState(UIGuideType::GameRebornGuide);
  if (isGuideReborn) {
    if (engine::UIButton* button = goRebornBtn.Get()) {
      if (engine::GameObject* finger = button->GetGameObject()->FindChild("FingerGuide"))
        finger->SetActive(false);
    }
  }
  GetTransform().SetLocalPosition(GlobalConst::ShowPos);
  // One of the three reasons is enough. With one free revive on offer, a player who has used none
  // gets it free, and one who has used it pays unless the level or the tutorial makes it free.
  bIsFreeReborn =
      profile.GetFreeRebornTimes() < Offer.freeRebornTimes || IsLowCampaignLevel() || isGuideReborn;
  const OfferTexts& texts = bIsFreeReborn ? Offer.freeTexts : Offer.paidTexts;
  SetText(textHint1, texts.hint1);
  SetText(textHint2, texts.hint2);
  SetText(textDesc1, texts.desc1);
  SetText(textDesc2, texts.desc2);
  // An empty pay text on a paid offer is replaced by the price, so the default offer reads "10"; a
  // free offer keeps its own text.
  SetText(textPayBt,
          bIsFreeReborn || !texts.payButton.empty() ? texts.payButton : std::to_string(Offer.price));
  const bool priced = !bIsFreeReborn && Offer.payInGameCurrency;
  if (engine::UISprite* icon = imageCostType.Get()) {
    icon->GetGameObject()->SetActive(priced);
    if (priced) icon->SetSpriteName(CostIconName(Offer.currency));
  }
  if (engine::UILabel* pay = textPayBt.Get()) {
    // The x position is set outright, 9 or 0, rather than added to, so opening the dialog
    // repeatedly never moves the text further.
    pay->GetTransform().SetLocalPosition(
        {priced ? kPayTextShift : 0.0f, pay->GetTransform().LocalPosition().y, 0.0f});
  }
  RefreshTipsNum();
  // The tutorial's revive step copies the dialog as filled in above.
  if (isGuideReborn) GuideSteps::Show(UIGuideType::GameRebornGuide, 0);
}

void GameRebornControllor::RefreshTipsNum() {
  PlayerData& profile = PlayerData::Instance();
  const ModelData& models = ModelData::Instance();
  int coins = profile.GetItemNum(ItemType::Coin);
  const int model = profile.GetSelectedModel();
  // The hundreds of a model number pick the hero and the rest is the level: model 203 with a
  // maximum level of 5 gives 200 + 5 = 205.
  const int top = model / 100 * 100 + models.GetMaxLevel(model);
  SetActive(goUpgradeBtn, model != top);
  SetActive(goUpgradeDesc, model != top);
  SetActive(goManjiDesc, model == top);
  int n = 0;
  // Plays the purchases through on a local copy of the coins, so nothing is spent. From model 203
  // with top 205, 500 coins and costs of 200 and 400, the first step leaves 300, the second is too
  // dear, and n ends at 1.
  while (model + n < top && coins >= models.GetUpgradeCost(model + n)) {
    coins -= models.GetUpgradeCost(model + n);
    ++n;
  }
  SetActive(goTips, n > 0);
  SetText(textTipsNum, std::to_string(n));
}

void GameRebornControllor::Hide() {
  GetGameObject()->SetActive(false);
  GetTransform().SetLocalPosition(GlobalConst::LeftHidePos);
  AudioManger::Instance()->StopSound(SoundName::HeroDeath);
  // HideModule restores the module below but does not switch this panel off, which is why that
  // happens above.
  if (GameUIManager* screens = GameUIManager::Instance) screens->HideModule(Module::GameReborn);
}

void GameRebornControllor::RebornBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Reborn();
}

void GameRebornControllor::UpgradeBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  const int heroIndex = GameData::Instance ? GameData::Instance->selectedModelType - 1 : 0;
  engine::Log("GameRebornControllor: the hero garage opens at hero {}", heroIndex);
  ShowModule(Module::CharacterDetail);
}

void GameRebornControllor::CloseBtnOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  // Hide goes first so that the module below is current again before the result screen is put on
  // top.
  Hide();
  ShowModule(Module::GameEndingScore);
}

void GameRebornControllor::Reborn() {
  if (bIsFreeReborn) {
    RebornCall("Success");
    return;
  }
  if (!Offer.payInGameCurrency) {
    engine::Log("GameRebornControllor: the revive is for sale and waits for its purchase");
    return;
  }
  PlayerData& profile = PlayerData::Instance();
  // A balance equal to the price is enough. The price is taken before the revive is granted.
  if (profile.GetItemNum(Offer.currency) >= Offer.price) {
    profile.ReduceItemNum(Offer.currency, Offer.price);
    RebornCall("Success");
    return;
  }
  // The currency offer; the race stays stopped behind it.
  engine::Log("GameRebornControllor: not enough {} for a revive", ItemTypeName(Offer.currency));
  // The dialog stays open and bIsFreeReborn keeps its value, so Reborn can simply be called again
  // once the player has more currency.
  ShowModule(Module::GiftPackage);
}

void GameRebornControllor::RebornCall(std::string_view result) {
  if (result != "Success") return;
  Hide();
  // Only a revive that was free because of the allowance uses it up: one on campaign level 2 or in
  // the tutorial leaves the count alone, and a paid one has already been charged in Reborn.
  if (bIsFreeReborn && !isGuideReborn && !IsLowCampaignLevel()) PlayerData::Instance().AddFreeRebornTimes();
  if (GameController* controller = GameController::Instance) controller->Reborn();
}

}  // namespace game
