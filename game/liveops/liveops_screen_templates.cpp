/*
 * Builds the object trees of the live-operation dialogs, two kinds of row and a wheel light in
 * code, and registers each builder under a template path. A dialog or row builder adds its
 * component to the root, creates sprites, labels, buttons and effects through the small helpers,
 * and stores those the component needs in its fields. No button handler is bound here; that is
 * left to the components, as ClearanceRedPaper::Init does for its close button. The active flags
 * passed here form the look before any such code has run.
 */
#include "game/liveops/liveops_screen_templates.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/frontend/ui_box_panel.h"
#include "game/liveops/clearance_red_paper.h"
#include "game/liveops/game_playing_activity.h"
#include "game/liveops/lucky_numbers_controller.h"
#include "game/liveops/smash_egg_controllor.h"
#include "game/liveops/turnplate_award_controllor.h"
#include "game/liveops/turnplate_controllor.h"

namespace game {
namespace {

using M = UISceneModuleType;
using engine::GameObject;

GameObject* Node(GameObject& parent, const std::string& name, float x = 0.0f, float y = 0.0f,
                 bool active = true) {
  // Positions are relative to the parent, so moving a group moves its children with it.
  GameObject* child = GameObject::Create(name, &parent);
  child->GetTransform().SetLocalPosition({x, y, 0.0f});
  child->SetActive(active);
  return child;
}

engine::UISprite* Sprite(GameObject& parent, const std::string& name, const std::string& sprite, float x,
                         float y, float width, float height, bool active = true) {
  auto* image = Node(parent, name, x, y, active)->AddComponent<engine::UISprite>();
  image->SetSpriteName(sprite);
  image->SetSize(width, height);
  return image;
}

engine::UILabel* Label(GameObject& parent, const std::string& name, const std::string& text, float x, float y,
                       int fontSize = 26, bool active = true) {
  auto* label = Node(parent, name, x, y, active)->AddComponent<engine::UILabel>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  return label;
}

engine::UIButton* Button(GameObject& parent, const std::string& name, const std::string& caption, float x,
                         float y, float width = 200.0f, float height = 72.0f,
                         const std::string& sprite = "btn_yellow", bool active = true) {
  GameObject& object = *Sprite(parent, name, sprite, x, y, width, height, active)->GetGameObject();
  // Picture, collider and button share one object, with the caption as its child, so a single
  // SetActive shows or hides them all together.
  object.AddComponent<engine::UIBoxCollider>();
  if (!caption.empty()) Label(object, "Text", caption, 0.0f, 0.0f, 24);
  return object.AddComponent<engine::UIButton>();
}

engine::ParticleSystem* Effect(GameObject& parent, const std::string& name, bool active = true) {
  engine::ParticleSystem::Settings settings;
  // With no looping and no start on awake, an effect waits for a call to Play and then runs once.
  settings.looping = false;
  settings.playOnAwake = false;
  settings.duration = 1.0f;
  return Node(parent, name, 0.0f, 0.0f, active)->AddComponent<engine::ParticleSystem>(settings);
}

engine::UIButton* CloseButton(GameObject& root, float x, float y) {
  return Button(root, "CloseButton", "X", x, y, 56.0f, 56.0f, "btn_close");
}

// The panel above the dimmed background, zooming in and out.
void Finish(GameObject& root, M module) {
  // Runs last in the dialog builders, once the component and the children are in place. The row
  // builders skip it, since rows are parts of a dialog and not dialogs themselves.
  FinishBoxPanel(root, module, DialogPanelDepth(module), true);
}

void BuildTurnplate(GameObject& root) {
  auto* wheel = root.AddComponent<TurnplateControllor>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 900.0f, 620.0f);
  Label(root, "TitleText", "Lucky Wheel", 0.0f, 280.0f, 34);
  GameObject* circle =
      Sprite(root, "TurnplateCircle", "turnplate_circle", -120.0f, 0.0f, 420.0f, 420.0f)->GetGameObject();
  wheel->tranTurnplateCircle = circle;
  Sprite(root, "Pointer", "turnplate_pointer", -120.0f, 230.0f, 40.0f, 60.0f);
  // The light container shares the circle's position (-120, 0) but hangs on the root, so turning
  // the circle leaves it in place, and the pointer too.
  wheel->tranFlashPointContainer = Node(root, "FlashPointContainer", -120.0f, 0.0f);
  wheel->goStartTurnplateBt = Button(root, "StartTurnplateButton", "Spin", -120.0f, 0.0f, 120.0f, 120.0f);
  wheel->CurCoinText = Label(root, "CurCoinText", "", 250.0f, 80.0f, 28);
  wheel->goHuaFeiCheckBt = Button(root, "HuaFeiCheckButton", "Credit", 250.0f, -20.0f, 200.0f, 64.0f);
  wheel->goHistoricCheckBt = Button(root, "HistoricCheckButton", "History", 250.0f, -100.0f, 200.0f, 64.0f);
  wheel->goAddCoinBt = Button(root, "AddCoinButton", "+", 380.0f, 200.0f, 56.0f, 56.0f);
  wheel->goCloseBtn = CloseButton(root, 420.0f, 280.0f);
  wheel->CoinLessHint =
      Label(root, "CoinLessHint", "Not ready yet", 10.0f, 10.0f, 26, false)->GetGameObject();
  Finish(root, M::Turnplate);
}

void BuildTurnplateAward(GameObject& root) {
  auto* dialog = root.AddComponent<TurnplateAwardControllor>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 480.0f, 360.0f);
  Label(root, "TitleText", "Wheel Prize", 0.0f, 140.0f, 32);
  dialog->imageIcon = Sprite(root, "Icon", "coin_icon", 0.0f, 30.0f, 96.0f, 96.0f);
  dialog->textCount = Label(root, "CountText", "", 0.0f, -40.0f, 28);
  // Its object starts inactive, so it must be activated as well as played to be seen.
  dialog->particle = Effect(root, "Particle", false);
  dialog->goGetButton = Button(root, "GetButton", "Take", 0.0f, -120.0f);
  Finish(root, M::TurnplateAward);
}

void BuildSmashEgg(GameObject& root) {
  auto* screen = root.AddComponent<SmashEggControllor>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 800.0f, 560.0f);
  screen->titleText = Label(root, "TitleText", "", 0.0f, 240.0f, 34);
  screen->desText = Label(root, "DesText", "", 0.0f, 190.0f, 22);
  // The two egg pictures share place and size, with the full one active, so exchanging the active
  // flags swaps the picture without a shift.
  screen->fullEggGO = Sprite(root, "FullEgg", "egg_full", 0.0f, 20.0f, 200.0f, 240.0f)->GetGameObject();
  screen->halfEggGO =
      Sprite(root, "HalfEgg", "egg_half", 0.0f, 20.0f, 200.0f, 240.0f, false)->GetGameObject();
  GameObject* hammer =
      Sprite(root, "Hammer", "egg_hammer", 120.0f, 120.0f, 120.0f, 120.0f, false)->GetGameObject();
  // The hammer rests, then swings once in "SmashEgg".
  static const auto hammerStates = [] {
    // The controller can be changed just while its states are added; later builds reuse the same
    // const one instead of making another.
    auto controller = std::make_shared<engine::AnimatorController>("Hammer");
    controller->AddState("Idle", 0.0f).AddState("SmashEgg", 1.3f, false);
    return std::shared_ptr<const engine::AnimatorController>(controller);
  }();
  hammer->AddComponent<engine::Animator>(hammerStates);
  screen->hammerGO = hammer;
  screen->effectPartGO = Effect(root, "Effect", false)->GetGameObject();
  screen->timeText = Label(root, "TimeText", "", 0.0f, -150.0f, 28);
  // The usable button starts hidden and the gray picture stands on the same spot, so a fresh
  // screen offers no hit. The gray one has neither collider nor button component.
  screen->hitButtonGO = Button(root, "HitButton", "Smash", 0.0f, -220.0f, 220.0f, 72.0f, "btn_yellow", false);
  screen->grayHitButtonGO =
      Sprite(root, "GrayHitButton", "btn_gray", 0.0f, -220.0f, 220.0f, 72.0f)->GetGameObject();
  screen->closeButton = CloseButton(root, 370.0f, 250.0f);
  Finish(root, M::SmashEgg);
}

void BuildLuckyNumbers(GameObject& root) {
  auto* screen = root.AddComponent<LuckyNumbersController>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 760.0f, 520.0f);
  Label(root, "TitleText", "Lucky Numbers", 0.0f, 220.0f, 34);
  screen->contentTran = Node(root, "Content", 0.0f, 130.0f);
  screen->closeButton = CloseButton(root, 350.0f, 230.0f);
  Finish(root, M::LuckyNumbers);
}

void BuildLuckyNumbersItem(GameObject& root) {
  auto* row = root.AddComponent<LuckyNumbersItem>();
  Sprite(root, "Bg", "row_bg", 0.0f, 0.0f, 680.0f, 80.0f);
  row->iconImage = Sprite(root, "Icon", "coin_icon", -290.0f, 0.0f, 60.0f, 60.0f);
  row->awardCount = Label(root, "AwardCount", "", -220.0f, 0.0f, 24);
  row->desc = Label(root, "Desc", "", 0.0f, 0.0f, 22);
  // Green is a bare picture and yellow a real button on the same spot; yellow starts hidden, so a
  // new row cannot be claimed until it is switched on.
  row->greenBtnImage = Sprite(root, "GreenButton", "btn_green", 260.0f, 0.0f, 140.0f, 60.0f)->GetGameObject();
  row->yellowBtnImage =
      Button(root, "YellowButton", "Claim", 260.0f, 0.0f, 140.0f, 60.0f, "btn_yellow", false);
  row->uiJiangLiPs = Effect(root, "JiangLiEffect");
  row->uiFangkuangPs = Effect(root, "FangkuangEffect", false);
}

void BuildClearanceRedPaper(GameObject& root) {
  auto* screen = root.AddComponent<ClearanceRedPaper>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 760.0f, 620.0f);
  Label(root, "TitleText", "Clearance Reward", 0.0f, 270.0f, 34);
  GameObject* area = Node(root, "Scroll", 0.0f, 100.0f);
  auto* scroll = area->AddComponent<engine::UIScrollView>();
  GameObject* container = Node(*area, "ItemContainer");
  // ClearanceRedPaper::Init later spawns its rows into this container and sets the scroll length,
  // so both fields must be filled here. The first row's y of 100 adds to the area's 100, which
  // puts it 200 above the panel's origin.
  scroll->SetContent(container);
  screen->scroll = scroll;
  screen->ItemContainer = container;
  screen->closeButton = CloseButton(root, 350.0f, 280.0f);
  Finish(root, M::ClearanceRedPaper);
}

void BuildClearanceRedPaperItem(GameObject& root) {
  auto* row = root.AddComponent<ClearanceRedPaperItem>();
  Sprite(root, "Bg", "red_paper_bg", 0.0f, 0.0f, 680.0f, 100.0f);
  row->targetLevelText = Label(root, "TargetLevelText", "", -230.0f, 0.0f, 24);
  // The slots stand at x -80, 30 and 140. Append order matters: Init puts reward k into icon k and
  // count k, and three slots are the most rewards a row can show.
  for (int k = 0; k < 3; ++k) {
    const float x = -80.0f + 110.0f * static_cast<float>(k);
    GameObject* award = Node(root, "Award" + std::to_string(k), x, 0.0f);
    row->awardTypeSprit.emplace_back(Sprite(*award, "Icon", "", 0.0f, 10.0f, 56.0f, 56.0f));
    row->awardCountText.emplace_back(Label(*award, "Count", "", 0.0f, -34.0f, 20));
  }
  row->getBtnTran = Button(root, "GetButton", "Open", 260.0f, 0.0f, 140.0f, 60.0f, "btn_yellow", false);
  // ShowState switches this wrapper object and repaints the sprite inside it. With the gray
  // picture on and the button off, the row looks unfinished until Init decides its state.
  GameObject* state = Node(root, "BeforeGet", 260.0f, 0.0f);
  row->beforeGetTran = state;
  row->beforeGetSpite = Sprite(*state, "State", "un_finish_gray", 0.0f, 0.0f, 140.0f, 60.0f);
  // These four stay active, because CollectEffect just calls Play and does not activate their
  // objects.
  row->uiFangkuangPs = Effect(root, "FangkuangEffect");
  row->uiHongbaoPs = Effect(root, "HongbaoEffect");
  row->uiJinagliPs = Effect(root, "JiangliEffect");
  row->uiDianjiPs = Effect(root, "DianjiEffect");
}

void BuildGamePlayingActivity(GameObject& root) {
  auto* screen = root.AddComponent<GamePlayingActivity>();
  Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 760.0f, 480.0f);
  Label(root, "TitleText", "Race Event", 0.0f, 200.0f, 34);
  GameObject* bar = Node(root, "Bar", 0.0f, 0.0f);
  // The width of 534 is twice the 267 of startY, so the fill's edge and the marker placed by BarX
  // agree; change them together. The Filled type set next makes SetFillAmount show the score's
  // share of the picture.
  auto* fill = Sprite(*bar, "Progress", "progress_fill", 0.0f, 0.0f, 534.0f, 24.0f);
  fill->SetType(engine::UISprite::Type::Filled);
  screen->progress = fill;
  // Starts at the bar's zero end; Init changes just x, so the height of 30 set here stays.
  screen->iconTran =
      Sprite(*bar, "Marker", "progress_marker", GamePlayingActivity::startY, 30.0f, 32.0f, 32.0f)
          ->GetGameObject();
  for (int k = 0; k < GamePlayingActivity::awardStageCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    // Init shifts the parent of the count label to its threshold's place on the bar, so that label
    // must stay a direct child of this group. Init sets y to 4 again as well.
    GameObject* group = Node(*bar, "Stage" + std::to_string(k + 1), 0.0f, 4.0f);
    screen->awardTypeSprite[i] = Sprite(*group, "Icon", "", 0.0f, 70.0f, 56.0f, 56.0f);
    screen->awardCountText[i] = Label(*group, "Count", "", 0.0f, 36.0f, 20);
    screen->scoreText[i] = Label(*group, "Score", "", 0.0f, -40.0f, 20);
    screen->uiJiangLiPs[i] = Effect(*group, "JiangLiEffect");
  }
  screen->lightBtn = Button(root, "GetButton", "Collect", 0.0f, -160.0f, 220.0f, 72.0f, "btn_yellow", false);
  screen->grayBtn = Sprite(root, "GrayButton", "btn_gray", 0.0f, -160.0f, 220.0f, 72.0f)->GetGameObject();
  screen->closeButton = CloseButton(root, 350.0f, 210.0f);
  Finish(root, M::GamePlayingActivity);
}

void BuildFlashPoint(GameObject& root) {
  auto* light = root.AddComponent<engine::UISprite>();
  light->SetSpriteName("turnplate_light_pink");
  light->SetSize(18.0f, 18.0f);
}

}  // namespace

// Has to run before anything is created from these paths.
void RegisterLiveOpsScreenTemplates() {
  const auto add = [](const char* path, engine::TemplateFactory factory) {
    engine::Templates::Register(path, std::move(factory));
  };
  add("UIModulesPool/Turnplate", BuildTurnplate);
  add("UIModulesPool/TurnplateAward", BuildTurnplateAward);
  add("UIModulesPool/SmashEgg", BuildSmashEgg);
  add("UIModulesPool/LuckyNumbers", BuildLuckyNumbers);
  add("UIModulesPool/ClearanceRedPaper", BuildClearanceRedPaper);
  add("UIModulesPool/GamePlayingActivity", BuildGamePlayingActivity);
  add("UIItemsPool/LuckyNumbersItem", BuildLuckyNumbersItem);
  // The path joins pool name and item name: ClearanceRedPaper::Init asks UIItemsPool for
  // "ClearanceRedPaperItem", so renaming one side alone breaks the spawn.
  add("UIItemsPool/ClearanceRedPaperItem", BuildClearanceRedPaperItem);
  add("UIScene/FlashPoint", BuildFlashPoint);
}

}  // namespace game
