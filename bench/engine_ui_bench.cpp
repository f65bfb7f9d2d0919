#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_box_collider.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_system.h"

namespace {

using engine::GameObject;

// A menu screen as the game builds them: a background, a title, a grid of six
// item buttons (sprite, label, collider) and a close button: 16 widgets, 7 colliders.
void BuildModule(GameObject* root, int index, bool active) {
  GameObject* panel = GameObject::Create("Module" + std::to_string(index), root);
  panel->AddComponent<engine::UIPanel>()->SetDepth(index);
  GameObject::Create("Background", panel)->AddComponent<engine::UISprite>()->SetSize(900, 600);
  GameObject::Create("Title", panel)->AddComponent<engine::UILabel>()->SetText("Module");
  GameObject* items = GameObject::Create("Items", panel);
  auto* grid = items->AddComponent<engine::UIGrid>();
  grid->SetCellSize(150, 150);
  grid->SetMaxPerLine(3);
  for (int i = 0; i < 7; ++i) {
    GameObject* item =
        GameObject::Create(i < 6 ? "Item" + std::to_string(i) : "CloseButton", i < 6 ? items : panel);
    item->SetLayer(5);
    item->AddComponent<engine::UISprite>()->SetSize(120, 120);
    if (i < 6) GameObject::Create("Count", item)->AddComponent<engine::UILabel>()->SetText("X3");
    item->AddComponent<engine::UIBoxCollider>();
    item->AddComponent<engine::UIButton>()->onClick.push_back([] {});
  }
  panel->SetActive(active);
}

void BuildCanvas(int panels, int activeEvery) {
  engine::World::Instance().Reset();
  GameObject* root = GameObject::Create("UIRoot");
  root->AddComponent<engine::UICamera>();
  for (int i = 0; i < panels; ++i) BuildModule(root, i, i % activeEvery == 0);
  engine::World::Instance().StepFrame();  // settle: grids laid out once
}

// The UI's own frame work: routing (no touches this frame), grid layout and the draw list.
void BM_UIFrame(benchmark::State& state) {
  const int panels = static_cast<int>(state.range(0));
  BuildCanvas(panels, panels / 3);
  engine::UISystem& ui = engine::UISystem::Instance();
  for (auto _ : state) {
    ui.OnFrame(1.0f / 30.0f);
    ui.OnLateFrame();
    benchmark::DoNotOptimize(ui.DrawList().data());
  }
  state.counters["active_panels"] = static_cast<double>(ui.ActivePanels().size());
  state.counters["drawn_widgets"] = static_cast<double>(ui.DrawList().size());
}
// 60 panels of which 3 are active (target: at most 30 us), and the same 3 alone:
// the two figures match when hidden panels cost nothing.
BENCHMARK(BM_UIFrame)->Arg(60)->Arg(3)->Unit(benchmark::kMicrosecond);

// A whole World frame over the same canvas: what the UI adds to the game loop.
void BM_WorldFrameWithUI(benchmark::State& state) {
  BuildCanvas(60, 20);
  for (auto _ : state) engine::World::Instance().StepFrame();
}
BENCHMARK(BM_WorldFrameWithUI)->Unit(benchmark::kMicrosecond);

// One press routed through the camera to the topmost collider.
void BM_RaycastPress(benchmark::State& state) {
  BuildCanvas(60, 20);
  engine::UISystem& ui = engine::UISystem::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({640, 360}));
}
BENCHMARK(BM_RaycastPress)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
