// The menu's small dialogs of Settings, exit and help: the settings dialog
// (module Setting) with the music and effects volume bars and the host's about
// and more-games pages, the exit confirmation (module ExitGame) and the help
// dialog (module Complain).
#pragma once

#include "engine/core/ref.h"
#include "game/frontend/ui_box_base.h"

namespace engine {
class GameObject;
class UIButton;
class UISlider;
}  // namespace engine

namespace game {

class SettingControllor : public UIBoxBase {
 public:
  static SettingControllor* Instance;

  engine::Ref<engine::UIButton> goCloseButton;
  engine::Ref<engine::UIButton> goAboutButton;
  engine::Ref<engine::UIButton> goMoreButton;
  engine::Ref<engine::GameObject> ContentTran;
  engine::Ref<engine::GameObject> BottomTran;
  engine::Ref<engine::UISlider> MusicValueBar;
  engine::Ref<engine::UISlider> SoundValueBar;
  bool IsChangingMusicVolume = false;
  bool IsChangingSoundVolume = false;

  void Awake() override;
  void OnDestroy() override;
  // While a bar is held, its volume follows it (the music never below 0.001).
  void Update() override;

  // The sound manager's volumes and the bars from the profile's volumes.
  void Init() override;
  // The about and more-games buttons as the host allows them.
  void Show() override;
  void Hide() override;
  void Back() override;
  void CloseOnClick();
  void MusicVolumeBtDown() { IsChangingMusicVolume = true; }
  void MusicVolumeBtUp() { IsChangingMusicVolume = false; }
  void SoundVolumeBtDown() { IsChangingSoundVolume = true; }
  void SoundVolumeBtUp() { IsChangingSoundVolume = false; }
  void AboutOnClick();
  void MoreGameOnClick();
};

class ExitGameControllor : public UIBoxBase {
 public:
  engine::Ref<engine::UIButton> goSureButton;
  engine::Ref<engine::UIButton> goCancelButton;

  void Init() override;
  // Saves the profile, then ends the game.
  void SureOnClick();
  void CancelOnClick();
  void Back() override;
  void Hide() override;
};

class ComplainControllor : public UIBoxBase {
 public:
  engine::Ref<engine::UIButton> goCloseBtn;
  engine::Ref<engine::UIButton> goComplainBtn;

  void Init() override;
  void Show() override;
  // Only clicks.
  void ComplainOnClick();
  void Complain() {}
  void Back() override;
  void CloseOnClick();
  void Hide() override;
};

}  // namespace game
