/*
 * Builds the race's screens in code: the mask, the HUD, the countdown, the banner, the standings
 * and the dialogs. Each builder gets an empty root, gives it a panel with a draw depth, adds the
 * controller component, and then creates the children and stores them in the controller's fields.
 * RegisterRaceScreenTemplates puts the builders under their pool names, and it also registers the
 * result screens. The child names are part of the contract, since objects are found by them, as
 * BuildHud does with its own buttons.
 */
#include "game/scenes/race_screen_templates.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/raceflow/game_pause_controllor.h"
#include "game/raceflow/game_player_ui_controllor.h"
#include "game/raceflow/game_rank_controler.h"
#include "game/raceflow/game_rank_item.h"
#include "game/raceflow/game_reborn_controllor.h"
#include "game/raceflow/game_resume_controllor.h"
#include "game/raceflow/game_skill_control.h"
#include "game/raceflow/hint_in_game_controllor.h"
#include "game/raceflow/level_gift_controllor.h"
#include "game/raceflow/prop_tips.h"
#include "game/raceflow/ui_item_data.h"
#include "game/scenes/race_result_templates.h"

namespace game {

namespace {

// Put before each name given to add() at the end, so the names there are written without it.
constexpr char kPool[] = "UIModulesPool/";

// Panels that cover others draw above them.
enum PanelDepth : int { kHudDepth = 0, kCountdownDepth = 10, kBannerDepth = 20, kDialogDepth = 30 };

// The object is created active and then set to the wanted state. A hidden child can still be given
// components and children of its own.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, bool active = true) {
  engine::GameObject* child = engine::GameObject::Create(name, &parent);
  child->SetActive(active);
  return child;
}

// The depth orders whole panels against each other. The depth set on a single sprite is a separate
// setting.
void MakePanel(engine::GameObject& root, int depth) {
  root.AddComponent<engine::UIPanel>()->SetDepth(depth);
}

// The size is set before the picture name. Callers that pass no picture name set it afterwards or
// leave it to the controller.
engine::UISprite* Sprite(engine::GameObject& parent, const std::string& name, float width, float height,
                         bool active = true, const std::string& picture = "") {
  auto* sprite = Child(parent, name, active)->AddComponent<engine::UISprite>();
  sprite->SetSize(width, height);
  sprite->SetSpriteName(picture);
  return sprite;
}

// The short form for labels on their parent's middle line, with y fixed at 0. A braced pair such
// as {x, y} picks the overload further down instead.
engine::UILabel* Label(engine::GameObject& parent, const std::string& name, float x) {
  engine::GameObject* object = Child(parent, name);
  object->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  return object->AddComponent<engine::UILabel>();
}

// Gives the common dialog button of 220 by 80. The sprite, collider and button sit on one object,
// so any of them can be fetched from another with GetComponent.
engine::UIButton* Button(engine::GameObject& parent, const std::string& name, float x, float y) {
  engine::UISprite* sprite = Sprite(parent, name, 220.0f, 80.0f);
  engine::GameObject& object = *sprite->GetGameObject();
  object.GetTransform().SetLocalPosition({x, y, 0.0f});
  object.AddComponent<engine::UIBoxCollider>();
  return object.AddComponent<engine::UIButton>();
}

// Made with playOnAwake off, so that showing the panel doesn't start the effect. The controller
// has to play it.
engine::ParticleSystem* Effect(engine::GameObject& parent, const std::string& name, bool looping) {
  engine::ParticleSystem::Settings settings;
  settings.looping = looping;
  settings.duration = 2.0f;
  settings.startLifetime = 1.0f;
  settings.playOnAwake = false;
  return Child(parent, name)->AddComponent<engine::ParticleSystem>(settings);
}

// Both backgrounds fill 1280 by 720 and start hidden, so the mask shows nothing until one is
// switched on. This root is not given a race layer, unlike the other screens here.
void BuildMask(engine::GameObject& root) {
  // Its depth follows the screen it is behind (TranslucentUIMaskManager::Show).
  MakePanel(root, TranslucentUIMaskManager::kRaceMaskDepth);
  root.AddComponent<TranslucentUIMaskManager>();
  Sprite(root, "blackBg", 1280.0f, 720.0f, false)->SetSpriteName("mask_black");
  Sprite(root, "imgBG", 1280.0f, 720.0f, false)->SetSpriteName("mask_picture");
}

// For buttons that need another size than the common one. It builds the common button first and
// then resizes its sprite.
engine::UIButton* Button(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                         engine::Vector2 size) {
  engine::UIButton* button = Button(parent, name, at.x, at.y);
  button->GetComponent<engine::UISprite>()->SetSize(size.x, size.y);
  return button;
}

// Sets the x through the short form and then writes the full position over it. This is also the
// form to use for a label that starts hidden.
engine::UILabel* Label(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                       bool active = true) {
  engine::UILabel* label = Label(parent, name, at.x);
  engine::GameObject& object = *label->GetGameObject();
  object.GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
  object.SetActive(active);
  return label;
}

// Returns the object it was given, so that it can wrap a creating call. What comes back is the
// game object, not the component that was made with it.
engine::GameObject* Place(engine::GameObject* object, engine::Vector2 at) {
  object->GetTransform().SetLocalPosition({at.x, at.y, 0.0f});
  return object;
}

// A stock-item button: the stock count, the two price groups, the sweep
// and, for the shield, the attention effect.
UIItemData* StockButton(engine::GameObject& root, const std::string& name, engine::Vector2 at, bool shield) {
  engine::GameObject& button = *Button(root, name, at, {120.0f, 90.0f})->GetGameObject();
  auto* item = button.AddComponent<UIItemData>();
  // The sweep has the button's own size and starts hidden. Its depth of 2 is meant to lift it over
  // the button's picture.
  item->ClippedSprite = Sprite(button, "Sweep", 120.0f, 90.0f, false);
  item->ClippedSprite->SetDepth(2);
  item->UINumberText = Label(button, "Number", {40.0f, -30.0f});
  engine::GameObject* jewel = Child(button, "JewelCost", false);
  // The jewel price and the coin price sit at the same place, and both start hidden. Only one
  // should be shown at a time, or the texts overlap. Each text is a child of its group, so
  // switching the group is enough.
  item->UIJewelCostObj = jewel;
  item->UIJewelCostText = Label(*jewel, "Text", {20.0f, -30.0f});
  engine::GameObject* coin = Child(button, "CoinCost", false);
  item->UICoinCostObj = coin;
  item->UICoinCostText = Label(*coin, "Text", {20.0f, -30.0f});
  // The field stays empty for the other items, so code that uses it must check it first.
  if (shield) item->ProtectShieldParticle = Effect(button, "Attention", true);
  return item;
}

// One pop-up tip: its panel, icon and text.
engine::GameObject* TipPanel(engine::GameObject& tips, const std::string& name,
                             engine::Ref<engine::UISprite>& icon, engine::Ref<engine::UILabel>& text) {
  // The icon and the text are written through the reference parameters, straight into the caller's
  // fields. The panel itself is returned and starts hidden.
  engine::GameObject* panel = Child(tips, name, false);
  icon = Sprite(*panel, "Icon", 64.0f, 64.0f);
  text = Label(*panel, "Text", {60.0f, 0.0f});
  return panel;
}

void BuildPropTips(engine::GameObject& hud) {
  // The tips get an object of their own under the HUD, and the component is added to that child.
  // The three panels lie on the same spot, each with its own icon and text.
  auto* tips = Place(Child(hud, "PropTips"), {0.0f, 200.0f})->AddComponent<PropTips>();
  engine::GameObject& root = *tips->GetGameObject();
  tips->typeUseGO = TipPanel(root, "TypeUse", tips->useSprite, tips->useText);
  tips->typeBeHit = TipPanel(root, "TypeBeHit", tips->beHitSprite, tips->beText);
  tips->typeHit = TipPanel(root, "TypeHit", tips->hitSprite, tips->hitText);
}

// Fills one controller with everything the player sees and presses while driving. The order
// matters in two places: the item buttons must exist before their objects are read back, and all
// the buttons must exist before their pictures are set by name.
void BuildHud(engine::GameObject& root) {
  MakePanel(root, kHudDepth);
  auto* hud = root.AddComponent<GamePlayerUIControllor>();
  hud->speedText = Label(root, "SpeedText", {500.0f, -80.0f});
  hud->rankText = Label(root, "RankText", {-560.0f, 300.0f});
  hud->rankDescText = Label(root, "RankDesc", {-532.0f, 300.0f});
  hud->textCoinCount = Label(root, "CoinCount", {-400.0f, 300.0f});
  // The two time texts start hidden, as not every race needs them.
  hud->textTime = Label(root, "TimeText", {-330.0f, 165.0f}, false);
  hud->timeDownText = Label(root, "TimeDownText", {0.0f, 120.0f}, false);
  engine::GameObject* bar = Place(Child(root, "PathLen"), {-80.0f, 300.0f});
  hud->pathLenGO = bar;
  hud->pathProgressFront = Sprite(*bar, "PathProgressFront", 200.0f, 16.0f);
  Place(Child(*bar, "Point"), {162.0f, 0.0f});
  // One marker fewer than there are rows in the standings, because the player's car has a marker
  // of its own. With 4 rows this would make CarPoint0 to CarPoint2.
  for (int i = 0; i + 1 < kRankRowCount; ++i)
    hud->carPointList.emplace_back(
        Sprite(*bar, fmt::format("CarPoint{}", i), 16.0f, 16.0f, true, "badge_red")->GetGameObject());
  // Created after the opponents' markers and kept in a separate field, so the list above holds
  // opponents only.
  hud->imageCarProgerss =
      Sprite(*bar, "PlayerMarker", 20.0f, 20.0f, true, "progress_marker")->GetGameObject();
  engine::GameObject* tip = Place(Child(root, "OpponentTips", false), {0.0f, -120.0f});
  hud->opponentTipsGO = tip;
  hud->opponentIcon = Sprite(*tip, "Icon", 48.0f, 48.0f);
  hud->opponentDisText = Label(*tip, "Distance", {40.0f, 0.0f});
  engine::GameObject& prop = *Button(root, "PropBtn", {500.0f, -180.0f}, {140.0f, 140.0f})->GetGameObject();
  hud->pickPropBtnGO = &prop;
  // The icon, the effect and the lock all start hidden under the prop button, so at first only the
  // button's own picture shows.
  hud->propIconSprite = Sprite(prop, "PropIcon", 100.0f, 100.0f, false);
  hud->propEffectGO = Child(prop, "PropEffect", false);
  hud->lockGO = Sprite(prop, "Lock", 60.0f, 60.0f, false)->GetGameObject();
  hud->leftBtnGO = Button(root, "LeftBtn", {-500.0f, -180.0f}, {180.0f, 140.0f})->GetGameObject();
  hud->rightBtnGO = Button(root, "RightBtn", {-290.0f, -180.0f}, {180.0f, 140.0f})->GetGameObject();
  hud->SpeedUpItemData = StockButton(root, "SpeedUpBtn", {320.0f, -200.0f}, false);
  hud->FlyBombItemData = StockButton(root, "FlyBombBtn", {320.0f, -95.0f}, false);
  hud->ShieldItemData = StockButton(root, "ShieldBtn", {320.0f, 10.0f}, true);
  // The item data sits on the button object itself, so the button is reached from it. These lines
  // must follow the three StockButton calls that set the fields.
  hud->useSpeedupBtnGO = hud->SpeedUpItemData->GetGameObject();
  hud->useFlyBombBtnGO = hud->FlyBombItemData->GetGameObject();
  hud->useShieldBtnGO = hud->ShieldItemData->GetGameObject();
  hud->giftBagGO = Button(root, "GiftBtn", {560.0f, 200.0f}, {100.0f, 100.0f})->GetGameObject();
  hud->pauseBtnGO = Button(root, "PauseBtn", {560.0f, 310.0f}, {100.0f, 80.0f})->GetGameObject();
  // Drawn over the road and the HUD; it takes no presses.
  hud->inkSprite = Sprite(root, "inkSprite", 1280.0f, 720.0f, false)->GetGameObject();
  // A depth of 5 is above the item sweeps' 2, so the ink covers them too. It has no collider and
  // so can't catch a press meant for a button.
  hud->inkSprite->GetComponent<engine::UISprite>()->SetDepth(5);
  BuildPropTips(root);
  // The controls' pictures; the bottom row stays clear of the ad banner at
  // the screen's bottom edge.
  const std::pair<const char*, const char*> pictures[] = {
      {"LeftBtn", "arrow_left"}, {"RightBtn", "arrow_right"}, {"PropBtn", "ring"}, {"SpeedUpBtn", "bolt"},
      {"FlyBombBtn", "bomb"},    {"ShieldBtn", "shield"},     {"GiftBtn", "star"}, {"PauseBtn", "pause"}};
  for (const auto& [button, picture] : pictures) {
    // The result of FindChild is used without a check, so each name in the table must be that of a
    // button created above. When a button is renamed, its entry has to be changed with it.
    root.FindChild(button)->GetComponent<engine::UISprite>()->SetSpriteName(picture);
  }
  if (engine::UISprite* bar = hud->pathProgressFront.Get()) bar->SetSpriteName("bar");
  // Reaches the children that exist at this point, so anything added to the HUD belongs above this
  // line.
  root.SetLayerRecursively(kRaceUILayer);
}

// The sprite starts hidden, and the controller chooses its picture, as none is set here.
void BuildCountdown(engine::GameObject& root) {
  MakePanel(root, kCountdownDepth);
  auto* countdown = root.AddComponent<GameSkillControl>();
  countdown->CountDownSprite = Sprite(root, "CountDownSprite", 256.0f, 256.0f, false);
  root.SetLayerRecursively(kRaceUILayer);
}

// The hint and win effects loop and run until they are stopped, while psLihua plays through once.
// The fail picture is a plain sprite that starts hidden.
void BuildBanner(engine::GameObject& root) {
  MakePanel(root, kBannerDepth);
  auto* banner = root.AddComponent<HintInGameControllor>();
  banner->psHint = Effect(root, "psHint", true);
  banner->psWin = Effect(root, "psWin", true);
  banner->psLihua = Effect(root, "psLihua", false);
  banner->failGO = Sprite(root, "failGO", 600.0f, 200.0f, false)->GetGameObject();
  root.SetLayerRecursively(kRaceUILayer);
}

// Each row is an object with its own GameRankItem, and the rows are appended in order, so index 0
// in the list is the top row.
void BuildStandings(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* standings = root.AddComponent<GameRankControler>();
  for (int i = 0; i < kRankRowCount; ++i) {
    engine::GameObject* row = Child(root, fmt::format("Item{}", i));
    // The rows go down in steps of 60 from y = 120, so the third one lies at 0.
    row->GetTransform().SetLocalPosition({0.0f, 120.0f - 60.0f * static_cast<float>(i), 0.0f});
    auto* item = row->AddComponent<GameRankItem>();
    item->rankIndexText = Label(*row, "RankIndex", -260.0f);
    item->iconSprite = Sprite(*row, "Icon", 48.0f, 48.0f);
    item->nameText = Label(*row, "Name", -120.0f);
    item->timeText = Label(*row, "Time", 160.0f);
    // Shares its place with the time text, and both start active. The row's code has to leave only
    // one of them on.
    item->unFinishText = Label(*row, "UnFinish", 160.0f);
    item->particleGO = Child(*row, "Particle", false);
    standings->itemList.emplace_back(item);
  }
  root.SetLayerRecursively(kRaceDialogLayer);
}

// Builds the offer with its two main buttons side by side and the upgrade button below them. Some
// fields hold the button component and others the game object, so the calls below convert between
// the two where a field needs it.
void BuildReviveOffer(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* offer = root.AddComponent<GameRebornControllor>();
  offer->textHint1 = Label(root, "Hint1", {0.0f, 160.0f});
  offer->textHint2 = Label(root, "Hint2", {0.0f, 120.0f});
  offer->textDesc1 = Label(root, "Desc1", {0.0f, 60.0f});
  offer->textDesc2 = Label(root, "Desc2", {0.0f, 20.0f});
  offer->goRebornBtn = Button(root, "RebornBtn", 140.0f, -120.0f);
  // The pay text and the cost icon are children of the revive button, so they move and hide with
  // it. The button must be stored before this line reads it.
  engine::GameObject& reborn = *offer->goRebornBtn->GetGameObject();
  offer->textPayBt = Label(reborn, "PayText", {0.0f, 0.0f});
  // Place returns the game object, so the sprite has to be fetched from it again for the field.
  offer->imageCostType =
      Place(Sprite(reborn, "CostType", 40.0f, 40.0f, false)->GetGameObject(), {-50.0f, 0.0f})
          ->GetComponent<engine::UISprite>();
  offer->goCloseBtn = Button(root, "CloseBtn", -140.0f, -120.0f);
  // This is the close button's own sprite, kept so that its look can be changed without a lookup.
  offer->imageCloseBt = offer->goCloseBtn->GetComponent<engine::UISprite>();
  offer->goUpgradeBtn = Button(root, "UpgradeBtn", 0.0f, -220.0f);
  offer->goTips = Place(Child(*offer->goUpgradeBtn->GetGameObject(), "Tips", false), {100.0f, 30.0f});
  offer->textTipsNum = Label(*offer->goTips, "Num", {0.0f, 0.0f});
  // The two descriptions lie on the same spot, one for a hero that can still be upgraded and one
  // for a hero at full level. The first is shown at the start, and a switch must turn one off and
  // the other on.
  offer->goUpgradeDesc = Label(root, "UpgradeDesc", {0.0f, -170.0f})->GetGameObject();
  offer->goManjiDesc = Label(root, "ManjiDesc", {0.0f, -170.0f}, false)->GetGameObject();
  offer->goUpgradeDesc->GetComponent<engine::UILabel>()->SetText("Upgrade your hero");
  offer->goManjiDesc->GetComponent<engine::UILabel>()->SetText("Your hero is at full level");
  offer->goCancelBtn = Button(root, "CancelBtn", {300.0f, 200.0f}, {60.0f, 60.0f});
  root.SetLayerRecursively(kRaceDialogLayer);
}

// Three common buttons stand one above the other, 100 apart. With a height of 80 that leaves a gap
// of 20 between them.
void BuildPause(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* pause = root.AddComponent<GamePauseControllor>();
  pause->continueBtn = Button(root, "ContinueBtn", 0.0f, 100.0f);
  pause->restartBtn = Button(root, "RestartBtn", 0.0f, 0.0f);
  pause->backMainUIBtn = Button(root, "BackMainUIBtn", 0.0f, -100.0f);
  root.SetLayerRecursively(kRaceDialogLayer);
}

// Uses the countdown's depth and the race UI layer instead of the dialogs', as it is a count over
// the running HUD. The text starts hidden.
void BuildResume(engine::GameObject& root) {
  MakePanel(root, kCountdownDepth);
  auto* resume = root.AddComponent<GameResumeControllor>();
  resume->textCountDown = Label(root, "CountDown", {0.0f, 0.0f}, false);
  resume->textCountDown->SetFontSize(120);
  root.SetLayerRecursively(kRaceUILayer);
}

void BuildLevelGift(engine::GameObject& root) {
  MakePanel(root, kDialogDepth);
  auto* gift = root.AddComponent<LevelGiftControllor>();
  Sprite(root, "GiftBg", 640.0f, 420.0f);
  engine::UILabel* title = Label(root, "TitleText", 0.0f);
  // The short form of Label always puts y at 0, where the description goes, so the title is moved
  // up to 150 afterwards.
  title->GetTransform().SetLocalPosition({0.0f, 150.0f, 0.0f});
  gift->titleText = title;
  gift->descText = Label(root, "DescText", 0.0f);
  engine::UIButton* take = Button(root, "BuyBtn", 140.0f, -120.0f);
  gift->goBuyBtn = take;
  // The caption is a child of the button and is kept in its own field, so its text can change with
  // the offer.
  gift->buyBtnText = Label(*take->GetGameObject(), "BuyBtnText", 0.0f);
  gift->goCloseBtn = Button(root, "CloseBtn", -140.0f, -120.0f);
  root.SetLayerRecursively(kRaceDialogLayer);
}

}  // namespace

// Hands over the builders without running them here, so no screen is created by this call. It has
// to come before the first request for one of these names.
void RegisterRaceScreenTemplates() {
  // Joins the pool prefix and the short name. The factory is taken by value and moved on, so each
  // entry below is a plain name and function.
  const auto add = [](const char* name, engine::TemplateFactory factory) {
    engine::Templates::Register(std::string(kPool) + name, std::move(factory));
  };
  add("TranslucentUIMask", BuildMask);
  add("GamePlayerUI", BuildHud);
  add("GameSkill", BuildCountdown);
  add("HintInGame", BuildBanner);
  add("GameRank", BuildStandings);
  add("GameReborn", BuildReviveOffer);
  add("GamePause", BuildPause);
  add("GameResume", BuildResume);
  add("LevelGift", BuildLevelGift);
  // Registers the race's end screens as well, so a caller needs only this one function for the
  // whole race.
  RegisterRaceResultTemplates();
}

}  // namespace game
