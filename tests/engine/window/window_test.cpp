// The window's pieces: the generated atlas, images and their comparison, the
// key bindings, and, on a display (Xvfb when none is named), the drawn scene
// and canvas, the radial blur and real SDL events reaching the engine.

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_model_view.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "engine/window/front_end.h"
#include "engine/window/image.h"
#include "engine/window/key_bindings.h"
#include "engine/window/scene_renderer.h"
#include "engine/window/sdl_library.h"
#include "engine/window/sprite_atlas.h"
#include "engine/window/ui_renderer.h"
#include "tests/support/engine_sandbox.h"
#include "tests/support/xvfb_display.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector3;

TEST(SpriteAtlas, IsTheSamePixelsEveryTimeWithEverySpriteInsideAndApart) {
  const engine::SpriteAtlas a = engine::SpriteAtlas::Generate();
  const engine::SpriteAtlas b = engine::SpriteAtlas::Generate();
  // Both atlases are generated from scratch, so equality here means that generating depends on
  // nothing that changes between calls.
  EXPECT_TRUE(a.Pixels().Pixels() == b.Pixels().Pixels());
  const std::vector<std::string> names = a.Names();
  for (const char* needed : {"white", "frame", "panel", "button", "circle", "coin", "star", "arrow_left",
                             "arrow_right", "pause", "bolt", "shield", "bomb"}) {
    EXPECT_TRUE(a.Has(needed)) << needed;
  }
  // Every pixel taken by a sprite so far. Inserting one a second time fails, which is how an
  // overlap shows and where it is.
  std::set<std::pair<int, int>> used;
  for (const std::string& name : names) {
    const engine::AtlasSprite& sprite = a.Find(name);
    EXPECT_GE(sprite.x, 0) << name;
    // The sum is one past the last column, so a sprite may end exactly at kSize.
    EXPECT_LE(sprite.x + sprite.width, engine::SpriteAtlas::kSize) << name;
    EXPECT_LE(sprite.y + sprite.height, engine::SpriteAtlas::kSize) << name;
    // Borders on opposite sides must fit next to each other: a sprite 16 pixels on its shorter
    // side may have a border of 8 at most.
    EXPECT_LE(sprite.border * 2, std::min(sprite.width, sprite.height)) << name;
    for (int y = sprite.y; y < sprite.y + sprite.height; ++y) {
      for (int x = sprite.x; x < sprite.x + sprite.width; ++x) {
        EXPECT_TRUE(used.insert({x, y}).second) << name << " overlaps another sprite at " << x << "," << y;
      }
    }
  }
  // An unknown name is answered with the frame sprite instead of an error.
  EXPECT_EQ(a.Find("no such sprite").name, "frame");
  // Shapes are drawn: the white block is opaque, a disc's corner is clear.
  const engine::AtlasSprite& white = a.Find("white");
  EXPECT_EQ(a.Pixels().At(white.x + 2, white.y + 2).a, 255);
  // The masks are even and translucent all over, with no rim.
  for (const char* mask : {"mask_black", "mask_picture"}) {
    const engine::AtlasSprite& sprite = a.Find(mask);
    // Find falls back to the frame for a missing name, so without this check the lines below could
    // measure the wrong sprite.
    ASSERT_EQ(sprite.name, mask);
    EXPECT_EQ(sprite.border, 0) << mask;
    const engine::Pixel middle = a.Pixels().At(sprite.x + sprite.width / 2, sprite.y + sprite.height / 2);
    EXPECT_GT(middle.a, 100) << mask;
    EXPECT_LT(middle.a, 230) << mask;
    // The corner pixel equals the middle one in all channels, which a rim or a rounded corner
    // would break.
    EXPECT_TRUE(a.Pixels().At(sprite.x, sprite.y) == middle) << mask;
  }
  const engine::AtlasSprite& circle = a.Find("circle");
  EXPECT_EQ(a.Pixels().At(circle.x, circle.y).a, 0);
  EXPECT_EQ(a.Pixels().At(circle.x + circle.width / 2, circle.y + circle.height / 2).a, 255);
  // Every picture, convex or not, covers a fair part of its box and leaves the rest clear.
  for (const char* picture :
       {"star", "arrow_left", "arrow_right", "pause", "bolt", "shield", "bomb", "ring", "coin", "cross"}) {
    const engine::AtlasSprite& sprite = a.Find(picture);
    int covered = 0;
    for (int y = sprite.y; y < sprite.y + sprite.height; ++y) {
      // Alpha above 128 counts as covered, so the faint outer half of a smoothed edge is left out.
      for (int x = sprite.x; x < sprite.x + sprite.width; ++x) covered += a.Pixels().At(x, y).a > 128 ? 1 : 0;
    }
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // any partly covered box.
    const double share = static_cast<double>(covered) / (sprite.width * sprite.height);
    EXPECT_GT(share, 0.1) << picture;
    // A disc touching all four sides of its box covers about 0.785 of it, so even the round
    // pictures stay under 0.8, while a filled box would not.
    EXPECT_LT(share, 0.8) << picture;
  }
}

TEST(Image, KeepsItsPixelsThroughAPngAndComparesWithATolerance) {
  test_support::EngineSandbox sandbox;
  Image image(8, 4, {10, 20, 30, 255});
  // The odd pixel sits in the last column and row, so a flipped or shifted picture would not read
  // back equal.
  image.Set(7, 3, {200, 100, 0, 255});
  const auto file = sandbox.Folder() / "shot.png";
  image.SavePng(file);
  const Image read = Image::LoadPng(file);
  EXPECT_TRUE(read.Pixels() == image.Pixels());

  Image near = image;
  // Red differs by 4 in one pixel of 32: within the tolerance of 8, beyond the tolerance of 2.
  near.Set(0, 0, {14, 20, 30, 255});
  EXPECT_EQ(engine::Compare(image, near, 8).differingShare, 0.0);
  EXPECT_GT(engine::Compare(image, near, 2).differingShare, 0.0);
  // Pictures of different sizes have no share of differing pixels, so comparing them is an error
  // and not a large difference.
  EXPECT_THROW(engine::Compare(image, Image(4, 4), 8), engine::EngineError);
  EXPECT_THROW(Image::LoadPng(sandbox.Folder() / "none.png"), engine::ImageError);
  // The arguments are the new size, not a divisor: 8 pixels divided by 2 would give 4.
  EXPECT_EQ(image.Reduced(2, 1).Width(), 2);
}

TEST(KeyBindings, FeedTheEngineKeysAndHoldButtonsByPathOncePerPress) {
  test_support::EngineSandbox sandbox;
  engine::UISystem::Instance().SetScreenSize({1280, 720});
  GameObject* root = GameObject::Create("UIRoot");
  root->AddComponent<engine::UICamera>();
  GameObject* button = GameObject::Create("Steer", root);
  button->AddComponent<engine::UISprite>()->SetSize(100, 100);
  button->AddComponent<engine::UIBoxCollider>();
  int presses = 0;
  int releases = 0;
  // One callback serves both ends of a press, with true for down and false for up, and counts them
  // apart.
  button->AddComponent<engine::UIButton>()->onPress.push_back(
      [&](bool down) { (down ? presses : releases)++; });
  engine::World::Instance().StepFrame();

  engine::KeyBindings keys;
  // The button is named by its path from the root object, so the names given to Create above must
  // match it.
  keys.BindHold("Left", "UIRoot/Steer");
  std::vector<bool> actions;
  // The same key carries a hold and an action. Both have to hear of each press, and neither may
  // take it from the other.
  keys.BindAction("Left", [&](bool down) { actions.push_back(down); });
  keys.KeyDown("Left");
  keys.KeyDown("Left");  // a repeat
  engine::World::Instance().StepFrame();
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::LeftArrow));
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(keys.IsHeld("Left"));
  // No KeyUp is sent: ReleaseAll alone must lift the engine key, let go of the held button and
  // report false to the action.
  keys.ReleaseAll();
  engine::World::Instance().StepFrame();
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::LeftArrow));
  EXPECT_EQ(releases, 1);
  // Exactly one true and one false: the repeated KeyDown must not reach the action as a second
  // press.
  EXPECT_EQ(actions, (std::vector<bool>{true, false}));
  // Keys nobody bound do nothing.
  keys.KeyDown("F7");
  keys.KeyUp("F7");
}

// A small scene: a grey road ribbon along +z, a red box on it and a camera
// behind and above, and a canvas with a label and a sprite.
class WindowScene : public ::testing::Test {
 protected:
  // A quarter of the 1280 x 720 canvas in each direction, so one canvas unit is 0.25 of a window
  // pixel in the tests that do not resize.
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;

  void SetUp() override {
    // Stands first because the front end opened on the next line needs a display.
    MK_REQUIRE_DISPLAY();
    window = std::make_unique<engine::FrontEnd>(engine::WindowOptions{kWidth, kHeight, false, "test"});
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag(std::string(engine::Camera::kMainCameraTag));
    camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->GetTransform().SetPosition({0, 6, -14});
    // The view drops 6 units over 20, about 17 degrees, which leaves the road and the box in the
    // picture and sky along its top.
    cameraObject->GetTransform().LookAt(Vector3{0, 0, 6});
    road = engine::Material::Create("Road");
    road->SetMainColor(Color(0.3f, 0.3f, 0.34f));
    // The ribbon is 12 wide around x = 0, so the road reaches from x = -6 to 6. The tests pick
    // their road and ground points by this.
    GameObject::Create("Road")->AddComponent<engine::MeshRenderer>(
        engine::Mesh::Ribbon({{0, 0, -20}, {0, 0, 0}, {0, 0, 20}, {0, 0, 60}}, 12.0f), road);
    auto red = engine::Material::Create("Red");
    red->SetMainColor(Color(0.9f, 0.1f, 0.1f));
    GameObject* box = GameObject::Create("Box");
    box->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({2, 1, 4}), red);
    // The box is 1 high, so lifting it by half puts its bottom on the road and its top at y = 1.
    box->GetTransform().SetPosition({0, 0.5f, 0});

    GameObject* ui = GameObject::Create("UIRoot");
    ui->AddComponent<engine::UICamera>();
    GameObject* panel = GameObject::Create("Panel", ui);
    panel->AddComponent<engine::UIPanel>();
    label = GameObject::Create("Speed", panel)->AddComponent<engine::UILabel>();
    label->SetText("188 km/h");
    label->SetFontSize(40);
    label->SetSize(300, 50);
    // Canvas positions count from the centre with y upwards: (-400, 280) is 240 from the left and
    // 640 from the bottom of 1280 x 720.
    label->GetTransform().SetLocalPosition({-400, 280, 0});
    GameObject* sprite = GameObject::Create("Badge", panel);
    sprite->GetTransform().SetLocalPosition({500, -250, 0});
    auto* badge = sprite->AddComponent<engine::UISprite>();
    badge->SetSpriteName("white");
    badge->SetSize(100, 100);
    badge->SetColor(Color(0.1f, 0.2f, 0.9f));
    // One frame runs with the whole scene in place before a test draws it.
    engine::World::Instance().StepFrame();
  }

  // Members are destroyed in reverse order, so the sandbox, declared last, would go before the
  // window. Resetting here closes the window while the sandbox still stands.
  void TearDown() override { window.reset(); }

  // Renders a new frame each time and reads it back, so changes to the scene made since the last
  // call show in the picture.
  Image Draw() {
    window->Render();
    return window->ReadPixels();
  }

  // The window pixel of a point of the scene (rows from the top).
  std::pair<int, int> PixelOf(Vector3 world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // Screen points count y from the bottom and image rows from the top: y = 0 becomes row 179,
    // the last of 180.
    return {static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y)};
  }

  std::unique_ptr<engine::FrontEnd> window;
  // The camera and the label belong to their game objects; the fixture only points at them.
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Material> road;
  engine::UILabel* label = nullptr;
  test_support::EngineSandbox sandbox;
};

TEST_F(WindowScene, DrawsTheRoadTheBoxAndTheCanvasWhereTheyAre) {
  const Image shot = Draw();
  // On the road, 4 of its 6 units to the right, and clear of the box, which ends at x = 1.
  const auto [rx, ry] = PixelOf({4.0f, 0.0f, 2.0f});
  const Color roadSeen = shot.Mean(rx - 1, ry - 1, 3, 3);
  // The bounds are loose so that shading may change the brightness, but the hue must stay grey
  // with a touch of blue, like the material's 0.30, 0.30, 0.34.
  EXPECT_NEAR(roadSeen.r, roadSeen.g, 0.05f);
  EXPECT_GT(roadSeen.b, roadSeen.r - 0.01f);
  EXPECT_GT(roadSeen.r, 0.1f);
  EXPECT_LT(roadSeen.r, 0.5f);
  // The middle of the box's top face.
  const auto [bx, by] = PixelOf({0.0f, 1.0f, 0.0f});
  const Color boxSeen = shot.Mean(bx - 1, by - 1, 3, 3);
  EXPECT_GT(boxSeen.r, 0.4f);
  EXPECT_LT(boxSeen.g, 0.2f);
  // The sky above the horizon is the camera's background, lightened.
  const Color sky = shot.Mean(0, 0, kWidth, 4);
  EXPECT_GT(sky.b, sky.r);

  // The label is drawn around its box's centre, in white on the scene.
  ASSERT_EQ(window->UI().DrawnLabels().size(), 1u);
  const engine::Rect2D text = window->UI().DrawnLabels()[0].windowRect;
  const float scale = window->UIScale();
  // With the scale at 0.25 the centre is expected near x = 60 and y = 160, the latter counted from
  // the window's bottom.
  EXPECT_NEAR(text.Center().x, (640.0f - 400.0f) * scale, 2.0f);
  EXPECT_NEAR(text.Center().y, (360.0f + 280.0f) * scale, 2.0f);
  int bright = 0;
  // The rectangle has y upwards and the image has rows downwards, so its upper edge YMax gives the
  // first row and its lower edge y the end.
  for (int y = kHeight - static_cast<int>(text.YMax()); y < kHeight - static_cast<int>(text.y); ++y) {
    for (int x = static_cast<int>(text.x); x < static_cast<int>(text.XMax()); ++x) {
      const engine::Pixel p = shot.At(x, y);
      // Only near-white pixels count, which neither the grey road nor the red box nor the blue
      // badge can supply.
      if (p.r > 220 && p.g > 220 && p.b > 220) ++bright;
    }
  }
  EXPECT_GT(bright, 10);
  // The sprite from the atlas in its tint.
  const Color badge = shot.Mean(static_cast<int>((640 + 500) * scale) - 2,
                                kHeight - static_cast<int>((360 - 250) * scale) - 2, 4, 4);
  EXPECT_GT(badge.b, 0.8f);
  EXPECT_LT(badge.r, 0.2f);
  EXPECT_GT(window->LastCounts().drawCalls, 3);
  // A plain box already takes 12 triangles, so the count must include more than the box.
  EXPECT_GT(window->LastCounts().triangles, 12);
}

TEST_F(WindowScene, ABackdropLiesBehindEverythingElseButBeforeTheSky) {
  // A green ground that is even a little above the road: a backdrop, so the
  // road and the box still cover it, and the sky does not.
  auto grass = engine::Material::Create("Ground");
  grass->SetMainColor(Color(0.1f, 0.8f, 0.1f));
  // The float on the material is what marks the ground as a backdrop; the mesh and its object are
  // ordinary.
  grass->SetFloat("_Backdrop", 1.0f);
  GameObject* ground = GameObject::Create("Ground");
  ground->AddComponent<engine::MeshRenderer>(engine::Mesh::Quad({400, 400, 0}), grass);
  // The quad is made upright in x and y, and the turn of 90 degrees around x lays it flat. At y =
  // 0.2 it lies above the road, so by depth alone it would hide it.
  ground->GetTransform().SetPositionAndRotation({0, 0.2f, 0}, engine::Quaternion::Euler(90, 0, 0));
  const Image shot = Draw();
  const auto [rx, ry] = PixelOf({4.0f, 0.0f, 2.0f});
  const Color roadSeen = shot.Mean(rx - 1, ry - 1, 3, 3);
  EXPECT_NEAR(roadSeen.r, roadSeen.g, 0.05f) << "the road, not the ground";
  const auto [bx, by] = PixelOf({0.0f, 1.0f, 0.0f});
  EXPECT_GT(shot.Mean(bx - 1, by - 1, 3, 3).r, 0.4f) << "the box";
  // At x = 30 the point is far outside the road's edge at 6, so only the ground or the sky can
  // show there.
  const auto [gx, gy] = PixelOf({30.0f, 0.2f, 40.0f});
  const Color grassSeen = shot.Mean(gx - 1, gy - 1, 3, 3);
  EXPECT_GT(grassSeen.g, grassSeen.r + 0.2f) << "the ground beside the road";
  // Without the mark the same ground covers the road.
  grass->SetFloat("_Backdrop", 0.0f);
  const Image covered = Draw();
  // The camera has not moved, so the pixel found for the first picture still looks at the same
  // point of the road.
  const Color coveredRoad = covered.Mean(rx - 1, ry - 1, 3, 3);
  EXPECT_GT(coveredRoad.g, coveredRoad.r + 0.2f);
}

TEST_F(WindowScene, AModelViewDrawsItsModelsInItsBoxInTheCanvasOrder) {
  // A stage at (-300, 0) of the canvas, 300 x 200, with a green cube on it
  // that reaches out of the box; a camera that sees the cube's layer alone.
  constexpr int kModelLayer = 15;
  GameObject* ui = GameObject::Find("UIRoot");
  GameObject* stagePanel = GameObject::Create("Stage", ui);
  stagePanel->AddComponent<engine::UIPanel>()->SetDepth(10);
  GameObject* stage = GameObject::Create("View", stagePanel);
  // The view is 300 wide around x = -300, so its box runs from -450 to -150 on the canvas.
  stage->GetTransform().SetLocalPosition({-300, 0, 0});
  auto* view = stage->AddComponent<engine::UIModelView>();
  view->SetSize(300, 200);
  GameObject* eye = GameObject::Create("ModelCamera", stage);
  auto* modelCamera = eye->AddComponent<engine::Camera>();
  // The mask has one bit for each layer; only the model layer's bit is set, which keeps the road
  // and the box off the stage.
  modelCamera->SetCullingMask(1 << kModelLayer);
  view->SetCamera(modelCamera);
  auto green = engine::Material::Create("Green");
  green->SetMainColor(Color(0.1f, 0.9f, 0.1f));
  GameObject* cube = GameObject::Create("Cube", stage);
  cube->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({1, 1, 1}), green);
  // The local 100 adds to the stage's -300, which puts the cube's middle at -200.
  cube->GetTransform().SetLocalPosition({100, 0, 0});
  // Models on the stage are measured in canvas units. The unit cube becomes 200 wide and spans
  // -300 to -100, 50 units past the box's right edge.
  cube->GetTransform().SetLocalScale({200, 200, 200});
  cube->SetLayer(kModelLayer);
  // The main camera leaves the model layer out, or it could draw the cube into the scene as well
  // and spoil the check for the cut.
  camera->SetCullingMask(engine::LayerMask::All() & ~(1 << kModelLayer));
  engine::World::Instance().StepFrame();
  const float scale = window->UIScale();
  // From canvas units around the centre to an image pixel: (-200, 0) gives column 440 * 0.25 = 110
  // and row 179 - 90 = 89.
  const auto pixel = [&](float x, float y) {
    return std::pair{static_cast<int>((640.0f + x) * scale),
                     kHeight - 1 - static_cast<int>((360.0f + y) * scale)};
  };
  const Image shot = Draw();
  // The cube's middle, in canvas units: (-200, 0).
  const auto [cx, cy] = pixel(-200.0f, 0.0f);
  const Color seen = shot.Mean(cx - 2, cy - 2, 5, 5);
  EXPECT_GT(seen.g, seen.r + 0.3f);
  // The box's right edge is at -150: the cube's part beyond it (to -100) is cut.
  const auto [ox, oy] = pixel(-120.0f, 0.0f);
  const Color beyond = shot.Mean(ox - 1, oy - 1, 3, 3);
  EXPECT_LT(beyond.g, beyond.r + 0.2f);
  // The test asks for neither an orthographic camera nor a pixel height; both follow from the
  // camera's use in the view. The box's 200 units make 50 pixels here.
  EXPECT_TRUE(modelCamera->Orthographic());
  EXPECT_EQ(modelCamera->PixelHeight(), static_cast<int>(std::lround(200.0f * scale)));

  // A panel above covers the stage as it covers sprites.
  GameObject* dialog = GameObject::Create("Dialog", ui);
  // Depth 20 against the stage's 10 puts this panel on top.
  dialog->AddComponent<engine::UIPanel>()->SetDepth(20);
  auto* cover = GameObject::Create("Cover", dialog)->AddComponent<engine::UISprite>();
  cover->SetSpriteName("white");
  // The cover spans -300 to -100 around the same middle as the cube, so the pixels measured before
  // now lie under it.
  cover->SetSize(200, 200);
  cover->GetTransform().SetLocalPosition({-200, 0, 0});
  cover->SetColor(Color(0.9f, 0.1f, 0.9f));
  engine::World::Instance().StepFrame();
  const Color covered = Draw().Mean(cx - 2, cy - 2, 5, 5);
  EXPECT_GT(covered.r, 0.8f);
  EXPECT_LT(covered.g, 0.2f);

  // Without a camera the box draws nothing.
  GameObject::Destroy(dialog);
  // The view is not told that its camera goes away. It has to draw nothing from then on, and the
  // cube must vanish though it still exists.
  GameObject::Destroy(eye);
  engine::World::Instance().StepFrame();
  const Color empty = Draw().Mean(cx - 2, cy - 2, 5, 5);
  EXPECT_LT(empty.g, empty.r + 0.2f);
}

TEST_F(WindowScene, TheRadialBlurShowsOnlyWhileSwitchedOnWithItsParameters) {
  const Image plain = Draw();
  EXPECT_FALSE(window->Scene().BlurApplied());
  // Adding an effect returns it for setting its parameters but leaves it switched off.
  engine::ImageEffect& blur = camera->AddImageEffect("RadialBlur");
  blur.SetParameter("_SampleDist", 0.17f);
  blur.SetParameter("_SampleStrength", 1.3f);
  blur.SetParameter("_CenterX", 0.5f);
  blur.SetParameter("_CenterY", 0.5f);
  const Image added = Draw();
  // The picture has 57600 pixels, so a share under 0.001 lets at most 57 of them differ by more
  // than the tolerance.
  EXPECT_LT(engine::Compare(plain, added, 2).differingShare, 0.001) << "added but not switched on";
  camera->SetImageEffectEnabled("RadialBlur", true);
  const Image blurred = Draw();
  EXPECT_TRUE(window->Scene().BlurApplied());
  // The blur has to change more than 576 pixels, with a wider tolerance so that slight differences
  // do not count.
  EXPECT_GT(engine::Compare(plain, blurred, 8).differingShare, 0.01);
  blur.SetParameter("_SampleStrength", 0.0f);
  // BlurApplied tells of the last drawing, so the new strength shows only after another Draw.
  Draw();
  EXPECT_FALSE(window->Scene().BlurApplied()) << "a strength of 0 blurs nothing";
  camera->SetImageEffectEnabled("RadialBlur", false);
  // Switching off must bring back the first picture, so no trace of the blurred frames may remain.
  EXPECT_LT(engine::Compare(plain, Draw(), 2).differingShare, 0.001);
}

TEST_F(WindowScene, RealSdlEventsReachTheKeysAndThePressRouting) {
  // No position is set, so the button stays at the panel's centre, which is the middle of the
  // canvas and of the window.
  GameObject* button = GameObject::Create("Button", GameObject::Find("UIRoot/Panel"));
  button->AddComponent<engine::UISprite>()->SetSize(200, 200);
  button->AddComponent<engine::UIBoxCollider>();
  int clicks = 0;
  button->AddComponent<engine::UIButton>()->onClick.push_back([&] { ++clicks; });
  engine::World::Instance().StepFrame();

  // The braces set all fields to zero, so the event is not marked as a key repeat.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_LEFT;
  engine::sdl::SDL_PushEvent(&key);
  // HandleEvents takes the event from SDL's queue, and the frame after it lets the engine see the
  // change. The order is the same for each event below.
  window->HandleEvents();
  engine::World::Instance().StepFrame();
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::LeftArrow));
  // SDL_PushEvent copies the event into the queue, so the same variable can be changed and pushed
  // again.
  key.type = SDL_KEYUP;
  engine::sdl::SDL_PushEvent(&key);
  window->HandleEvents();
  engine::World::Instance().StepFrame();
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::LeftArrow));

  // A click at the window's centre, where the button sits on the canvas.
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event mouse{};
    mouse.type = type;
    mouse.button.button = SDL_BUTTON_LEFT;
    // Mouse positions are in window pixels with y from the top; here (160, 90).
    mouse.button.x = kWidth / 2;
    mouse.button.y = kHeight / 2;
    engine::sdl::SDL_PushEvent(&mouse);
    window->HandleEvents();
    engine::World::Instance().StepFrame();
  }
  engine::World::Instance().StepFrame();
  EXPECT_EQ(clicks, 1);

  // A finger on a touch screen at the same place.
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    SDL_Event touch{};
    touch.type = type;
    // The same finger id comes with down and up, which makes them one touch.
    touch.tfinger.fingerId = 3;
    // Touch positions are shares of the window from 0 to 1, unlike the mouse's pixels, so 0.5 is
    // the centre.
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.5f;
    engine::sdl::SDL_PushEvent(&touch);
    window->HandleEvents();
    engine::World::Instance().StepFrame();
  }
  engine::World::Instance().StepFrame();
  // The count goes on from the mouse's click, so the touch must add exactly one.
  EXPECT_EQ(clicks, 2);

  // A controller's pad and stick steer like the arrows.
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  engine::sdl::SDL_PushEvent(&pad);
  window->HandleEvents();
  engine::World::Instance().StepFrame();
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::RightArrow));
  pad.type = SDL_CONTROLLERBUTTONUP;
  // The pad's release and the stick's move wait in the queue together, so one HandleEvents must
  // deal with both.
  engine::sdl::SDL_PushEvent(&pad);
  SDL_Event stick{};
  stick.type = SDL_CONTROLLERAXISMOTION;
  stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The axis runs from -32768 to 32767, so this is about nine tenths of the way to the left.
  stick.caxis.value = -30000;
  engine::sdl::SDL_PushEvent(&stick);
  window->HandleEvents();
  engine::World::Instance().StepFrame();
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::RightArrow));
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::LeftArrow));
}

TEST_F(WindowScene, AResizedWindowKeepsTheCanvasHeightAndItsCentre) {
  window->Resize(640, 360);
  // The scale follows the height: 360 / 720 is 0.5.
  EXPECT_FLOAT_EQ(window->UIScale(), 0.5f);
  EXPECT_FLOAT_EQ(engine::UISystem::Instance().ScreenSize().y, 720.0f);
  window->Resize(kWidth * 2, kHeight);
  // The height is back at 180 and the scale at 0.25, so a width of 640 pixels shows 2560 units of
  // canvas.
  EXPECT_FLOAT_EQ(engine::UISystem::Instance().ScreenSize().x, 2560.0f);
  // The list of labels comes from the drawing, so the resized window has to be drawn before it is
  // read.
  Draw();
  const engine::Rect2D text = window->UI().DrawnLabels().at(0).windowRect;
  // The centre is now at 1280 units, and the label stays 400 to its left: 880 * 0.25 = 220 pixels.
  EXPECT_NEAR(text.Center().x, (1280.0f - 400.0f) * window->UIScale(), 2.0f);
}

}  // namespace
