/*
 * Sends the close button and Back down one path, sound then Hide; Hide also passes moduleType on,
 * so a subclass must set it or the default, Setting, is reported.
 */
#include "game/menu/module_box.h"

#include "engine/ui/ui_button.h"
#include "game/audio/audio_manger.h"
#include "game/menu/scene_modules.h"

namespace game {

void ModuleBox::Init() {
  if (engine::UIButton* close = goCloseButton.Get()) {
    close->onClick.push_back([this] { CloseButtonOnClick(); });
  }
  UIBoxBase::Init();
}

void ModuleBox::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(moduleType);
}

void ModuleBox::Back() {
  CloseButtonOnClick();
}

void ModuleBox::CloseButtonOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

}  // namespace game
