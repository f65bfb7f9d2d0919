#include "game/scenes/settings_screen_templates.h"

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "game/scenes/screen_parts.h"
#include "game/settings/setting_controllor.h"

namespace game {

namespace {

using M = UISceneModuleType;
using engine::GameObject;

void BuildSetting(GameObject& root) {
  auto* box = root.AddComponent<SettingControllor>();
  Parts::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  Parts::Label(root, "TitleText", "Settings", 0.0f, 180.0f, 34);
  GameObject* content = Parts::Node(root, "ContentTran", 0.0f, 0.0f);
  box->ContentTran = content;
  Parts::Label(*content, "MusicText", "Music", -200.0f, 60.0f);
  box->MusicValueBar = Parts::Slider(*content, "MusicValueBar", 60.0f, 60.0f, 320.0f);
  Parts::Label(*content, "SoundText", "Effects", -200.0f, -30.0f);
  box->SoundValueBar = Parts::Slider(*content, "SoundValueBar", 60.0f, -30.0f, 320.0f);
  GameObject* bottom = Parts::Node(root, "BottomTran", 0.0f, -200.0f);
  box->BottomTran = bottom;
  box->goAboutButton = Parts::Button(*bottom, "AboutButton", "About", -80.0f, 0.0f, 150.0f, 60.0f);
  box->goMoreButton = Parts::Button(*bottom, "MoreButton", "More games", 80.0f, 0.0f, 150.0f, 60.0f);
  box->goCloseButton = Parts::CloseButton(root);
  Parts::Finish(root, M::Setting);
}

void BuildExitGame(GameObject& root) {
  auto* box = root.AddComponent<ExitGameControllor>();
  Parts::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 560.0f, 320.0f);
  Parts::Label(root, "TitleText", "Leave the game?", 0.0f, 60.0f, 34);
  box->goSureButton = Parts::Button(root, "SureButton", "Leave", -120.0f, -80.0f, 180.0f, 72.0f);
  box->goCancelButton = Parts::Button(root, "CancelButton", "Stay", 120.0f, -80.0f, 180.0f, 72.0f);
  Parts::Finish(root, M::ExitGame);
}

void BuildComplain(GameObject& root) {
  auto* box = root.AddComponent<ComplainControllor>();
  Parts::Sprite(root, "Bg", "dialog_bg", 0.0f, 0.0f, 640.0f, 440.0f);
  Parts::Label(root, "PhoneComplainTitle", "Help hotline", 0.0f, 120.0f, 34);
  Parts::Label(root, "PhoneComplainNO", "Write to us from the game's store page.", 0.0f, 30.0f, 24);
  box->goComplainBtn = Parts::Button(root, "ComplainButton", "Call", 0.0f, -120.0f, 200.0f, 72.0f);
  box->goCloseBtn = Parts::CloseButton(root);
  Parts::Finish(root, M::Complain);
}

}  // namespace

void RegisterSettingScreenTemplates() {
  engine::Templates::Register("UIModulesPool/Setting", BuildSetting);
  engine::Templates::Register("UIModulesPool/ExitGame", BuildExitGame);
  engine::Templates::Register("UIModulesPool/Complain", BuildComplain);
}

}  // namespace game
