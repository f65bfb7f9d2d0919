// The race in the window, on a display (Xvfb when none is named): frames of
// the shipped level written as PNGs and checked for what must be on them and
// against golden images, the race's blur, real SDL key events steering the
// car and the back key reaching the race's screens; and the play options.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/window_race.h"
#include "engine/core/errors.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_system.h"
#include "engine/window/front_end.h"
#include "engine/window/image.h"
#include "engine/window/sdl_library.h"
#include "engine/window/ui_renderer.h"
#include "game/profile/player_data.h"
#include "game/race/camera_effect.h"
#include "game/race/car_manager.h"
#include "game/race/car_move.h"
#include "game/race/player_car_control.h"
#include "game/raceflow/game_controller.h"
#include "game/raceflow/game_data.h"
#include "game/raceflow/game_ui_manager.h"
#include "game/scenes/menu_script.h"
#include "game/scenes/race_ghost.h"
#include "game/scenes/ui_scene.h"
#include "game/track/road_path_manager.h"
#include "tests/app/cli_run.h"
#include "tests/support/game_sandbox.h"
#include "tests/support/xvfb_display.h"

namespace {

using ::testing::HasSubstr;

// The menu test has half of this size, 640 and 360, written into its sample positions, so they
// must change together.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Goldens are kept small; a shot matches its golden when few of its pixels
// are far from it, which Mesa's versions and the font's hinting stay within.
constexpr int kGoldenWidth = 160;
// 160 by 90 is an eighth of the window in each direction, so the proportions are kept.
constexpr int kGoldenHeight = 90;
constexpr int kGoldenPixelTolerance = 48;
// Of the 160 x 90 = 14400 pixels, fewer than 1152 may differ by more than the tolerance.
constexpr double kGoldenDifferingShare = 0.08;

// The goldens are found from the source assets, not from the sandbox, so updating them writes into
// the source tree.
std::filesystem::path GoldenFile(const std::string& name) {
  return std::filesystem::path(MECHAKART_SOURCE_ASSETS).parent_path() / "tests" / "app" / "golden" /
         (name + ".png");
}

// The mean colour of 5 by 5 pixels around a world point. Screen y grows upward and image rows grow
// downward, hence the flip: y 200 becomes row 719 - 200 = 519, and the box covers rows 517 to 521.
// It uses the main camera as it is now, so the world must not have moved on since the shot.
engine::Color Seen(const engine::Image& shot, engine::Vector3 world) {
  const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
  return shot.Mean(static_cast<int>(screen.x) - 2, kHeight - 1 - static_cast<int>(screen.y) - 2, 5, 5);
}

class WindowRace : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the window is made, which needs a display.
    MK_REQUIRE_DISPLAY();
    window = std::make_unique<engine::FrontEnd>(engine::WindowOptions{kWidth, kHeight, false, "test"});
  }
  // Lets go of the window while the sandbox still exists.
  void TearDown() override { window.reset(); }

  // Takes a shot at the given moment, a number of seconds or a name such as "result" or "menu",
  // and reads it back from the PNG. The race or menu stays in place afterwards, so tests go on to
  // read the live objects of the frame they were given. The command's report is captured to check
  // that it counts draw calls.
  engine::Image Shoot(const std::string& at) {
    const std::filesystem::path file = sandbox.Folder() / "shot.png";
    ::testing::internal::CaptureStdout();
    const int status = app::WriteRaceScreenshot(*window, {}, file.string(), at);
    const std::string said = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_THAT(said, HasSubstr("draw calls"));
    return engine::Image::LoadPng(file);
  }

  void ExpectGolden(const engine::Image& shot, const std::string& name) {
    const engine::Image small = shot.Reduced(kGoldenWidth, kGoldenHeight);
    const std::filesystem::path golden = GoldenFile(name);
    // With the variable set the golden is replaced first, so the comparison that follows is
    // between the shot and itself.
    if (std::getenv("MECHAKART_UPDATE_GOLDENS")) small.SavePng(golden);
    const engine::ImageDifference difference =
        engine::Compare(small, engine::Image::LoadPng(golden), kGoldenPixelTolerance);
    EXPECT_LT(difference.differingShare, kGoldenDifferingShare)
        << name << ": mean difference " << difference.meanDifference
        << " (MECHAKART_UPDATE_GOLDENS=1 writes the goldens anew)";
  }

  // The road's grey beside the player's car, `ahead` units further on.
  void ExpectRoadBesideTheCar(const engine::Image& shot, float ahead) {
    const game::CarMove* car = game::PlayerCarControl::Instance->carMove.Get();
    // In a helper, ASSERT returns from the helper only; the calling test goes on and is marked as
    // failed.
    ASSERT_NE(car, nullptr);
    // The point lies 3 units to the side of the car as well as ahead of it, so the car itself is
    // not what gets sampled.
    const engine::Vector3 beside =
        game::RoadPathManager::Instance->GetPointByLen(car->moveLen + ahead, car->xOffset + 3.0f);
    const engine::Color road = Seen(shot, beside);
    // Red and green must be nearly equal and blue hardly below red, which a green verge would not
    // meet. The bounds on red then rule out black and bright areas.
    EXPECT_NEAR(road.r, road.g, 0.06f);
    EXPECT_GT(road.b, road.r - 0.02f);
    EXPECT_GT(road.r, 0.12f);
    EXPECT_LT(road.r, 0.5f);
  }

  test_support::GameSandbox sandbox;
  std::unique_ptr<engine::FrontEnd> window;
};

TEST_F(WindowRace, AtTheStartLineTheRoadLiesUnderTheCarsAndTheBlurShowsOnlyWhenOn) {
  const engine::Image shot = Shoot("5");
  ExpectRoadBesideTheCar(shot, 6.0f);
  ExpectGolden(shot, "race_start");
  // The player's car, red for the first hero, stands in the lower middle.
  const engine::Color car = Seen(
      shot, game::PlayerCarControl::Instance->GetTransform().Position() + engine::Vector3{0.0f, 0.8f, 0.0f});
  EXPECT_GT(car.r, car.g + 0.2f);

  game::CameraEffect* effect = game::CameraEffect::Instance;
  ASSERT_NE(effect, nullptr);
  // The world is not stepped between the shot and this render, so the blur is the only thing that
  // can change the picture. At least 2% of the pixels must then differ, and after StopEffect fewer
  // than 0.1%, about 921 of 921600.
  effect->StartEffect();
  window->Render();
  const engine::Image blurred = window->ReadPixels();
  EXPECT_GT(engine::Compare(shot, blurred, 12).differingShare, 0.02);
  effect->StopEffect();
  window->Render();
  EXPECT_LT(engine::Compare(shot, window->ReadPixels(), 2).differingShare, 0.001);
}

TEST_F(WindowRace, MidRaceTheFieldDrivesOnTheRoad) {
  const engine::Image shot = Shoot("40");
  // Makes sure the shot is of a running race, not of a start or a screen that holds it.
  ASSERT_TRUE(game::GameData::Instance && !game::GameData::Instance->IsPause());
  ExpectRoadBesideTheCar(shot, 6.0f);
  ExpectGolden(shot, "race_mid");
  EXPECT_GT(window->LastCounts().drawCalls, 50);
}

TEST_F(WindowRace, TheResultScreenShowsItsTextsOverTheLastFrame) {
  const engine::Image shot = Shoot("result");
  ASSERT_EQ(game::GameUIManager::Instance->curBoxType, game::UISceneModuleType::GameEndingScore);
  ExpectGolden(shot, "race_result");
  // Every text the UI model shows is drawn, in its box: light letters among its pixels.
  size_t texts = 0;
  // Counts the labels that ought to be visible: those with text and with a colour that is not
  // fully transparent. The renderer's own record of drawn labels must come to the same number.
  for (const engine::UIDrawItem& item : engine::UISystem::Instance().DrawList()) {
    const auto* label = dynamic_cast<const engine::UILabel*>(item.widget);
    if (label && !label->Text().empty() && item.color.a > 0.0f) ++texts;
  }
  const auto& labels = window->UI().DrawnLabels();
  EXPECT_EQ(labels.size(), texts);
  for (const auto& label : labels) {
    int bright = 0;
    // The label's box has y growing upward, so its top edge gives the first image row. A box from
    // y 100 to 130 covers rows 590 to 619.
    for (int y = kHeight - static_cast<int>(label.windowRect.YMax());
         y < kHeight - static_cast<int>(label.windowRect.y); ++y) {
      for (int x = static_cast<int>(label.windowRect.x); x < static_cast<int>(label.windowRect.XMax()); ++x) {
        // A box may reach past the window's edge, and only the part inside it has pixels to read.
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) continue;
        const engine::Pixel p = shot.At(x, y);
        if (p.r > 200 && p.g > 200 && p.b > 200) ++bright;
      }
    }
    EXPECT_GT(bright, 3) << "\"" << label.text << "\"";
  }
}

TEST_F(WindowRace, OnATimeLimitLevelTheKeptRunDrivesAlongAsASeeThroughGhost) {
  // A won race of level 4 keeps its ghost...
  const app::testing::CliRun kept = app::testing::RunCli(
      {"--save-dir", engine::WritableFolder().string(), "race", "--level", "4", "--seed", "2", "--ghost"});
  ASSERT_THAT(kept.out, HasSubstr("Ghost: kept as the best run of level 4")) << kept.err;
  app::WindowRaceOptions options;
  options.level = 4;
  options.autopilot = true;
  // ...which the next race of it shows, another seed: the ghost drives its own line.
  options.seed = 9;
  // Both shots use the same level, seed and moment, so the ghost is the only intended difference
  // between them. The second shot overwrites the file, which is fine because the first image has
  // already been loaded.
  const auto shoot = [&](bool ghost) {
    options.showGhost = ghost;
    const std::filesystem::path file = sandbox.Folder() / "ghost.png";
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::WriteRaceScreenshot(*window, options, file.string(), "12"), 0);
    ::testing::internal::GetCapturedStdout();
    return engine::Image::LoadPng(file);
  };
  const engine::Image without = shoot(false);
  // Must be asked before the next shot, since it looks at the world the last shot left behind.
  EXPECT_EQ(engine::GameObject::Find("GhostCar"), nullptr);
  const engine::Image with = shoot(true);
  const engine::GameObject* ghost = engine::GameObject::Find("GhostCar");
  ASSERT_NE(ghost, nullptr);
  ASSERT_TRUE(ghost->GetComponent<game::RaceGhostCar>()->Shown());
  const engine::Vector3 body = ghost->GetTransform().Position() + engine::Vector3{0.0f, 0.5f, 0.0f};
  const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(body);
  // A positive z means in front of the camera. The margin of 4 pixels keeps the 5 by 5 box that
  // Seen reads inside the picture.
  ASSERT_TRUE(screen.z > 0.0f && screen.x > 4 && screen.x < kWidth - 4 && screen.y > 4 &&
              screen.y < kHeight - 4)
      << "the ghost is out of view at " << screen.x << ", " << screen.y;
  // Where the ghost is, the picture turns paler: the ghost is drawn see-through over what lies behind it.
  const engine::Color under = Seen(without, body);
  const engine::Color seen = Seen(with, body);
  // The ghost has to lighten green and blue where it stands, while the whole picture may change in
  // fewer than 5% of its pixels, which a different race would exceed.
  EXPECT_GT(seen.g + seen.b, under.g + under.b + 0.1f);
  EXPECT_LT(engine::Compare(with, without, 12).differingShare, 0.05);
}

TEST_F(WindowRace, TheEndlessModeShowsTheGhostOfItsLongestRun) {
  // The endless run is ended by its time limit of 40 seconds, and its ghost is still kept.
  const app::testing::CliRun kept =
      app::testing::RunCli({"--save-dir", engine::WritableFolder().string(), "race", "--endless", "--seed",
                            "3", "--max-seconds", "40", "--ghost"});
  ASSERT_THAT(kept.out, HasSubstr("Ghost: kept as the best run of the endless mode")) << kept.err;
  app::WindowRaceOptions options;
  options.endless = true;
  options.autopilot = true;
  options.seed = 4;
  app::WindowRace race(options);
  race.Start();
  const engine::GameObject* ghost = engine::GameObject::Find("GhostCar");
  ASSERT_NE(ghost, nullptr);
  engine::World& world = engine::World::Instance();
  // Steps 300 frames without drawing any. BeforeStep comes ahead of every StepFrame, as in the key
  // test.
  for (int frame = 0; frame < 30 * 10; ++frame) {
    race.BeforeStep();
    world.StepFrame();
  }
  EXPECT_TRUE(ghost->GetComponent<game::RaceGhostCar>()->Shown());
  EXPECT_EQ(game::CarManager::Instance->gameLevelModel, game::GameLevelModel::WuJing);
}

TEST_F(WindowRace, TheMenuSceneIsShotAsTheGameOpensItAndOtherMomentsAreRefused) {
  const engine::Image shot = Shoot("menu");
  EXPECT_EQ(shot.Width(), kWidth);
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), game::kUISceneName);
  // A word, a negative number, an empty text, and "nan", which number parsers accept although it
  // is no moment in time.
  for (const char* at : {"soon", "-1", "nan", ""}) {
    try {
      app::WriteRaceScreenshot(*window, {}, (sandbox.Folder() / "no.png").string(), at);
      // Reached only if nothing was thrown, so a moment that is wrongly accepted fails the test.
      ADD_FAILURE() << "\"" << at << "\" was taken";
    } catch (const engine::EngineError& error) {
      EXPECT_THAT(error.what(), HasSubstr("is none of a number of seconds")) << at;
    }
  }
  // The refusal has to come before any picture is written.
  EXPECT_FALSE(std::filesystem::exists(sandbox.Folder() / "no.png"));
}

TEST_F(WindowRace, TheMenuScreensShowTheShownHerosRobotOnTheirStages) {
  struct Case {
    const char* at;
    const char* golden;
    // Measured from the canvas centre with y upward, so the pixel is (640 + x, 360 - y). For the
    // first case, -316 and 17 give column 324 and row 343, and the mean is taken over 7 by 7
    // pixels around it.
    float x, y;  // the robot's chest on the canvas
  };
  const Case cases[] = {
      {"menu", "menu_main", -316.0f, 17.0f},
      {"menu:LevelInfo", "menu_level_info", 223.0f, 60.0f},
      {"menu:CharacterDetail", "menu_garage", 223.0f, 60.0f},
  };
  // A player past the tutorial, whose first menu shows no step over the heroes.
  game::FinishTutorial();
  // Saved as well as set, so that a shot which reads the profile from the save folder also finds
  // the tutorial finished.
  game::PlayerData::Instance().SaveData();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    const engine::Image shot = Shoot(c.at);
    ExpectGolden(shot, c.golden);
    // Blaze's red armour.
    const engine::Color chest =
        shot.Mean(static_cast<int>(640.0f + c.x) - 3, static_cast<int>(360.0f - c.y) - 3, 7, 7);
    EXPECT_GT(chest.r, chest.g + 0.3f);
    EXPECT_GT(chest.r, chest.b + 0.3f);
  }
  try {
    app::WriteRaceScreenshot(*window, {}, (sandbox.Folder() / "no.png").string(), "menu:Nowhere");
    ADD_FAILURE() << "menu:Nowhere was taken";
  } catch (const engine::EngineError& error) {
    EXPECT_THAT(error.what(), HasSubstr("names no menu screen"));
  }
}

// Puts a key event into SDL's queue, where it waits until HandleEvents runs. A key counts as held
// until its release is pushed too, so each press in the test has a matching release.
void PushKey(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  engine::sdl::SDL_PushEvent(&event);
}

TEST_F(WindowRace, ArrowKeysChangeTheCarsLaneAndEscapeReachesTheBackKey) {
  app::WindowRace race({});
  race.BindKeys(window->Keys());
  race.Start();
  engine::World& world = engine::World::Instance();
  // One frame in the order that matters: events are read first, so a key pushed just before takes
  // effect in this frame's step and not in the next.
  const auto frame = [&] {
    window->HandleEvents();
    race.BeforeStep();
    world.StepFrame();
  };
  // Waits at most 600 frames for the race to leave its opening pause; steering is only tested on a
  // moving race.
  ASSERT_TRUE(world.StepUntil([] { return !game::GameData::Instance->IsPause(); }, 30 * 20));
  for (int i = 0; i < 30; ++i) frame();
  game::CarMove* car = game::PlayerCarControl::Instance->carMove.Get();
  const float before = car->xOffset;
  // The key is held for 30 frames, and 30 more follow the release so that the car has settled
  // before its offset is read.
  PushKey(SDLK_LEFT, true);
  for (int i = 0; i < 30; ++i) frame();
  PushKey(SDLK_LEFT, false);
  for (int i = 0; i < 30; ++i) frame();
  const float afterLeft = car->xOffset;
  EXPECT_GT(afterLeft, before + 1.0f) << "left is the positive side";
  PushKey(SDLK_RIGHT, true);
  for (int i = 0; i < 30; ++i) frame();
  PushKey(SDLK_RIGHT, false);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_LT(car->xOffset, afterLeft - 1.0f);

  // The capture has to exist before the key is pushed, or a line logged in that frame would be
  // missed.
  engine::LogCapture log;
  PushKey(SDLK_ESCAPE, true);
  frame();
  PushKey(SDLK_ESCAPE, false);
  frame();
  // The HUD's back opens the pause screen (its template named in the log while the race has none).
  EXPECT_TRUE(game::GameUIManager::Instance->curBoxType == game::UISceneModuleType::GamePause ||
              log.Contains("GamePause"));
}

TEST(PlayOptions, RefuseWhatCannotBePlayedWithAPlainMessage) {
  test_support::GameSandbox sandbox;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // Each case pairs the arguments with a part of the message they must cause: a malformed size,
  // one of --screenshot and --at without the other, or --headless together with an option for the
  // window.
  const Case cases[] = {
      {{"--size", "10x10"}, "WxH"},
      {{"--size", "wide"}, "WxH"},
      {{"--at", "3"}, "--screenshot"},
      {{"--screenshot", "x.png"}, "--at"},
      {{"--headless", "--autopilot"}, "excludes"},
      {{"--headless", "--size", "640x480"}, "excludes"},
  };
  for (const Case& c : cases) {
    const app::testing::CliRun run = app::testing::RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_THAT(run.err, HasSubstr(c.says)) << c.args[0];
  }
}

TEST(PlayOptions, WithoutADisplayAScreenshotIsRefusedAndPlayingGoesHeadless) {
  test_support::GameSandbox sandbox;
  // Both are cleared because SDL can open a window through X11 or through Wayland.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  const app::testing::CliRun shot = app::testing::RunCli({"--screenshot", "x.png", "--at", "1"});
  EXPECT_EQ(shot.status, 1);
  EXPECT_THAT(shot.err, HasSubstr("needs a display"));
  // Playing needs no window, so the same lack of a display only gets a notice here and the race
  // still runs to its outcome. A screenshot cannot be made without one and fails.
  const app::testing::CliRun play = app::testing::RunCli({"--save-dir", sandbox.SaveFolder().string()});
  EXPECT_EQ(play.status, 0) << play.err;
  EXPECT_THAT(play.out, HasSubstr("No display here"));
  EXPECT_THAT(play.out, HasSubstr("Outcome: "));
}

TEST(WindowScript, AScriptPlaysVisiblyInTheWindowAndEndsAsHeadless) {
  MK_REQUIRE_DISPLAY();
  test_support::GameSandbox sandbox;
  const std::filesystem::path script = sandbox.Folder() / "visible.script";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the command reads it.
  std::ofstream(script) << "tutorial done\npress MainInterface/Buttons/LevelGameButton\n";
  // Drops the profile held in memory, so that the run starts from its own save folder.
  game::PlayerData::ResetInstanceForTesting();
  const app::testing::CliRun run =
      app::testing::RunCli({"--data-dir", MECHAKART_SOURCE_ASSETS, "--save-dir",
                            sandbox.SaveFolder().string(), "script", "--window", script.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Script done: LevelInfo on top"));
}

}  // namespace
