/*
 * Builds the exchange dialogs in code and registers each builder as a named template. A builder
 * adds the controller to the root, places the parts through the Parts helper, stores them in the
 * controller's fields and ends with Finish. The controllers connect their own close, get and
 * commit buttons, while buttons inside rows and slots are connected here. The convert row is a
 * separate template because the convert center spawns as many as its table has lines.
 */
#include "game/exchange/exchange_screen_templates.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_progress_bar.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_sprite.h"
#include "game/exchange/activity_controllor.h"
#include "game/exchange/activity_data.h"
#include "game/exchange/activity_item.h"
#include "game/exchange/award_item_box_controllor.h"
#include "game/exchange/convert_center_controllor.h"
#include "game/exchange/convert_item.h"
#include "game/exchange/exchange_activity_controllor.h"
#include "game/exchange/exchange_activity_item.h"
#include "game/exchange/hua_fei_dialogs.h"
#include "game/exchange/phone_number_input_controllor.h"
#include "game/frontend/ui_box_panel.h"

namespace game {

namespace {

using engine::GameObject;
using M = UISceneModuleType;

// Dialogs draw above the full screens; each dialog adds its mask's order.

// Places the parts of one panel under a parent node.
class Parts {
 public:
  // Keeps only a reference, so the parent must outlive this helper; the builders use it as a
  // local.
  explicit Parts(GameObject& parent) : parent_(parent) {}

  // Each part is a child node placed relative to its parent, so moving a row moves everything in
  // it.
  GameObject* Node(const std::string& name, float x, float y, bool active = true) const {
    GameObject* child = GameObject::Create(name, &parent_);
    child->GetTransform().SetLocalPosition({x, y, 0.0f});
    child->SetActive(active);
    return child;
  }
  engine::UISprite* Image(const std::string& name, const std::string& sprite, float x, float y, float width,
                          float height, bool active = true) const {
    auto* image = Node(name, x, y, active)->AddComponent<engine::UISprite>();
    image->SetSpriteName(sprite);
    image->SetSize(width, height);
    return image;
  }
  engine::UILabel* Text(const std::string& name, const std::string& text, float x, float y, int size = 26,
                        bool active = true) const {
    auto* label = Node(name, x, y, active)->AddComponent<engine::UILabel>();
    label->SetText(text);
    label->SetFontSize(size);
    return label;
  }
  // A button is a sprite with a collider for the presses and the UIButton on the same object, so
  // switching that object off removes all three together.
  engine::UIButton* Press(const std::string& name, const std::string& caption, float x, float y, float width,
                          float height, const std::string& sprite = "btn_yellow") const {
    GameObject& object = *Image(name, sprite, x, y, width, height)->GetGameObject();
    object.AddComponent<engine::UIBoxCollider>();
    // The caption is a child of the button. With an empty caption no label is made, which leaves
    // room for a caller to add its own.
    if (!caption.empty()) Parts(object).Text("Text", caption, 0.0f, 0.0f, 24);
    return object.AddComponent<engine::UIButton>();
  }
  engine::UIButton* Close(float x, float y) const {
    return Press("CloseButton", "X", x, y, 56.0f, 56.0f, "btn_close");
  }
  engine::ParticleSystem* Effect(const std::string& name, bool looping) const {
    engine::ParticleSystem::Settings settings;
    settings.looping = looping;
    settings.duration = 1.5f;
    settings.startLifetime = 1.0f;
    settings.burstCount = 24;
    // The effect waits for an explicit Play, so creating a dialog does not set it off.
    settings.playOnAwake = false;
    return Node(name, 0.0f, 0.0f)->AddComponent<engine::ParticleSystem>(settings);
  }

 private:
  // Not owned.
  GameObject& parent_;
};

// The dialog's background and title.
Parts Dialog(GameObject& root, const std::string& title, float width, float height) {
  Parts parts(root);
  parts.Image("Bg", "dialog_bg", 0.0f, 0.0f, width, height);
  // The title keeps 40 below the top edge whatever the height: 600 gives y = 260, and 400 gives
  // 160.
  parts.Text("TitleText", title, 0.0f, height / 2.0f - 40.0f, 34);
  return parts;
}

// The panel above the dimmed background, zooming in and out; its Hide takes
// it out of view and out of the touches.
void Finish(GameObject& root, M module) {
  // The depth comes from the module, so each dialog must pass its own module here.
  FinishBoxPanel(root, module, DialogPanelDepth(module), true);
}

// Only builds the rows and stores their parts; ActivityItem::Init fills in the texts, the icon and
// the module later.
void BuildActivity(GameObject& root) {
  auto* box = root.AddComponent<ActivityControllor>();
  Parts parts = Dialog(root, "Events", 900.0f, 600.0f);
  box->goCloseButton = parts.Close(420.0f, 270.0f);
  GameObject* container = parts.Node("ItemContainer", 0.0f, 0.0f);
  box->ItemContainer = container;
  for (int i = 1; i <= ActivityData::kRowCount; ++i) {
    // Rows run downwards in steps of 120: row 1 at y = 75, row 2 at -45, row 3 at -165 and row 4
    // at -285.
    GameObject* row = Parts(*container).Node(fmt::format("ActivityItem{}", i), 0.0f, 195.0f - 120.0f * i);
    Parts rowParts(*row);
    rowParts.Image("RowBg", "row_bg", 0.0f, 0.0f, 820.0f, 110.0f);
    auto* icon = rowParts.Image("IconImage", "activity_icon", -340.0f, 0.0f, 90.0f, 90.0f);
    auto* title = rowParts.Text("TitleText", "", -120.0f, 25.0f, 28);
    auto* desc = rowParts.Text("DescText", "", -120.0f, -20.0f, 20);
    auto* go = rowParts.Press("GoButton", "Go", 320.0f, 0.0f, 150.0f, 64.0f);
    // Shares the place of the go button, since SetBtnState shows just one of the two.
    auto* gray = rowParts.Press("GrayGoButton", "Closed", 320.0f, 0.0f, 150.0f, 64.0f, "btn_gray");
    // The grey button is only a picture of the closed state: it is disabled and gets no handler.
    gray->SetIsEnabled(false);
    // The marker starts hidden.
    auto* tips =
        rowParts.Image("TipsGameobj", "badge_red", 390.0f, 35.0f, 30.0f, 30.0f, false)->GetGameObject();
    auto* component = row->AddComponent<ActivityItem>();
    component->IconImage = icon;
    component->TitleText = title;
    component->DescText = desc;
    component->goGetButton = go;
    component->grayGetButton = gray;
    component->TipsGameobj = tips;
    // Connected here because ActivityItem::Init adds no handler. The raw pointer is to a component
    // on the button's own parent row.
    go->onClick.push_back([component] { component->GoOnClick(); });
  }
  Finish(root, M::Activity);
}

// Leaves the list empty: ConvertCenterControllor::InitData spawns the rows into ItemContainer when
// the dialog is initialised.
void BuildConvertCenter(GameObject& root) {
  auto* box = root.AddComponent<ConvertCenterControllor>();
  Parts parts = Dialog(root, "Convert Center", 1000.0f, 560.0f);
  box->goCloseButton = parts.Close(470.0f, 250.0f);
  // Together with the row offset of -165 this puts the first row at x = -330 in the dialog before
  // any scrolling.
  GameObject* view = parts.Node("Scroll", -165.0f, -20.0f);
  GameObject* content = Parts(*view).Node("ItemContainer", 0.0f, 0.0f);
  auto* scroll = view->AddComponent<engine::UIScrollView>();
  scroll->SetAxis(engine::UIScrollView::Axis::Horizontal);
  // Room for four rows, 4 * 165 = 660. The 4 must match kRowsInView in the convert center, which
  // adds only the rows beyond it to the scrolling length.
  scroll->SetViewLength(4 * box->ItemLength);
  scroll->SetContent(content);
  box->scroll = scroll;
  box->ItemContainer = content;
  Finish(root, M::ConvertCenter);
}

// One column of the horizontal list. Its width of 155 leaves a gap of 10 at the row spacing of
// 165.
void BuildConvertItem(GameObject& root) {
  Parts parts(root);
  parts.Image("RowBg", "row_bg", 0.0f, 0.0f, 155.0f, 400.0f);
  auto* item = root.AddComponent<ConvertItem>();
  item->IconImage = parts.Image("IconImage", "", 0.0f, 130.0f, 90.0f, 90.0f);
  item->CountText = parts.Text("CountText", "x0", 40.0f, 90.0f, 20);
  item->TitleText = parts.Text("TitleText", "", 0.0f, 180.0f, 22);
  item->FruitImage = parts.Image("FruitImage", "", -35.0f, 30.0f, 50.0f, 50.0f);
  item->FruitCountText = parts.Text("FruitCountText", "0/0", 30.0f, 30.0f, 20);
  GameObject* bar = parts.Node("Progress", 0.0f, -30.0f);
  Parts(*bar).Image("Bg", "progress_bg", 0.0f, 0.0f, 130.0f, 18.0f);
  auto* fill = Parts(*bar).Image("Foreground", "progress_fill", 0.0f, 0.0f, 130.0f, 18.0f);
  // The foreground is a filled sprite, so the progress bar can show a part of it; the background
  // behind it keeps its full size.
  fill->SetType(engine::UISprite::Type::Filled);
  auto* progress = bar->AddComponent<engine::UIProgressBar>();
  progress->SetForeground(fill);
  item->progress = progress;
  item->TipText = parts.Text("TipText", "Collect more", 0.0f, -120.0f, 20)->GetGameObject();
  // Lies on the same spot as the tip text; SetProgress shows one and hides the other.
  item->goConvertButton = parts.Press("ConvertButton", "Convert", 0.0f, -120.0f, 130.0f, 60.0f);
  // Neither effect loops, as each conversion plays both once: the click effect before the items
  // change, this one after the refresh.
  item->particle = parts.Effect("Particle", false);
  item->OnClickParticle = parts.Effect("OnClickParticle", false);
  // Connected once when the row is created; Init and InitData add no handler, so refreshing a row
  // does not make a press count twice.
  item->goConvertButton.Get()->onClick.push_back([item] { item->ConvertOnClick(); });
}

void BuildExchangeActivity(GameObject& root) {
  auto* box = root.AddComponent<ExchangeActivityControllor>();
  Parts parts = Dialog(root, "Egg Exchange", 1000.0f, 600.0f);
  box->goCloseButton = parts.Close(470.0f, 270.0f);
  box->datatimeText = parts.Text("DataTimeText", "", -250.0f, 200.0f, 22);
  parts.Image("EggIcon", "color_egg_icon", 250.0f, 200.0f, 40.0f, 40.0f);
  box->eggCountText = parts.Text("EggCountText", "0", 310.0f, 200.0f, 26);
  for (int i = 1; i <= 4; ++i) {
    // Slots are spaced 230 apart and centred in the dialog: x = -345, -115, 115 and 345.
    GameObject* slot = parts.Node(fmt::format("Item{}", i), -345.0f + 230.0f * (i - 1), -40.0f);
    Parts slotParts(*slot);
    slotParts.Image("SlotBg", "row_bg", 0.0f, 0.0f, 210.0f, 360.0f);
    auto* title = slotParts.Text("TitleText", "", 0.0f, 140.0f, 22);
    slotParts.Image("PriceIcon", "color_egg_icon", -40.0f, 60.0f, 36.0f, 36.0f);
    auto* price = slotParts.Text("PriceText", "0", 20.0f, 60.0f, 24);
    auto* rest = slotParts.Text("RestText", "0", 0.0f, 0.0f, 22);
    auto* get = slotParts.Press("GetButton", "Get", 0.0f, -120.0f, 160.0f, 64.0f);
    // The empty caption keeps Press from adding a label, because the text here changes with the
    // offer.
    auto* gray = slotParts.Press("GrayButton", "", 0.0f, -120.0f, 160.0f, 64.0f, "btn_gray");
    gray->SetIsEnabled(false);
    // Kept as grayBtnText, so SetData can tell a gift already received from one that cannot be
    // taken.
    auto* grayText = Parts(*gray->GetGameObject()).Text("Text", "", 0.0f, 0.0f, 22);
    auto* item = slot->AddComponent<ExchangeActivityItem>();
    item->titleText = title;
    item->priceText = price;
    item->restText = rest;
    item->grayBtnText = grayText;
    item->GetBtn = get;
    item->GrayBtn = gray;
    get->onClick.push_back([item] { item->OnClick(); });
    // The order of this list decides which offer a slot shows: the first slot takes the first
    // offer.
    box->itemArray.emplace_back(item);
  }
  Finish(root, M::ExchangeActivity);
}

void BuildAwardItemBox(GameObject& root) {
  auto* box = root.AddComponent<AwardItemBoxControllor>();
  Parts parts = Dialog(root, "Reward", 520.0f, 420.0f);
  box->imageIcon = parts.Image("IconImage", "", 0.0f, 40.0f, 120.0f, 120.0f);
  box->textCount = parts.Text("CountText", "X0", 0.0f, -50.0f, 30);
  box->goGetButton = parts.Press("GetButton", "OK", 0.0f, -140.0f, 200.0f, 70.0f);
  // Loops for as long as the dialog is shown; AwardItemBoxControllor::Hide stops it.
  box->particle = parts.Effect("Particle", true);
  // Starts inactive, the same state Hide leaves it in, and Show activates it.
  box->particle.Get()->GetGameObject()->SetActive(false);
  Finish(root, M::AwardItemBox);
}

// Holds two alternative views in one dialog, one with the number and amount and one saying there
// is no credit.
void BuildHuaFeiDisplay(GameObject& root) {
  auto* box = root.AddComponent<HuaFeiManager>();
  Parts parts = Dialog(root, "Phone Credit", 600.0f, 400.0f);
  box->goCloseBt = parts.Close(280.0f, 180.0f);
  // Both views start hidden, so neither shows until HuaFeiManager's side activates one.
  GameObject* held = parts.Node("HuaFeiHint", 0.0f, 0.0f, false);
  Parts(*held).Text("Caption", "Your credit, paid to", 0.0f, 60.0f, 24);
  box->PhoneNumberText = Parts(*held).Text("PhoneNumberText", "", 0.0f, 10.0f, 28);
  box->HuaFeiAmountText = Parts(*held).Text("HuaFeiAmountText", "", 0.0f, -50.0f, 34);
  box->HuaFeiHint = held;
  GameObject* none = parts.Node("NoHuaFeiHint", 0.0f, 0.0f, false);
  Parts(*none).Text("Caption", "No phone credit yet", 0.0f, 0.0f, 28);
  box->NoHuaFeiHint = none;
  Finish(root, M::HuaFeiDisplay);
}

// A single total with a caption; the "0usd" text is a placeholder in the label until another
// amount is set.
void BuildHistoricHuaFeiDisplay(GameObject& root) {
  auto* box = root.AddComponent<HistoricRecordManager>();
  Parts parts = Dialog(root, "Credit History", 600.0f, 360.0f);
  box->goCloseBt = parts.Close(280.0f, 160.0f);
  parts.Text("Caption", "Credit earned in total", 0.0f, 40.0f, 24);
  box->HuaFeiAmountText = parts.Text("HuaFeiAmountText", "0usd", 0.0f, -20.0f, 34);
  Finish(root, M::HistoricHuaFeiDisplay);
}

void BuildPhoneNumberInput(GameObject& root) {
  auto* box = root.AddComponent<PhoneNumberInputControllor>();
  Parts parts = Dialog(root, "Phone Number", 640.0f, 400.0f);
  box->goCloseBt = parts.Close(300.0f, 180.0f);
  parts.Text("Caption", "The number your prize is paid to", 0.0f, 90.0f, 22);
  // The input sits on the same object as its background and collider, so the whole 420 by 64 field
  // takes the press.
  GameObject& field = *parts.Image("PhoneNumInput", "input_bg", 0.0f, 20.0f, 420.0f, 64.0f)->GetGameObject();
  field.AddComponent<engine::UIBoxCollider>();
  auto* input = field.AddComponent<engine::UIInput>();
  input->SetLabel(Parts(field).Text("Text", "", 0.0f, 0.0f, 30));
  // Limits the entry to 11 characters, and the validator admits digits only. A shorter entry is
  // still possible here, which is what the hint below is about.
  input->SetMaxLength(11);
  input->SetValidator(engine::UIInput::DigitsOnly());
  box->PhoneNumInput = input;
  // Created hidden, so the hint does not show when the dialog is built.
  box->goNumDisableText =
      parts.Text("NumDisableText", "Enter the 11 digits of a phone number", 0.0f, -40.0f, 20, false)
          ->GetGameObject();
  box->goCommitButton = parts.Press("CommitButton", "OK", 0.0f, -120.0f, 200.0f, 70.0f);
  Finish(root, M::PhoneNumberInput);
}

}  // namespace

// Must run before any of these dialogs or convert rows is created from its template.
void RegisterExchangeScreenTemplates() {
  const auto add = [](const char* name, engine::TemplateFactory factory) {
    // The name after the slash is the template's name within its pool, so "Activity" is registered
    // as "UIModulesPool/Activity".
    engine::Templates::Register(fmt::format("UIModulesPool/{}", name), std::move(factory));
  };
  add("Activity", BuildActivity);
  add("ConvertCenter", BuildConvertCenter);
  add("ExchangeActivity", BuildExchangeActivity);
  add("AwardItemBox", BuildAwardItemBox);
  add("HuaFeiDisplay", BuildHuaFeiDisplay);
  add("HistoricHuaFeiDisplay", BuildHistoricHuaFeiDisplay);
  add("PhoneNumberInput", BuildPhoneNumberInput);
  // Uses the same constant that ConvertCenterControllor::InitData spawns by, so the key
  // "UIItemsPool/ConvertItem" stays in step with the lookup.
  engine::Templates::Register(fmt::format("UIItemsPool/{}", ConvertCenterControllor::kItemTemplate),
                              BuildConvertItem);
}

}  // namespace game
