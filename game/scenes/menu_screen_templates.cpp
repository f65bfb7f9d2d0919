/*
 * Holds the build functions of the menu's screens and list items, and registers them as templates
 * by name. A typical build function puts the screen's controller on the root, makes the widgets
 * with the menu_layout helpers, stores them in the controller's fields, and ends by setting panel
 * depth and layer over the finished tree. Modules without a screen of their own share one plain
 * dialog, driven by a table of titles. Nothing is built at registration; the functions run when a
 * template is instantiated.
 */
#include "game/scenes/menu_screen_templates.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/event_layer_controller.h"
#include "game/frontend/translucent_ui_mask_manager.h"
#include "game/frontend/ui_box_tween.h"
#include "game/menu/bg_manager.h"
#include "game/menu/character_detail_controllor.h"
#include "game/menu/level_info_controllor.h"
#include "game/menu/level_select_controllor.h"
#include "game/menu/lock_tip_controllor.h"
#include "game/menu/main_interface_controllor.h"
#include "game/menu/module_box.h"
#include "game/menu/property_display_controllor.h"
#include "game/menu/strength_controllor.h"
#include "game/menu/ui_manager.h"
#include "game/menu/valkor_zhaohuan_controllor.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/screen_parts.h"

namespace game {

namespace {

using M = UISceneModuleType;
using engine::GameObject;
using namespace menu_layout;

// Puts two alternative price groups on one button, for coins and for jewels. They share the same
// positions, so only one should be active at a time; the coin group starts active. The button
// itself is made with an empty caption, since each group has its own "BtnText".
HeroPriceDisplay PricePanels(GameObject& button) {
  HeroPriceDisplay price;
  GameObject* coin = Node(button, "CoinType");
  price.CoinTypeGO = coin;
  price.CoinTypeCostTypeImage = Sprite(*coin, "CostTypeImage", "coin_icon", -60.0f, -8.0f, 32.0f, 32.0f);
  price.CoinTypeCostCountText = Label(*coin, "CostCountText", "0", 10.0f, -8.0f, 22);
  price.CoinTypeBtnText = Label(*coin, "BtnText", "Up", 0.0f, 18.0f, 26);
  GameObject* jewel = Node(button, "JewelType", 0.0f, 0.0f, false);
  price.JewelTypeGO = jewel;
  price.JewelTypeCostTypeImage = Sprite(*jewel, "CostTypeImage", "jewel_icon", -60.0f, -8.0f, 32.0f, 32.0f);
  price.JewelTypeCostCountText = Label(*jewel, "CostCountText", "0", 10.0f, -8.0f, 22);
  price.JewelTypeBtnText = Label(*jewel, "BtnText", "Up", 0.0f, 18.0f, 26);
  return price;
}

// The page indicator of a hero carousel at (x, y).
PagePoint Pages(GameObject& parent, float x, float y) {
  // PageDots returns the page node, but the grid and the sample dot are under "Dots", so the work
  // starts there. "CurPage" lies beside "Dots" and is reached through the parent. Renaming any of
  // these nodes in PageDots breaks the lookups here.
  GameObject* dots = PageDots(parent, x, y)->FindChild("Dots");
  PagePoint page;
  page.gird = dots->GetComponent<engine::UIGrid>();
  page.goBackImage = dots->FindChild("Dot");
  page.tranCurPage = dots->GetTransform().Parent()->GetGameObject().FindChild("CurPage");
  return page;
}

// Both full-canvas pictures start inactive, so a new mask covers nothing until one of them is
// switched on.
void BuildMask(GameObject& root) {
  root.AddComponent<TranslucentUIMaskManager>();
  Sprite(root, "blackBg", "mask_black", 0.0f, 0.0f, 1280.0f, 720.0f, false);
  Sprite(root, "imgBG", "mask_picture", 0.0f, 0.0f, 1280.0f, 720.0f, false);
  // Its depth follows the dialog it is behind (TranslucentUIMaskManager::Show).
  root.AddComponent<engine::UIPanel>()->SetDepth(TranslucentUIMaskManager::kMenuMaskDepth);
}

void BuildMainInterface(GameObject& root) {
  // The controller comes first so that its fields can be filled while the widgets are made.
  auto* menu = root.AddComponent<MainInterfaceControllor>();
  // Everything a player taps lies between the currency bar (from y = 288 up)
  // and the ad banner (from y = -260 down).
  GameObject* hero = Node(root, "HeroArea", -330.0f, 0.0f);
  // The camera sees kMainMenuLayer alone, so the heroes shown here must be put on that layer.
  GameObject* stage = HeroStage(*hero, 0.0f, 15.0f, 420.0f, 290.0f, HeroModelStage::kMainMenuLayer);
  menu->stage.modelListContainer = stage->FindChild("ModelListContainer");
  menu->ChangePlayerParticle = Effect(*stage, "ChangePlayerParticle", 0.0f, 0.0f, 300.0f, 290.0f);
  menu->NameText = Label(*hero, "NameText", "", 0.0f, 245.0f, 36);
  menu->DescText = Label(*hero, "DescText", "", 0.0f, 198.0f, 22);
  menu->pagePoint = Pages(*hero, 0.0f, -148.0f);
  // The node's name comes from the controller's own constant, which keeps the tree and the
  // controller's path in step.
  GameObject* buttons = Node(root, MainInterfaceControllor::kButtonsPath);
  // The arrows flank the stage, which spans x = -540 to -120 on the canvas. Being 72 wide, they
  // end at -549 and begin at -111, so each stays 9 units clear of the swipe area.
  Button(*buttons, "LeftButton", "<", -585.0f, 15.0f, 72.0f, 72.0f, "btn_arrow_left");
  Button(*buttons, "RightButton", ">", -75.0f, 15.0f, 72.0f, 72.0f, "btn_arrow_right");
  // At y = -205 and 80 high, the button ends at -245, above the banner's limit of -260.
  engine::UIButton* up = Button(*buttons, "ZaohuanButton", "", -330.0f, -205.0f, 240.0f, 80.0f);
  menu->goZaohuanButton = up;
  menu->price = PricePanels(*up->GetGameObject());
  menu->UpgradeCountText = Badge(*up->GetGameObject(), 240.0f, 80.0f);
  menu->upgradeBtnParticle = Effect(*up->GetGameObject(), "UpgradeBtnParticle", 0.0f, 0.0f, 240.0f, 80.0f);
  menu->goMaxLevelButton =
      Button(*buttons, "MaxLevelButton", "Max Level", -330.0f, -205.0f, 240.0f, 80.0f, "btn_gray");
  // This button has the same place and size as "ZaohuanButton", so it starts hidden and the two
  // must not be shown together.
  menu->goMaxLevelButton->GetGameObject()->SetActive(false);
  engine::UIButton* campaign =
      Button(*buttons, "LevelGameButton", "Campaign", 345.0f, -80.0f, 420.0f, 100.0f);
  Node(*campaign->GetGameObject(), "FingerGuide", 150.0f, -30.0f, false);
  menu->levelGameBtnParticle =
      Effect(*campaign->GetGameObject(), "LevelGameBtnParticle", 0.0f, 0.0f, 420.0f, 100.0f);
  engine::UIButton* endless =
      Button(*buttons, "ClassicGameButton", "Endless", 345.0f, -200.0f, 420.0f, 84.0f, "btn_blue");
  menu->classGameBtnParticle =
      Effect(*endless->GetGameObject(), "ClassGameBtnParticle", 0.0f, 0.0f, 420.0f, 84.0f);
  // One row per feature button. The member pointer says which controller field receives the count
  // label; nullptr means the button gets no count badge.
  struct Feature {
    const char* name;
    const char* caption;
    engine::Ref<engine::UILabel> MainInterfaceControllor::*badge;
  };
  const Feature features[] = {
      {"SignInButton", "Sign In", nullptr},
      {"MissionButton", "Tasks", &MainInterfaceControllor::TaskCountText},
      {"AchieveButton", "Awards", &MainInterfaceControllor::AchievementCountText},
      {"ShopButton", "Shop", nullptr},
      {"TurnplateButton", "Wheel", &MainInterfaceControllor::TurnplateCountText},
      {"SmashEggButton", "Eggs", &MainInterfaceControllor::smashEggCountText},
      {"ConversionButton", "Codes", &MainInterfaceControllor::ConvertCountText},
      {"ExchangeActivityButton", "Trade", &MainInterfaceControllor::exchangeActivityCountText},
      {"ActivityButton", "Events", nullptr},
      {"ValkorFamilyButton", "Heroes", nullptr},
      {"ComplainButton", "Help", nullptr},
      {"SettingButton", "Settings", nullptr},
  };
  // Lays the buttons out four to a row, 130 apart across and 100 down. For i = 6,
  // "ConversionButton", the column is 2 and the row 1, which gives (410, 130). The bound 12 is the
  // table's length written out, so adding or removing a row means changing it too, and a fourth
  // row of buttons would run into "LevelGameButton".
  for (int i = 0; i < 12; ++i) {
    const float x = 150.0f + 130.0f * static_cast<float>(i % 4);
    const float y = 230.0f - 100.0f * static_cast<float>(i / 4);
    engine::UIButton* button =
        Button(*buttons, features[i].name, features[i].caption, x, y, 120.0f, 80.0f, "btn_round");
    // The size passed to Badge must match the button's, since the badge is placed from the
    // button's corner.
    if (features[i].badge) menu->*(features[i].badge) = Badge(*button->GetGameObject(), 120.0f, 80.0f);
  }
  // Found by the name given in the table above, and dereferenced straight away, so that row must
  // keep its name.
  menu->goActivityButton = buttons->FindChild("ActivityButton");
  // A plain mark without a count, which is why the table has nullptr for this button. Its offset
  // (52, 32) is the corner that Badge would pick for a 120 x 80 button.
  menu->ActivityTips =
      Sprite(*menu->goActivityButton.Get(), "ActivityTips", "badge_red", 52.0f, 32.0f, 24.0f, 24.0f, false)
          ->GetGameObject();
  Finish(root, M::MainInterface, kScreenDepth, false);
}

// The menu's background, below every screen.
void BuildMainBg(GameObject& root) {
  Sprite(root, "Background", "menu_bg", 0.0f, 0.0f, 1280.0f, 720.0f);
  root.AddComponent<engine::UIPanel>()->SetDepth(kBackgroundDepth);
  // Runs after the sprite is added, so that the child gets the layer as well.
  root.SetLayerRecursively(kMenuUILayer);
}

// Builds the currency bar: one group each for energy, coins and jewels, with a plus button in
// each, and the level button at the right end. It sets its depth and layer directly rather than
// through Finish, so it gets no tween here.
void BuildPropertyDisplay(GameObject& root) {
  auto* bar = root.AddComponent<PropertyDisplayControllor>();
  // The strip is 64 high around y = 320, so it covers 288 to 352. The 288 is the upper limit that
  // the main screen's layout keeps to; a taller bar would cover its buttons.
  GameObject* strip = Node(root, "Bar", 0.0f, 320.0f);
  Sprite(*strip, "BarBg", "bar_bg", 0.0f, 0.0f, 1280.0f, 64.0f);
  GameObject* strength = Node(*strip, "Strength", -420.0f, 0.0f);
  Sprite(*strength, "Icon", "strength_icon", -80.0f, 0.0f, 44.0f, 44.0f);
  bar->StrengthCountText = Label(*strength, "StrengthCountText", "0", -20.0f, 0.0f);
  bar->StrengthRecoverCountTimeText =
      Label(*strength, "StrengthRecoverCountTimeText", "5:00", 60.0f, 0.0f, 22);
  bar->goAddStrengthButton =
      Button(*strength, "AddStrengthButton", "+", 130.0f, 0.0f, 48.0f, 48.0f, "btn_plus");
  GameObject* coin = Node(*strip, "Coin", -20.0f, 0.0f);
  Sprite(*coin, "Icon", "coin_icon", -80.0f, 0.0f, 44.0f, 44.0f);
  bar->CoinCountText = Label(*coin, "CoinCountText", "0", 10.0f, 0.0f);
  bar->goAddCoinButton = Button(*coin, "AddCoinButton", "+", 110.0f, 0.0f, 48.0f, 48.0f, "btn_plus");
  GameObject* jewel = Node(*strip, "Jewel", 340.0f, 0.0f);
  Sprite(*jewel, "Icon", "jewel_icon", -80.0f, 0.0f, 44.0f, 44.0f);
  bar->JewelCountText = Label(*jewel, "JewelCountText", "0", 10.0f, 0.0f);
  bar->goAddJewelButton = Button(*jewel, "AddJewelButton", "+", 110.0f, 0.0f, 48.0f, 48.0f, "btn_plus");
  bar->goPlayerLevelButton =
      Button(*strip, "PlayerLevelButton", "Lv", 580.0f, 0.0f, 64.0f, 48.0f, "btn_round");
  // At depth 300 the bar draws above the screens at kScreenDepth, so it stays visible over them.
  root.AddComponent<engine::UIPanel>()->SetDepth(kBarDepth);
  root.SetLayerRecursively(kMenuUILayer);
}

// Builds the level map: a scroll view whose content is empty apart from two containers, and a
// fixed column of gift buttons outside it.
void BuildLevelSelect(GameObject& root) {
  auto* map = root.AddComponent<LevelSelectControllor>();
  Sprite(root, "MapBg", "map_bg", 0.0f, 0.0f, 1280.0f, 720.0f);
  map->goBackButton = Button(root, "BackButton", "", -585.0f, 240.0f, 72.0f, 72.0f, "btn_back");
  // The map shows 800 units from the area's origin: clear of the gift buttons on the right.
  GameObject* area = Node(root, "ScrollArea", -380.0f, -20.0f);
  auto* scroll = area->AddComponent<engine::UIScrollView>();
  GameObject* content = Node(*area, "ItemContainer");
  // Roads and levels hang from this one content node, so they move together when the map scrolls.
  scroll->SetContent(content);
  map->scrollArea = scroll;
  map->ItemContainer = content;
  map->RoadItemContainer = Node(*content, "RoadItemContainer");
  map->LevelItemContainer = Node(*content, "LevelItemContainer");
  // The effect hangs from the root and not from the scrolled content, so scrolling the map does
  // not carry it along.
  map->DianJiPS = Effect(root, "DianJiPS", 0.0f, 0.0f, 160.0f, 160.0f)->GetGameObject();
  // The gift buttons stand on a strip over the map's right edge, which the
  // levels scroll under.
  GameObject* strip = Sprite(root, "GiftBar", "panel_right", 565.0f, 0.0f, 150.0f, 720.0f)->GetGameObject();
  // The screen's panel is at depth 10, the strip at 11 and the gift buttons at 12. Without a panel
  // of its own the strip would draw with the map instead of over it.
  strip->AddComponent<engine::UIPanel>()->SetDepth(kScreenDepth + 1);
  map->goNewPlayerGiftButton =
      Button(root, "NewPlayerGiftButton", "Gift", 565.0f, 180.0f, 120.0f, 64.0f, "btn_round");
  map->goThreeStarBtn = Button(root, "ThreeStarButton", "3 Stars", 565.0f, 90.0f, 120.0f, 64.0f, "btn_round");
  map->goFourStarBtn = Button(root, "FourStarButton", "4 Stars", 565.0f, 0.0f, 120.0f, 64.0f, "btn_round");
  map->goFiveStarBtn = Button(root, "FiveStarButton", "5 Stars", 565.0f, -90.0f, 120.0f, 64.0f, "btn_round");
  // Reads the buttons back from the controller's fields, so all four must be set by now.
  for (engine::UIButton* gift : {map->goNewPlayerGiftButton.Get(), map->goThreeStarBtn.Get(),
                                 map->goFourStarBtn.Get(), map->goFiveStarBtn.Get()}) {
    // The buttons are children of the root, not of the strip, so each needs its own panel to be
    // drawn above the strip's depth.
    gift->GetGameObject()->AddComponent<engine::UIPanel>()->SetDepth(kScreenDepth + 2);
  }
  Finish(root, M::LevelSelect, kScreenDepth, false);
}

// Builds one level of the map. Everything visible hangs from the button's node, so moving or
// scaling that node affects the whole item.
void BuildLevelItem(GameObject& root) {
  auto* item = root.AddComponent<LevelSelectItem>();
  engine::UIButton* button = Button(root, "LevelButton", "", 0.0f, 0.0f, 150.0f, 150.0f, "btn_level_gray");
  GameObject& face = *button->GetGameObject();
  item->goLevelButton = button;
  // This is the button's own background sprite and not an extra child, so changing it changes the
  // face of the button.
  item->IconImage = face.GetComponent<engine::UISprite>();
  item->IconHeadImage = Sprite(face, "IconHeadImage", "", 0.0f, 10.0f, 110.0f, 110.0f);
  // Lies exactly over "IconHeadImage" and starts hidden; the two are alternatives for one place.
  item->IconHeadGrayImage = Sprite(face, "IconHeadGrayImage", "", 0.0f, 10.0f, 110.0f, 110.0f, false);
  item->LevelText = Label(face, "LevelText", "", 0.0f, -50.0f, 30);
  GameObject* stars = Node(face, "StarContainer", 0.0f, -90.0f, false);
  item->StarContainer = stars;
  GameObject* yellow = Node(*stars, "YellowStar");
  item->YellowStarTran = yellow;
  // The stars are named "Star0" to "Star2" and stand at x = -40, 0 and 40. They are active
  // themselves, but the container above them is not, so none shows at first.
  for (int j = 0; j < 3; ++j)
    Sprite(*yellow, fmt::format("Star{}", j), "star_yellow", -40.0f + 40.0f * static_cast<float>(j), 0.0f,
           36.0f, 36.0f);
  item->LevelPS = Effect(face, "LevelPS", 0.0f, 0.0f, 170.0f, 170.0f, EffectKind::Glow)->GetGameObject();
  // A glow plays whenever its node is active, and Effect leaves the node active, so it has to be
  // switched off here.
  item->LevelPS->SetActive(false);
  // The handler keeps a bare pointer to the item. The button is a child of the item's own object,
  // so the two go together when that object is destroyed; moving the button elsewhere would break
  // this.
  button->onClick.push_back([item] { item->LevelOnClick(); });
}

// The halves of the level info and the garage meet at x = 10 of the canvas
// when they have slid in (to -185 and 210).
constexpr float kLeftHalfWidth = 390.0f;
// Around x = 210 this half covers 10 to 410, and the left one, 390 wide around -185, covers -380
// to 10. Changing either width opens a gap or an overlap unless the slide targets change too.
constexpr float kRightHalfWidth = 400.0f;
// The panels are centred at y = 14, so they cover -246 to 274 and fit between the banner's -260
// and the bar's 288.
constexpr float kHalfHeight = 520.0f;

// The hero half of the level info and the garage: its panel, the stage with
// the page dots under it and the arrows beside it.
struct HeroHalf {
  // The struct only hands the new nodes to the calling build function, which copies them into its
  // controller's fields; it owns nothing.
  GameObject* node = nullptr;
  GameObject* stage = nullptr;
  PagePoint pages;
  engine::UIButton* left = nullptr;
  engine::UIButton* right = nullptr;
};

// Builds what the two screens have in common; the caller adds the name, the buttons and the
// effects. All positions are relative to "RightContent", so the whole half can slide by moving
// that one node.
HeroHalf BuildHeroHalf(GameObject& root) {
  HeroHalf half;
  half.node = Node(root, "RightContent");
  Sprite(*half.node, "RightBg", "panel_right", 0.0f, 14.0f, kRightHalfWidth, kHalfHeight);
  // Models for these stages belong on kDialogLayer, since the stage's camera draws no other layer.
  half.stage = HeroStage(*half.node, 0.0f, 45.0f, 280.0f, 260.0f, HeroModelStage::kDialogLayer);
  half.pages = Pages(*half.node, 0.0f, -112.0f);
  // With a centre at 168 and a width of 60, the arrows reach out to 198, just inside the panel's
  // half width of 200.
  half.left = Button(*half.node, "LeftButton", "", -168.0f, 45.0f, 60.0f, 60.0f, "btn_arrow_left");
  half.right = Button(*half.node, "RightButton", "", 168.0f, 45.0f, 60.0f, 60.0f, "btn_arrow_right");
  // The arrows' pictures, greyed where they cannot be used.
  Sprite(*half.left->GetGameObject(), "BtnImage", "arrow_left", 0.0f, 0.0f, 36.0f, 36.0f);
  Sprite(*half.right->GetGameObject(), "BtnImage", "arrow_right", 0.0f, 0.0f, 36.0f, 36.0f);
  return half;
}

// Builds the screen shown before a race: tasks and possible drops on the left, the hero half on
// the right. Both halves are made at the origin, and the controller holds them as LeftContent and
// RightContent.
void BuildLevelInfo(GameObject& root) {
  auto* info = root.AddComponent<LevelInfoControllor>();
  GameObject* left = Node(root, "LeftContent");
  info->LeftContent = left;
  Sprite(*left, "LeftBg", "panel_left", 0.0f, 14.0f, kLeftHalfWidth, kHalfHeight);
  info->LevelText = Label(*left, "LevelText", "Race 1", 0.0f, 235.0f, 36);
  GameObject* tasks = Node(*left, "TaskContainer", 0.0f, 90.0f);
  info->TaskContainer = tasks;
  for (int k = 0; k < 3; ++k) {
    // The rows stand at y = 40, -20 and -80 in the container, which is 130, 70 and 10 in the left
    // half. Tasks have no fields of their own: their text and mark can be reached only through the
    // names "TaskItem0" to "TaskItem2" and their children.
    GameObject* task =
        Node(*tasks, fmt::format("TaskItem{}", k), 0.0f, 40.0f - 60.0f * static_cast<float>(k));
    Label(*task, "ContentText", "", -22.0f, 0.0f, 16);
    Sprite(*task, "DoneMark", "mark_done", 170.0f, 0.0f, 32.0f, 32.0f, false);
  }
  Label(*left, "DropTitle", "Possible drops", 0.0f, -100.0f, 24);
  GameObject* drops = Node(*left, "DropContainer", 0.0f, -170.0f);
  info->DropContainer = drops;
  for (int k = 0; k < 3; ++k) {
    // Drops stand at x = -120, 0 and 120. Frames 96 wide leave gaps of 24 and reach 168, inside
    // the panel's half width of 195.
    GameObject* drop =
        Node(*drops, fmt::format("DropItem{}", k), -120.0f + 120.0f * static_cast<float>(k), 0.0f);
    Sprite(*drop, "Frame", "item_frame", 0.0f, 0.0f, 96.0f, 96.0f);
    Sprite(*drop, "IconImage", "", 0.0f, 0.0f, 80.0f, 80.0f);
  }
  const HeroHalf half = BuildHeroHalf(root);
  GameObject* right = half.node;
  info->RightContent = right;
  info->NameText = Label(*right, "NameText", "", 0.0f, 235.0f, 32);
  // The name is the one HeroStage gives the node, so the two must be changed together.
  info->stage.modelListContainer = half.stage->FindChild("ModelListContainer");
  info->pagePoint = half.pages;
  info->goLeftButton = half.left;
  info->goRightButton = half.right;
  info->goStartButton = Button(*right, "StartButton", "Start", 0.0f, -190.0f, 260.0f, 84.0f);
  info->OnClickParticle =
      Effect(*info->goStartButton->GetGameObject(), "OnClickParticle", 0.0f, 0.0f, 260.0f, 84.0f);
  // Takes the same place and size as "StartButton". Both are left active here, so which of them
  // the player sees is not settled by the layout.
  engine::UIButton* buy = Button(*right, "ZaohuanButton", "", 0.0f, -190.0f, 260.0f, 84.0f, "btn_green");
  info->goZaohuanButton = buy;
  info->price = PricePanels(*buy->GetGameObject());
  info->ZaohuanCountText = Badge(*buy->GetGameObject(), 260.0f, 84.0f);
  // Hangs from the root, so it stays in place while the halves slide.
  info->goBackButton = Button(root, "BackButton", "X", 430.0f, 238.0f, 64.0f, 64.0f, "btn_close");
  info->IconImageTran =
      Sprite(root, "IconImageTran", "strength_icon", 0.0f, 0.0f, 64.0f, 64.0f, false)->GetGameObject();
  // Covers the whole canvas to hold back input. It is off in two ways, with the node inactive and
  // the collider disabled, so both have to be switched on before it catches a tap.
  GameObject* blocker = Sprite(root, "EventMask", "", 0.0f, 0.0f, 1280.0f, 720.0f, false)->GetGameObject();
  blocker->AddComponent<engine::UIBoxCollider>()->SetEnabled(false);
  info->EventMask = blocker;
  screen_parts::FinishDialog(root, M::LevelInfo);
}

// Builds the energy dialog with an empty item container. The rows made by BuildStrengthItem are
// 500 wide and fit its background of 560.
void BuildStrength(GameObject& root) {
  auto* shop = root.AddComponent<StrengthControllor>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 560.0f, 460.0f);
  Label(root, "TitleText", "Energy", 0.0f, 190.0f, 34);
  shop->goCloseButton = Button(root, "CloseButton", "X", 260.0f, 200.0f, 56.0f, 56.0f, "btn_close");
  shop->ItemContainer = Node(root, "ItemContainer", 0.0f, 20.0f);
  screen_parts::FinishDialog(root, M::Strength);
}

// Builds one offer row: the amount on the left, the price in the middle and the buy button on the
// right.
void BuildStrengthItem(GameObject& root) {
  auto* item = root.AddComponent<StrengthItem>();
  Sprite(root, "Bg", "item_row", 0.0f, 0.0f, 500.0f, 92.0f);
  Sprite(root, "Icon", "strength_icon", -200.0f, 0.0f, 56.0f, 56.0f);
  item->CountText = Label(root, "CountText", "", -120.0f, 0.0f, 28);
  item->CountTipsText = Label(root, "CountTipsText", "", -200.0f, -30.0f, 18);
  item->CostTypeImage = Sprite(root, "CostTypeImage", "", 20.0f, 0.0f, 40.0f, 40.0f);
  item->CostCountText = Label(root, "CostCountText", "", 80.0f, 0.0f, 26);
  item->goBuyButton = Button(root, "BuyButton", "Buy", 190.0f, 0.0f, 120.0f, 64.0f);
  // A second energy icon, separate from the row's fixed "Icon", so it can be moved without leaving
  // a hole in the row. It starts hidden.
  item->tranIconForAnimation =
      Sprite(root, "IconForAnimation", "strength_icon", -100.0f, 1.0f, 40.0f, 40.0f, false)->GetGameObject();
}

// Builds the hero details: ability bars and the skill on the left, the hero half with the upgrade
// buttons on the right. The right side comes from the same helper as in the level info, so a
// change there shows in both screens.
void BuildCharacterDetail(GameObject& root) {
  auto* garage = root.AddComponent<CharacterDetailControllor>();
  GameObject* left = Node(root, "LeftContent");
  garage->LeftContent = left;
  Sprite(*left, "LeftBg", "panel_left", 0.0f, 14.0f, kLeftHalfWidth, kHalfHeight);
  garage->textTitle = Label(*left, "TitleText", "", 0.0f, 235.0f, 34);
  // Each row names three controller fields through member pointers, so a single loop can fill all
  // nine.
  struct Row {
    const char* name;
    const char* caption;
    engine::Ref<engine::UILabel> CharacterDetailControllor::*value;
    engine::Ref<engine::UISprite> CharacterDetailControllor::*cur;
    engine::Ref<engine::UISprite> CharacterDetailControllor::*next;
  };
  const Row rows[] = {
      {"RunSpeed", "Top speed", &CharacterDetailControllor::textRunSpeedValue,
       &CharacterDetailControllor::imageRunSpeedCurLevel, &CharacterDetailControllor::imageRunSpeedNextLevel},
      {"Acceleration", "Acceleration", &CharacterDetailControllor::textAccelerationValue,
       &CharacterDetailControllor::imageAccelerationCurLevel,
       &CharacterDetailControllor::imageAccelerationNextLevel},
      {"ShapeTime", "Robot time", &CharacterDetailControllor::textShapeTimeValue,
       &CharacterDetailControllor::imageShapeTimeCurLevel,
       &CharacterDetailControllor::imageShapeTimeNextLevel},
  };
  // The rows stand at y = 140, 60 and -20. The bound must match the number of entries in the
  // table.
  for (int i = 0; i < 3; ++i) {
    GameObject* row = Node(*left, rows[i].name, 0.0f, 140.0f - 80.0f * static_cast<float>(i));
    Label(*row, "Caption", rows[i].caption, -95.0f, 16.0f, 22);
    garage->*(rows[i].value) = Label(*row, "ValueText", "", 110.0f, 16.0f, 22);
    // The two bars have the same place and size, so their fills can be compared directly: 0.5
    // against 0.6 differs by 34 of the 340 units. They must keep equal sizes for this to hold.
    engine::UISprite* next = Sprite(*row, "NextBar", "bar_next", 0.0f, -14.0f, 340.0f, 18.0f);
    // The filled type lets the controller draw a fraction of the bar; otherwise the sprite would
    // show at full length whatever its fill amount.
    next->SetType(engine::UISprite::Type::Filled);
    garage->*(rows[i].next) = next;
    engine::UISprite* cur = Sprite(*row, "CurBar", "bar_cur", 0.0f, -14.0f, 340.0f, 18.0f);
    cur->SetType(engine::UISprite::Type::Filled);
    garage->*(rows[i].cur) = cur;
  }
  GameObject* skill = Node(*left, "Skill", 0.0f, -120.0f);
  garage->imageBuff1Icon = Sprite(*skill, "SkillIcon", "", -150.0f, 0.0f, 56.0f, 56.0f);
  garage->textBuff1Name = Label(*skill, "SkillName", "", 30.0f, 24.0f, 24);
  garage->textBuff1Info = Label(*skill, "SkillInfo", "", 30.0f, -8.0f, 18);
  garage->enableDesc1Text = Label(*skill, "SkillLevel", "", 30.0f, -40.0f, 20);
  const HeroHalf half = BuildHeroHalf(root);
  GameObject* right = half.node;
  garage->RightContent = right;
  garage->stage.modelListContainer = half.stage->FindChild("ModelListContainer");
  // The garage also keeps the swipe area, which the level info does not store.
  garage->SlideArea = half.stage->FindChild("SlideArea");
  // Plays over the hero and is as large as the stage, 280 x 260; upgradeBtnParticle below covers
  // only the button.
  garage->upgradeParticle = Effect(*half.stage, "UpgradeParticle", 0.0f, 0.0f, 280.0f, 260.0f);
  garage->pagePoint = half.pages;
  garage->goLeftButton = half.left;
  garage->goRightButton = half.right;
  engine::UIButton* up = Button(*right, "ZaohuanButton", "", 0.0f, -190.0f, 260.0f, 84.0f);
  garage->goZaohuanButton = up;
  garage->price = PricePanels(*up->GetGameObject());
  garage->ZaohuanCountText = Badge(*up->GetGameObject(), 260.0f, 84.0f);
  garage->upgradeBtnParticle = Effect(*up->GetGameObject(), "UpgradeBtnParticle", 0.0f, 0.0f, 260.0f, 84.0f);
  garage->goMaxLevelButton =
      Button(*right, "MaxLevelButton", "Max Level", 0.0f, -190.0f, 260.0f, 84.0f, "btn_gray");
  // Shares the place of "ZaohuanButton", so it starts hidden, as on the main screen.
  garage->goMaxLevelButton->GetGameObject()->SetActive(false);
  garage->goOneKeyToFullButton =
      Button(*right, "OneKeyToFullButton", "Full level", 0.0f, -105.0f, 200.0f, 64.0f);
  // Button makes active nodes, so a button that should appear only at times has to be hidden
  // explicitly.
  garage->goOneKeyToFullButton->GetGameObject()->SetActive(false);
  garage->goBackButton = Button(root, "BackButton", "X", 430.0f, 238.0f, 64.0f, 64.0f, "btn_close");
  screen_parts::FinishDialog(root, M::CharacterDetail);
}

void BuildValkorZhaohuan(GameObject& root) {
  auto* summon = root.AddComponent<ValkorZhaohuanControllor>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 560.0f, 420.0f);
  summon->roleSprite = Sprite(root, "RoleSprite", "", -150.0f, 20.0f, 200.0f, 260.0f);
  summon->imageValkIcon = Sprite(root, "ValkIcon", "", 80.0f, 100.0f, 96.0f, 96.0f);
  summon->textInfo = Label(root, "InfoText", "", 80.0f, 20.0f, 30);
  // This dialog has one icon and one price label, not the pair of groups from PricePanels, so the
  // currency is shown by changing the icon's sprite.
  summon->imageCostType = Sprite(root, "CostTypeImage", "coin_icon", 40.0f, -60.0f, 40.0f, 40.0f);
  summon->textCostPrice = Label(root, "CostPriceText", "", 110.0f, -60.0f, 28);
  summon->goZhaohuanButton = Button(root, "ZhaohuanButton", "Call", 80.0f, -150.0f, 220.0f, 72.0f);
  summon->goCloseButton = Button(root, "CloseButton", "X", 260.0f, 180.0f, 56.0f, 56.0f, "btn_close");
  screen_parts::FinishDialog(root, M::ValkorZhaohuan);
}

// The dialogs of the table that show their title and close.
engine::TemplateFactory PlainDialog(M module, const char* title) {
  // The returned function runs long after this call, so it captures by value. For the title that
  // copies only the pointer: the text must live as long as the template, which the string literals
  // of kPlainDialogs do.
  return [module, title](GameObject& root) {
    auto* box = root.AddComponent<ModuleBox>();
    // Many modules share ModuleBox, so the box has to be told which one it stands for.
    box->moduleType = module;
    Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
    box->titleText = Label(root, "TitleText", title, 0.0f, 180.0f, 34);
    box->goCloseButton = Button(root, "CloseButton", "X", 290.0f, 190.0f, 56.0f, 56.0f, "btn_close");
    // The depth depends on the module, so dialogs that open over others can be layered by their
    // own order.
    Finish(root, module, DialogPanelDepth(module), true);
  };
}

// The same frame as a plain dialog, plus a tip label, with LockTipControllor in place of
// ModuleBox. The tip starts empty.
void BuildLockTip(GameObject& root) {
  auto* box = root.AddComponent<LockTipControllor>();
  box->moduleType = M::LockTip;
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  box->titleText = Label(root, "TitleText", "Endless Mode", 0.0f, 180.0f, 34);
  box->tipLabel = Label(root, "TipText", "", 0.0f, 20.0f, 30);
  box->goCloseButton = Button(root, "CloseButton", "X", 290.0f, 190.0f, 56.0f, 56.0f, "btn_close");
  Finish(root, M::LockTip, DialogPanelDepth(M::LockTip), true);
}

// Pairs a module with its title only; the panel name under which it is registered comes from
// UIManager's table.
struct PlainRow {
  M module;
  const char* title;
};

// The order of the rows has no effect, as each is registered under its own panel name. A module
// that gets its own build function can keep its row here, provided that function is registered
// before the loop in RegisterMenuScreenTemplates.
constexpr PlainRow kPlainDialogs[] = {
    {M::UIGuide, "Guide"},
    {M::SignIn, "Daily Sign-in"},
    {M::Activity, "Events"},
    {M::Shop, "Shop"},
    {M::DoubleCoin, "Double Coins"},
    {M::NewPlayerGift, "Welcome Gift"},
    {M::ThreeStar, "Three-Star Gift"},
    {M::FourStar, "Four-Star Gift"},
    {M::PassGift, "Level Pass Gift"},
    {M::DiscountGift, "Discount Gift"},
    {M::MonthCardGift, "Month Card"},
    {M::MonthCardGiftReward, "Month Card Reward"},
    {M::Setting, "Settings"},
    {M::ExitGame, "Leave the game?"},
    {M::OneKeyToFullLevel, "Full Level"},
    {M::Complain, "Help"},
    {M::Turnplate, "Lucky Wheel"},
    {M::SmashEgg, "Smash the Egg"},
    {M::ConvertCenter, "Redeem a Code"},
    {M::ExchangeActivity, "Trade"},
    {M::LuckyNumbers, "Lucky Numbers"},
    {M::GamePlayingActivity, "Race Event"},
    {M::ClearanceRedPaper, "Clearance Reward"},
    {M::Achievement, "Achievements"},
    {M::ValkorFamily, "Hero Family"},
    {M::DailyMission, "Daily Tasks"},
    {M::ShopSecondSure, "Confirm Purchase"},
    {M::HuaFeiDisplay, "Phone Credit"},
    {M::HistoricHuaFeiDisplay, "Credit History"},
    {M::PhoneNumberInput, "Phone Number"},
    {M::GiftPackage, "Gift Pack"},
    {M::SignInReward, "Sign-in Reward"},
    {M::TurnplateAward, "Wheel Prize"},
    {M::AwardItemBox, "Reward"},
    {M::DailyMissionReward, "Task Reward"},
    {M::GamePassedGfit, "Level Passed"},
    {M::CommonGift, "Gift"},
    {M::CommonGiftAward, "Gift Reward"},
};

}  // namespace

// Safe to repeat in one respect: the mask and the plain boxes are registered only if their names
// are still free. The screens and items with their own build functions are passed to Register on
// every call.
void RegisterMenuScreenTemplates() {
  // Adds the prefix that all module panels share, so the calls below give only the panel's name.
  const auto add = [](const std::string& name, engine::TemplateFactory factory) {
    engine::Templates::Register("UIModulesPool/" + name, std::move(factory));
  };
  // The race scene's mask has the same two sprites.
  if (!engine::Templates::Has("UIModulesPool/TranslucentUIMask")) add("TranslucentUIMask", BuildMask);
  add(BGManager::kPanelName, BuildMainBg);
  add("MainInterface", BuildMainInterface);
  add("PropertyDisplay", BuildPropertyDisplay);
  add("LevelSelect", BuildLevelSelect);
  add("LevelInfo", BuildLevelInfo);
  add("Strength", BuildStrength);
  add("CharacterDetail", BuildCharacterDetail);
  add("ValkorZhaohuan", BuildValkorZhaohuan);
  add("LockTip", BuildLockTip);
  // Every other module of the table gets a plain box (its panel, its title,
  // a close button) unless a screen of its own is registered.
  for (const PlainRow& row : kPlainDialogs) {
    // A module that UIManager's table does not know yields null and is skipped without a message,
    // so a new dialog needs a row in both tables.
    const MenuModuleRow* table = UIManager::RowOf(row.module);
    // The test sees only what is registered by now. RegisterMenuScene calls
    // RegisterLiveOpsScreenTemplates after this function, so on the first run its screens are not
    // yet there to hold back a plain box.
    if (table && !engine::Templates::Has(std::string("UIModulesPool/") + table->panel)) {
      add(table->panel, PlainDialog(row.module, row.title));
    }
  }
  // List items live under "UIItemsPool/", so they are registered directly and not through add.
  engine::Templates::Register("UIItemsPool/LevelItem", BuildLevelItem);
  engine::Templates::Register("UIItemsPool/StrengthItem", BuildStrengthItem);
}

}  // namespace game
