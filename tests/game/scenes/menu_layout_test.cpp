// The menu's screens as laid out: at 1280 x 720 and at 1920 x 1080, every
// button a screen shows lies on the screen, clear of the ad banner at the
// bottom edge, and a finger on its centre reaches that button, not one drawn
// over it.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/host/ad_screen.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_press.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"
#include "game/frontend/ui_scene_module_table.h"
#include "tests/game/scenes/menu_fixture.h"

namespace game::testing {
namespace {

std::string PathOf(const engine::GameObject& node) {
  std::string path = node.Name();
  for (const engine::Transform* up = node.GetTransform().Parent(); up; up = up->Parent()) {
    path = up->GetGameObject().Name() + "/" + path;
  }
  return path;
}

// The buttons of the panel that take presses now.
std::vector<std::string> LiveButtons(engine::GameObject& panel) {
  std::vector<std::string> paths;
  for (engine::UIButton* button : panel.GetComponentsInChildren<engine::UIButton>()) {
    const auto* collider = button->GetGameObject()->GetComponent<engine::UIBoxCollider>();
    if (button->ReactsToPress() && collider && collider->Enabled())
      paths.push_back(PathOf(*button->GetGameObject()));
  }
  return paths;
}

// The banner's strip on the canvas.
engine::Rect2D BannerRect() {
  engine::GameObject* banner = engine::GameObject::Find(std::string(engine::AdScreen::kBannerObjectName));
  if (!banner) return {};
  engine::GameObject* backdrop = banner->FindChild("Backdrop");
  return backdrop ? backdrop->GetComponent<engine::UISprite>()->WorldRect() : engine::Rect2D{};
}

bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
  return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

TEST_F(MenuTest, EveryShownButtonIsOnScreenClearOfTheBannerAndReachable) {
  StartMenu();
  const engine::Rect2D banner = BannerRect();
  ASSERT_GT(banner.width, 0.0f) << "the menu shows its ad banner";
  const M screens[] = {M::MainInterface,  M::LevelInfo, M::CharacterDetail, M::Strength,
                       M::ValkorZhaohuan, M::LockTip,   M::Setting,         M::GiftPackage};
  for (const engine::Vector2 size : {engine::Vector2{1280.0f, 720.0f}, engine::Vector2{1920.0f, 1080.0f}}) {
    engine::UISystem::Instance().SetScreenSize(size);
    for (const M module : screens) {
      SCOPED_TRACE(fmt::format("{} at {}x{}", game::UISceneModuleTypeName(module), size.x, size.y));
      Open(module);
      const std::vector<std::string> buttons = LiveButtons(*menu->NodeOf(module));
      EXPECT_FALSE(buttons.empty());
      for (const std::string& path : buttons) {
        engine::Vector2 point;
        ASSERT_TRUE(engine::UIPress::ScreenPointOf(path, point)) << path;
        EXPECT_TRUE(point.x > 0.0f && point.x < size.x && point.y > 0.0f && point.y < size.y)
            << path << " at " << point.x << "," << point.y;
        const auto* face = engine::GameObject::Find(path)->GetComponent<engine::UISprite>();
        ASSERT_NE(face, nullptr) << path;
        EXPECT_FALSE(Overlap(face->WorldRect(), banner)) << path << " lies partly under the ad banner";
        const engine::GameObject* hit = engine::UIPress::HitAt(point);
        EXPECT_EQ(hit ? PathOf(*hit) : "<nothing>", path);
      }
      Close(module);
    }
  }
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

int DepthOf(engine::GameObject* node) {
  return node->GetComponent<engine::UIPanel>()->Depth();
}

// The dim mask is drawn just behind the dialog on top, over the screens and
// dialogs below it, and goes back down when that dialog closes.
TEST_F(MenuTest, TheMaskLiesJustBehindTheDialogOnTop) {
  StartMenu();
  engine::GameObject* mask = menu->tranUIMask.Get();
  ASSERT_NE(mask, nullptr);
  Open(M::LevelInfo);
  const int info = DepthOf(menu->NodeOf(M::LevelInfo));
  EXPECT_EQ(DepthOf(mask), info - 1);
  EXPECT_GT(DepthOf(mask), DepthOf(menu->NodeOf(M::MainInterface)));
  Open(M::Strength);
  EXPECT_EQ(DepthOf(mask), DepthOf(menu->NodeOf(M::Strength)) - 1);
  EXPECT_GT(DepthOf(mask), info);
  Close(M::Strength);
  EXPECT_EQ(DepthOf(mask), info - 1);
  // Every dialog of the table stands just above its mask (the guide above
  // everything).
  for (int value = 0; value <= 60; ++value) {
    const auto module = static_cast<M>(value);
    const std::optional<MaskLook> look = TranslucentUIMaskManager::LookOf(module);
    engine::GameObject* node = menu->NodeOf(module);
    if (!look || !look->shaded || !node || !node->GetComponent<engine::UIPanel>()) continue;
    if (module == M::UIGuide) {
      EXPECT_GT(DepthOf(node), TranslucentUIMaskManager::kMenuMaskDepth + look->sortingOrder);
      continue;
    }
    EXPECT_EQ(DepthOf(node), TranslucentUIMaskManager::kMenuMaskDepth + look->sortingOrder + 1) << value;
  }
}

}  // namespace
}  // namespace game::testing
