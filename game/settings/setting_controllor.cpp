/*
 * Runs the settings, exit and help dialogs: Init attaches the listeners, Show arranges the dialog,
 * and closing goes through Hide. Volume changes pass through two steps: the bar's press listener
 * marks the start and end of a drag, and Update copies the bar's value to the sound while the drag
 * lasts. Leaving the game saves the profile before the world is told to quit.
 */
#include "game/settings/setting_controllor.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_slider.h"
#include "game/audio/audio_manger.h"
#include "game/menu/scene_modules.h"
#include "game/platform/collect_info_event.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"

namespace game {

SettingControllor* SettingControllor::Instance = nullptr;

namespace {

// Floor for the music while its bar is dragged: a bar at 0 sets the volume to 0.001, not 0. The
// effects volume has no floor.
constexpr float kLowestMusicVolume = 0.001f;

// Accepts null, so Show can place buttons and groups that a template has not set.
void Place(engine::GameObject* object, float x, float y) {
  if (object) object->GetTransform().SetLocalPosition({x, y, 0.0f});
}

engine::GameObject* ObjectOf(const engine::Ref<engine::UIButton>& button) {
  engine::UIButton* target = button.Get();
  return target ? target->GetGameObject() : nullptr;
}

void OnClick(const engine::Ref<engine::UIButton>& button, std::function<void()> action) {
  // Appends to the button's listeners and replaces none, so attaching the same action twice would
  // run it twice per click.
  if (engine::UIButton* target = button.Get()) target->onClick.push_back(std::move(action));
}

// Held and let go: the bar's press listeners hear both.
void OnHold(engine::UISlider* bar, std::function<void(bool down)> action) {
  if (bar) bar->onPress.push_back(std::move(action));
}

}  // namespace

void SettingControllor::Awake() {
  Instance = this;
}

void SettingControllor::OnDestroy() {
  // Clears the pointer only if it is still this object's; a newer dialog that has taken it over in
  // Awake keeps it.
  if (Instance == this) Instance = nullptr;
}

// Call it once per object, since each call adds the listeners again. The saved volumes go to the
// sound and the bars before the press listeners are attached, so setting up the bars cannot pass
// for a drag.
void SettingControllor::Init() {
  PlayerData& profile = PlayerData::Instance();
  AudioManger& sound = *AudioManger::Instance();
  const float music = profile.GetMusicVolume();
  const float effects = profile.GetSoundVolume();
  sound.SetMusicVolume(music);
  sound.SetSoundVolume(effects);
  if (engine::UISlider* bar = MusicValueBar.Get()) bar->SetValue(music);
  if (engine::UISlider* bar = SoundValueBar.Get()) bar->SetValue(effects);
  OnHold(MusicValueBar.Get(), [this](bool down) { down ? MusicVolumeBtDown() : MusicVolumeBtUp(); });
  OnHold(SoundValueBar.Get(), [this](bool down) { down ? SoundVolumeBtDown() : SoundVolumeBtUp(); });
  OnClick(goCloseButton, [this] { CloseOnClick(); });
  OnClick(goAboutButton, [this] { AboutOnClick(); });
  OnClick(goMoreButton, [this] { MoreGameOnClick(); });
  UIBoxBase::Init();
}

void SettingControllor::Update() {
  // Reads the bar each frame while it is held, so the player hears the change during the drag and
  // not only on letting go.
  if (IsChangingMusicVolume) {
    if (engine::UISlider* bar = MusicValueBar.Get()) {
      AudioManger::Instance()->SetMusicVolume(std::max(bar->Value(), kLowestMusicVolume));
    }
  }
  if (IsChangingSoundVolume) {
    if (engine::UISlider* bar = SoundValueBar.Get()) AudioManger::Instance()->SetSoundVolume(bar->Value());
  }
}

void SettingControllor::Show() {
  UIBoxBase::Show();
  // Back to the starting places first: an earlier Show may have raised the content by 20, and the
  // buttons shown can differ this time.
  Place(ContentTran.Get(), 0.0f, 0.0f);
  Place(BottomTran.Get(), 0.0f, -200.0f);
  const PlatformSetting* host = PlatformSetting::Instance;
  // Without a platform setting both are false and both buttons are hidden.
  const bool more = host && host->showMoreGame;
  const bool about = host && host->showAboutInfo;
  engine::GameObject* moreButton = ObjectOf(goMoreButton);
  engine::GameObject* aboutButton = ObjectOf(goAboutButton);
  if (moreButton) moreButton->SetActive(more);
  if (aboutButton) aboutButton->SetActive(about);
  // Raises the volume bars to make room for the bottom row when it has at least one button.
  if (more || about) Place(ContentTran.Get(), 0.0f, 20.0f);
  if (more && about) {
    Place(moreButton, 80.0f, 0.0f);
    Place(aboutButton, -80.0f, 0.0f);
  } else {
    // A single button goes to the middle: with only "more" true, moreButton moves from x 80 to 0.
    // With neither, the hidden about button is moved, which nobody sees.
    Place(more ? moreButton : aboutButton, 0.0f, 0.0f);
  }
}

void SettingControllor::Hide() {
  UIBoxBase::Hide();
  // The base call hides the box itself; this one tells the scene's modules that the dialog is
  // gone, so both are needed.
  HideModuleInScene(UISceneModuleType::Setting);
}

// Same end as CloseOnClick but with the ordinary click sound.
void SettingControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void SettingControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void SettingControllor::AboutOnClick() {
  PlatformSetting::AboutInfo();
}

void SettingControllor::MoreGameOnClick() {
  PlatformSetting::MoreGame();
}

void ExitGameControllor::Init() {
  OnClick(goSureButton, [this] { SureOnClick(); });
  OnClick(goCancelButton, [this] { CancelOnClick(); });
  UIBoxBase::Init();
}

void ExitGameControllor::SureOnClick() {
  // A profile that cannot be saved keeps the game running, so that the
  // player's progress is not lost with it.
  try {
    PlayerData::Instance().SaveData();
  } catch (const engine::EngineError& e) {
    engine::Log("ExitGame: the profile could not be saved, so the game goes on: {}", e.what());
    return;
  }
  // Reached only when SaveData has returned normally. An exception of another type is not caught
  // above, but it leaves the method too and so also skips the quit.
  engine::World::Instance().Quit();
}

// Only hides the dialog and saves nothing; Back differs from it in the sound alone.
void ExitGameControllor::CancelOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void ExitGameControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

void ExitGameControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::ExitGame);
}

void ComplainControllor::Init() {
  OnClick(goCloseBtn, [this] { CloseOnClick(); });
  OnClick(goComplainBtn, [this] { ComplainOnClick(); });
  UIBoxBase::Init();
}

void ComplainControllor::Show() {
  UIBoxBase::Show();
  // Sent each time the dialog is shown, not when its button is pressed, with the selected level as
  // text: level 3 goes out as "Level", "3".
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Complain,
                              {"Level", std::to_string(PlayerData::Instance().GetSelectedLevel())});
}

void ComplainControllor::ComplainOnClick() {
  AudioManger::Instance()->PlaySound("ButtonClick", 1.0f);
}

void ComplainControllor::Back() {
  AudioManger::Instance()->PlaySound(SoundName::ButtonClick);
  Hide();
}

void ComplainControllor::CloseOnClick() {
  AudioManger::Instance()->PlaySound(SoundName::CloseBtClick);
  Hide();
}

// Back and the close button both end here, so the modules are told in either case.
void ComplainControllor::Hide() {
  UIBoxBase::Hide();
  HideModuleInScene(UISceneModuleType::Complain);
}

}  // namespace game
