/*
 * Builds the settings, exit and help dialogs and stores their bars and buttons in the controllers
 * from setting_controllor.h. The builders only create and place nodes; the controllers attach the
 * click and press listeners in Init, so a widget left out of its field here stays without an
 * action.
 */
#include "game/scenes/settings_screen_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "game/scenes/menu_layout.h"
#include "game/scenes/screen_parts.h"
#include "game/settings/setting_controllor.h"

namespace game {

namespace {

using M = UISceneModuleType;
using engine::GameObject;

// Splits the dialog into two groups, ContentTran with the volume bars and BottomTran with the link
// buttons, because SettingControllor::Show moves each group as one.
void BuildSetting(GameObject& root) {
  auto* box = root.AddComponent<SettingControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  menu_layout::Label(root, "TitleText", "Settings", 0.0f, 180.0f, 34);
  GameObject* content = menu_layout::Node(root, "ContentTran", 0.0f, 0.0f);
  box->ContentTran = content;
  menu_layout::Label(*content, "MusicText", "Music", -200.0f, 60.0f);
  box->MusicValueBar = screen_parts::Slider(*content, "MusicValueBar", 60.0f, 60.0f, 320.0f);
  menu_layout::Label(*content, "SoundText", "Effects", -200.0f, -30.0f);
  box->SoundValueBar = screen_parts::Slider(*content, "SoundValueBar", 60.0f, -30.0f, 320.0f);
  // Show puts this group back to y -200 and, when both buttons are visible, sets them to x -80 and
  // 80. The same numbers stand in both places, so change them together or the layout shifts on the
  // first Show.
  GameObject* bottom = menu_layout::Node(root, "BottomTran", 0.0f, -200.0f);
  box->BottomTran = bottom;
  box->goAboutButton = menu_layout::Button(*bottom, "AboutButton", "About", -80.0f, 0.0f, 150.0f, 60.0f);
  box->goMoreButton = menu_layout::Button(*bottom, "MoreButton", "More games", 80.0f, 0.0f, 150.0f, 60.0f);
  box->goCloseButton = screen_parts::CloseButton(root);
  screen_parts::FinishDialog(root, M::Setting);
}

// There is no close button: the player leaves by one of the two answers, or by the controller's
// Back, which hides the dialog as "Stay" does.
void BuildExitGame(GameObject& root) {
  auto* box = root.AddComponent<ExitGameControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 560.0f, 320.0f);
  menu_layout::Label(root, "TitleText", "Leave the game?", 0.0f, 60.0f, 34);
  box->goSureButton = menu_layout::Button(root, "SureButton", "Leave", -120.0f, -80.0f, 180.0f, 72.0f);
  box->goCancelButton = menu_layout::Button(root, "CancelButton", "Stay", 120.0f, -80.0f, 180.0f, 72.0f);
  screen_parts::FinishDialog(root, M::ExitGame);
}

void BuildComplain(GameObject& root) {
  auto* box = root.AddComponent<ComplainControllor>();
  menu_layout::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  menu_layout::Label(root, "PhoneComplainTitle", "Help hotline", 0.0f, 120.0f, 34);
  menu_layout::Label(root, "PhoneComplainNO", "Write to us from the game's store page.", 0.0f, 30.0f, 24);
  // The field is goComplainBtn and the close field goCloseBtn, unlike the "Button" endings of the
  // other two controllers.
  box->goComplainBtn = menu_layout::Button(root, "ComplainButton", "Call", 0.0f, -120.0f, 200.0f, 72.0f);
  box->goCloseBtn = screen_parts::CloseButton(root);
  screen_parts::FinishDialog(root, M::Complain);
}

}  // namespace

void RegisterSettingScreenTemplates() {
  engine::Templates::Register("UIModulesPool/Setting", BuildSetting);
  engine::Templates::Register("UIModulesPool/ExitGame", BuildExitGame);
  engine::Templates::Register("UIModulesPool/Complain", BuildComplain);
}

}  // namespace game
