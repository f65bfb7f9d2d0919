/*
 * Builds the sign-in, mission and achievement dialogs node by node and hands their widgets to the
 * controllers. Registration files one builder under each template name; a builder gets the root
 * object, adds the controller to it, lays out the children and stores them in the controller's
 * fields. The dialogs end with FinishDialog, which sets their module and depth, while the
 * achievement row is a plain list item and skips that step. No player data is read here: the texts
 * and counts are only starting values.
 */
#include "game/scenes/reward_screen_templates.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/rewardscreens/achievement_controllor.h"
#include "game/rewardscreens/daily_mission_controllor.h"
#include "game/rewardscreens/sign_in_controllor.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/screen_parts.h"

namespace game {

namespace {

using M = UISceneModuleType;
using engine::GameObject;

// Icon and count pairs in a sign-in row, and content nodes in the sign-in reward dialog. The lists
// in the controllers get exactly this many entries.
constexpr int kSlots = 3;

// A one-shot effect of a row (a claim's tap, its coins, its jewels).
engine::ParticleSystem* Effect(GameObject& parent, const std::string& name) {
  // Neither looping nor playing on awake, so the effect stays still until something plays it, and
  // then runs once for its one second.
  engine::ParticleSystem::Settings settings;
  settings.looping = false;
  settings.duration = 1.0f;
  settings.startLifetime = 0.5f;
  settings.playOnAwake = false;
  GameObject* node = menu_layout::Node(parent, name, 0.0f, 0.0f, false);
  return node->AddComponent<engine::ParticleSystem>(settings);
}

// Builds one day's row, used for today and for tomorrow alike; only the name, caption and height
// differ. The caption is fixed text and is not kept, while the title, icons, counts and received
// mark are stored in the item for later changes.
SignInItem* BuildSignInItem(GameObject& parent, const std::string& name, const std::string& caption,
                            float y) {
  GameObject* node = menu_layout::Node(parent, name, 0.0f, y);
  menu_layout::Sprite(*node, "Bg", "row_bg", 0.0f, 0.0f, 560.0f, 120.0f);
  auto* item = node->AddComponent<SignInItem>();
  menu_layout::Label(*node, "Caption", caption, -220.0f, 30.0f, 22);
  item->TitleText = menu_layout::Label(*node, "TitleText", "", -220.0f, -10.0f);
  for (int slot = 0; slot < kSlots; ++slot) {
    // The slots stand 120 apart, to the right of the caption: x is -60, 60 and 180 for slots 0, 1
    // and 2.
    const float x = -60.0f + 120.0f * static_cast<float>(slot);
    auto* icon =
        menu_layout::Sprite(*node, fmt::format("IconImage{}", slot), "coin_icon", x, 10.0f, 64.0f, 64.0f);
    item->IconImages.emplace_back(icon);
    // The count is a child of its icon, so it moves with it. Both lists are filled in the same
    // pass, so one index gives an icon and its own count; keep the two pushes together.
    item->CountTexts.emplace_back(
        menu_layout::Label(*icon->GetGameObject(), "CountText", "", 0.0f, -44.0f, 22));
  }
  item->GetedImage = menu_layout::Sprite(*node, "GetedImage", "mark_got", 230.0f, 0.0f, 80.0f, 80.0f, false)
                         ->GetGameObject();
  return item;
}

// The two rows are 120 high and centred at 80 and -50, so they cover 20 to 140 and -110 to 10 and
// leave a gap of 10 between them. A taller row needs new heights here.
void BuildSignIn(GameObject& root) {
  auto* box = root.AddComponent<SignInControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  menu_layout::Label(root, "TitleText", "Daily Sign-in", 0.0f, 180.0f, 34);
  box->toDaySignInItem = BuildSignInItem(root, "ToDaySignInItem", "Today", 80.0f);
  box->nextDaySignInItem = BuildSignInItem(root, "NextDaySignInItem", "Tomorrow", -50.0f);
  box->goSignInButton = menu_layout::Button(root, "SignInButton", "", 0.0f, -170.0f, 220.0f, 72.0f);
  // The button gets an empty caption and a label of its own instead, so that the controller holds
  // the label and can change the button's text.
  box->SignInBtnText =
      menu_layout::Label(*box->goSignInButton->GetGameObject(), "Text", "Receive", 0.0f, 0.0f);
  box->goCloseButton = screen_parts::CloseButton(root);
  screen_parts::FinishDialog(root, M::SignIn);
}

// The dialog has no close button; the OK button is the one button it offers.
void BuildSignInReward(GameObject& root) {
  auto* box = root.AddComponent<SignInRewardControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 560.0f, 360.0f);
  menu_layout::Label(root, "TitleText", "Sign-in Reward", 0.0f, 140.0f, 34);
  for (int slot = 0; slot < kSlots; ++slot) {
    // The nodes stand at x -140, 0 and 140. Only the node itself goes into Contents, so its icon
    // and count have to be found beneath it as "IconImage" and "CountText"; renaming those
    // children can break whoever looks them up.
    GameObject* content =
        menu_layout::Node(root, fmt::format("Content{}", slot), -140.0f + 140.0f * slot, 30.0f);
    menu_layout::Sprite(*content, "IconImage", "coin_icon", 0.0f, 0.0f, 80.0f, 80.0f);
    menu_layout::Label(*content, "CountText", "", 0.0f, -56.0f, 22);
    box->Contents.emplace_back(content);
  }
  box->textRewardHint = menu_layout::Label(root, "TextRewardHint", "", 0.0f, -70.0f, 22);
  box->goGetButton = menu_layout::Button(root, "GetButton", "OK", 0.0f, -140.0f, 200.0f, 72.0f);
  screen_parts::FinishDialog(root, M::SignInReward);
}

// Rows count from 0 but names from 1: row 0 is "Item1" at y 90, row 1 "Item2" at -20 and row 2
// "Item3" at -130. With a height of 100 and a step of 110, a gap of 10 stays between them.
DailyMissionItem* BuildMissionRow(GameObject& parent, int row) {
  GameObject* node = menu_layout::Node(parent, fmt::format("Item{}", row + 1), 0.0f, 90.0f - 110.0f * row);
  menu_layout::Sprite(*node, "Bg", "row_bg", 0.0f, 0.0f, 580.0f, 100.0f);
  auto* item = node->AddComponent<DailyMissionItem>();
  item->rewardTypeImage =
      menu_layout::Sprite(*node, "RewardTypeImage", "coin_1", -240.0f, 0.0f, 64.0f, 64.0f);
  item->descText = menu_layout::Label(*node, "DescText", "", -40.0f, 22.0f);
  item->progressBar = screen_parts::Bar(*node, "ProgressBar", -40.0f, -12.0f, 260.0f);
  item->countText = menu_layout::Label(*node, "CountText", "0/0", -40.0f, -36.0f, 20);
  item->countTypeImage =
      menu_layout::Sprite(*node, "CountTypeImage", "coin_icon", 130.0f, 0.0f, 32.0f, 32.0f);
  item->rewardCount = menu_layout::Label(*node, "RewardCount", "+0", 170.0f, 0.0f, 22);
  // The claim button, its grey twin and the received mark share the spot at x 240, one for each
  // stage of a mission. They are meant to be shown one at a time, so a move of one must be made
  // for all three.
  item->getBtnGo = menu_layout::Button(*node, "GetButton", "Claim", 240.0f, 0.0f, 110.0f, 60.0f);
  item->beforeGetBtnGo =
      menu_layout::Button(*node, "GreyGetButton", "Claim", 240.0f, 0.0f, 110.0f, 60.0f, "btn_grey");
  item->afterGetBtnGo =
      menu_layout::Sprite(*node, "GotMark", "mark_got", 240.0f, 0.0f, 80.0f, 60.0f, false)->GetGameObject();
  // The tap effect hangs on the claim button and so goes wherever the button goes. The coin and
  // jewel effects hang on the row instead, so they do not depend on the button staying visible.
  item->OnClickParticle = Effect(*item->getBtnGo->GetGameObject(), "OnClickParticle");
  item->RewardCoinParticle = Effect(*node, "RewardCoinParticle");
  item->RewardJewelParticle = Effect(*node, "RewardJewelParticle");
  return item;
}

void BuildDailyMission(GameObject& root) {
  auto* box = root.AddComponent<DailyMissionControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  menu_layout::Label(root, "TitleText", "Daily Tasks", 0.0f, 180.0f, 34);
  // The controller has three separate fields rather than a list, so a fourth mission would need a
  // new field there as well as another call here.
  box->item1 = BuildMissionRow(root, 0);
  box->item2 = BuildMissionRow(root, 1);
  box->item3 = BuildMissionRow(root, 2);
  box->goCloseButton = screen_parts::CloseButton(root);
  screen_parts::FinishDialog(root, M::DailyMission);
}

void BuildDailyMissionReward(GameObject& root) {
  auto* box = root.AddComponent<DailyMissionRewardControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 480.0f, 320.0f);
  menu_layout::Label(root, "TitleText", "Task Reward", 0.0f, 120.0f, 34);
  box->imageIcon = menu_layout::Sprite(root, "ImageIcon", "coin_icon", 0.0f, 20.0f, 96.0f, 96.0f);
  box->textCount = menu_layout::Label(root, "TextCount", "x0", 0.0f, -50.0f);
  box->goGetButton = menu_layout::Button(root, "GetButton", "OK", 0.0f, -110.0f, 200.0f, 72.0f);
  screen_parts::FinishDialog(root, M::DailyMissionReward);
}

// Builds one row of the achievement list. What belongs to an open achievement sits under
// ContentGO; the "Completed" label and the two reward effects sit on the root beside it, so the
// content can be hidden as a whole without taking them along.
void BuildAchievementItem(GameObject& root) {
  auto* item = root.AddComponent<AchievementItem>();
  menu_layout::Sprite(root, "Bg", "row_bg", 0.0f, 0.0f, 580.0f, 105.0f);
  GameObject* content = menu_layout::Node(root, "ContentGO", 0.0f, 0.0f);
  item->ContentGO = content;
  item->IconImage = menu_layout::Sprite(*content, "IconImage", "ach_coin", -240.0f, 0.0f, 72.0f, 72.0f);
  item->TitleText = menu_layout::Label(*content, "TitleText", "", -60.0f, 30.0f);
  item->DescText = menu_layout::Label(*content, "DescText", "", -60.0f, 4.0f, 20);
  item->progress = screen_parts::Bar(*content, "Progress", -60.0f, -22.0f, 240.0f);
  item->ProgressText = menu_layout::Label(*content, "ProgressText", "0/0", -60.0f, -42.0f, 18);
  item->CoinCountText = menu_layout::Label(*content, "CoinCountText", "x0", 110.0f, 14.0f, 20);
  item->JewelCountText = menu_layout::Label(*content, "JewelCountText", "x0", 110.0f, -14.0f, 20);
  item->BeforeGet =
      menu_layout::Sprite(*content, "BeforeGet", "btn_grey", 230.0f, 0.0f, 110.0f, 60.0f)->GetGameObject();
  // The claim button sits in a node of its own at the same place as the grey BeforeGet sprite, so
  // the two stages swap by switching two objects.
  GameObject* nowGet = menu_layout::Node(*content, "NowGet", 230.0f, 0.0f, false);
  item->NowGet = nowGet;
  item->goGetButton = menu_layout::Button(*nowGet, "GetButton", "Claim", 0.0f, 0.0f, 110.0f, 60.0f);
  item->AfterGet = menu_layout::Label(root, "AfterGet", "Completed", 0.0f, 0.0f, 28)->GetGameObject();
  // The label is created visible and must be hidden here, or a new row would show "Completed"
  // across its content.
  item->AfterGet->SetActive(false);
  // Needs goGetButton, set above, as the effect's parent.
  item->OnClickParticle = Effect(*item->goGetButton->GetGameObject(), "OnClickParticle");
  item->Particle1 = Effect(root, "Particle1");
  item->Particle2 = Effect(root, "Particle2");
}

// Builds the frame of the list only: ItemContainer starts empty, and the rows come from the
// separate template "UIItemsPool/AchievementItem".
void BuildAchievement(GameObject& root) {
  auto* box = root.AddComponent<AchievementControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 560.0f);
  menu_layout::Label(root, "TitleText", "Achievements", 0.0f, 240.0f, 34);
  GameObject* area = menu_layout::Node(root, "ScrollArea", 0.0f, 60.0f);
  auto* scroll = area->AddComponent<engine::UIScrollView>();
  scroll->SetAxis(engine::UIScrollView::Axis::Vertical);
  box->ItemContainer = menu_layout::Node(*area, "ItemContainer");
  // The container must be created and stored before this line, since the scroll view is given the
  // very object that the controller holds.
  scroll->SetContent(box->ItemContainer.Get());
  box->scroll = scroll;
  // This dialog is 560 high, not 440, so the button moves up by half the difference: 190 + 60 =
  // 250, again 30 below the top edge.
  box->goCloseButton = screen_parts::CloseButton(root, 250.0f);
  screen_parts::FinishDialog(root, M::Achievement);
}

}  // namespace

// The names are the keys by which the screens are asked for, so a changed name must be changed
// wherever it is used too.
void RegisterRewardScreenTemplates() {
  engine::Templates::Register("UIModulesPool/SignIn", BuildSignIn);
  engine::Templates::Register("UIModulesPool/SignInReward", BuildSignInReward);
  engine::Templates::Register("UIModulesPool/DailyMission", BuildDailyMission);
  engine::Templates::Register("UIModulesPool/DailyMissionReward", BuildDailyMissionReward);
  engine::Templates::Register("UIModulesPool/Achievement", BuildAchievement);
  engine::Templates::Register("UIItemsPool/AchievementItem", BuildAchievementItem);
}

}  // namespace game
