// The menu's settings, exit and help dialogs, pressed as a player presses them.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/ui/ui_slider.h"
#include "game/audio/audio_manger.h"
#include "game/platform/platform_setting.h"
#include "game/profile/player_data.h"
#include "game/settings/setting_controllor.h"
#include "tests/game/scenes/menu_dialogs_fixture.h"

namespace game::testing {
namespace {

using SettingsDialogs = MenuDialogs;

// Local position of the object at the path. When Find gives null, the result is (-1, -1, -1),
// which matches none of the coordinates expected below, so a missing object fails its comparison
// instead of crashing.
engine::Vector3 At(const std::string& path) {
  engine::GameObject* object = engine::GameObject::Find(path);
  return object ? object->GetTransform().LocalPosition() : engine::Vector3{-1.0f, -1.0f, -1.0f};
}

TEST_F(SettingsDialogs, TheHostsSwitchesDecideTheAboutAndMoreButtonsAndTheBlocksPlace) {
  EnterMenu();
  const std::string dialog = "UIRoot/SecondCanvas/Setting";
  struct Case {
    bool more, about;
    float contentY;
  };
  // Either switch alone is enough to raise the content block from y 0 to 20, and turning on both
  // raises it no further. The bottom row stays at -200 throughout.
  for (const Case c : {Case{false, false, 0.0f}, Case{true, false, 20.0f}, Case{false, true, 20.0f},
                       Case{true, true, 20.0f}}) {
    SCOPED_TRACE(::testing::Message() << "more " << c.more << ", about " << c.about);
    // Both switches are set before the dialog opens, and each pass closes it again, so every case
    // is checked on a fresh opening.
    PlatformSetting::Instance->showMoreGame = c.more;
    PlatformSetting::Instance->showAboutInfo = c.about;
    Open(M::Setting);
    EXPECT_EQ(engine::GameObject::Find(dialog + "/BottomTran/MoreButton") != nullptr, c.more);
    EXPECT_EQ(engine::GameObject::Find(dialog + "/BottomTran/AboutButton") != nullptr, c.about);
    EXPECT_EQ(At(dialog + "/ContentTran").y, c.contentY);
    EXPECT_EQ(At(dialog + "/BottomTran").y, -200.0f);
    if (c.more) {
      // A lone button sits in the centre at x 0. With both present they part, More to 80 and About
      // to -80.
      EXPECT_EQ(At(dialog + "/BottomTran/MoreButton").x, c.about ? 80.0f : 0.0f);
    }
    if (c.about) {
      EXPECT_EQ(At(dialog + "/BottomTran/AboutButton").x, c.more ? -80.0f : 0.0f);
    }
    ASSERT_TRUE(Press(dialog + "/CloseButton"));
    EXPECT_TRUE(Shown(M::MainInterface));
  }
}

TEST_F(SettingsDialogs, HeldBarsSetTheVolumesAndTheMusicNeverGoesSilent) {
  EnterMenu();
  ASSERT_TRUE(Press("UIRoot/UICanvas/MainInterface/Buttons/SettingButton"));
  ASSERT_TRUE(Shown(M::Setting));
  SettingControllor& dialog = *SettingControllor::Instance;
  EXPECT_FLOAT_EQ(dialog.MusicValueBar->Value(), 0.8f);
  // A finger on the middle of the bar, then dragged to its left end.
  const std::string bars = "UIRoot/SecondCanvas/Setting/ContentTran/";
  // Only the press is sent here, so the bar stays held over the following frames until UpByPath.
  // Its middle stands for a volume of about 0.5.
  ASSERT_TRUE(engine::UIPress::DownByPath(bars + "MusicValueBar"));
  engine::World::Instance().StepFrames(2);
  EXPECT_NEAR(PlayerData::Instance().GetMusicVolume(), 0.5f, 0.01f);
  dialog.MusicValueBar->SetValue(0.0f);
  engine::World::Instance().StepFrames(2);
  engine::UIPress::UpByPath(bars + "MusicValueBar");
  // The bar was pulled to 0 while held, yet the profile and the audio manager both end at the
  // floor of 0.001.
  EXPECT_FLOAT_EQ(PlayerData::Instance().GetMusicVolume(), 0.001f);
  EXPECT_FLOAT_EQ(AudioManger::Instance()->MusicVolume(), 0.001f);
  // Let go, the bar no longer sets anything.
  dialog.MusicValueBar->SetValue(0.7f);
  engine::World::Instance().StepFrames(2);
  EXPECT_FLOAT_EQ(PlayerData::Instance().GetMusicVolume(), 0.001f);

  ASSERT_TRUE(engine::UIPress::DownByPath(bars + "SoundValueBar"));
  dialog.SoundValueBar->SetValue(0.0f);
  engine::World::Instance().StepFrames(2);
  engine::UIPress::UpByPath(bars + "SoundValueBar");
  // Unlike the music, sound has no floor: a held bar at 0 stores exactly 0.
  EXPECT_FLOAT_EQ(PlayerData::Instance().GetSoundVolume(), 0.0f);
}

TEST_F(SettingsDialogs, LeavingSavesTheProfileFirstAndStayingSavesNothing) {
  EnterMenu();
  // Reads the file anew on each call. A missing file counts as empty, so the comparisons work
  // whether or not a save exists yet.
  const auto saved = [&] { return engine::ReadFileBytes(sandbox.SaveFolder() / "PlayerData").value_or(""); };
  PlayerData::Instance().SetItemNum(ItemType::Coin, 4321);
  // Taken after the coins change in memory, so a later save that writes the 4321 shows up as
  // different bytes.
  const std::string before = saved();

  Open(M::ExitGame);
  ASSERT_TRUE(Press("UIRoot/SecondCanvas/ExitGame/CancelButton"));
  EXPECT_TRUE(Shown(M::MainInterface));
  EXPECT_EQ(saved(), before);
  EXPECT_FALSE(engine::World::Instance().QuitRequested());

  Open(M::ExitGame);
  ASSERT_TRUE(engine::UIPress::ByPath("UIRoot/SecondCanvas/ExitGame/SureButton"));
  EXPECT_TRUE(engine::World::Instance().QuitRequested());
  EXPECT_NE(saved(), before);
  // Dropping the profile in memory makes the next Instance() load it again, so the 4321 must come
  // from the file.
  PlayerData::ResetInstanceForTesting();
  EXPECT_EQ(PlayerData::Instance().GetItemNum(ItemType::Coin), 4321);
}

TEST_F(SettingsDialogs, TheHelpDialogsButtonOnlyClicks) {
  EnterMenu();
  Open(M::Complain);
  const std::string dialog = "UIRoot/SecondCanvas/Complain";
  ASSERT_TRUE(Press(dialog + "/ComplainButton"));
  EXPECT_TRUE(Shown(M::Complain));
  ASSERT_TRUE(Press(dialog + "/CloseButton"));
  EXPECT_TRUE(Shown(M::MainInterface));
}

}  // namespace
}  // namespace game::testing
