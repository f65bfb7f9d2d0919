/*
 * Lays out a centred row of dots once and records where each one sits; a page change then only
 * moves the marker to a recorded place. Until a first Init has filled backPos, the other calls
 * have no visible effect.
 */
#include "game/menu/page_point.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_grid.h"
#include "engine/ui/ui_sprite.h"

namespace game {

void PagePoint::Init(int pageNum, int pageIndex, bool firstInit) {
  engine::UIGrid* grid = gird.Get();
  engine::GameObject* dot = goBackImage.Get();
  if (firstInit && grid && dot && pageNum > 0) {
    engine::GameObject& row = *grid->GetGameObject();
    const auto* look = dot->GetComponent<engine::UISprite>();
    // Counting starts at 1 because the existing dot serves as the first page: five pages need four
    // copies.
    for (int i = 1; i < pageNum; ++i) {
      engine::GameObject* copy = engine::GameObject::Create(dot->Name() + std::to_string(i), &row);
      copy->SetLayer(dot->Layer());
      if (look) {
        auto* sprite = copy->AddComponent<engine::UISprite>();
        sprite->SetSpriteName(look->SpriteName());
        sprite->SetSize(look->Size().x, look->Size().y);
        sprite->SetColor(look->GetColor());
      }
    }
    engine::Vector3 at = row.GetTransform().LocalPosition();
    // Five cells of width 30 put the row at -60, so the dots run from -60 to 60.
    at.x = -0.5f * grid->CellWidth() * static_cast<float>(pageNum - 1);
    row.GetTransform().SetLocalPosition(at);
    grid->Reposition();
    backPos.clear();
    for (engine::Transform* child : row.GetTransform().Children())
      backPos.push_back(at + child->LocalPosition());
  }
  curPageIndex = pageIndex;
  MoveMarker();
}

void PagePoint::NextPage() {
  if (backPos.empty()) return;
  curPageIndex = (curPageIndex + 1) % static_cast<int>(backPos.size());
  MoveMarker();
}

void PagePoint::PrePage() {
  if (backPos.empty()) return;
  const int count = static_cast<int>(backPos.size());
  // Adding count keeps the remainder from going negative: from page 0 of 5, (0 - 1 + 5) % 5 gives
  // 4.
  curPageIndex = (curPageIndex - 1 + count) % count;
  MoveMarker();
}

void PagePoint::MoveMarker() {
  engine::GameObject* marker = tranCurPage.Get();
  if (!marker || curPageIndex < 0 || curPageIndex >= static_cast<int>(backPos.size())) return;
  marker->GetTransform().SetLocalPosition(backPos[static_cast<size_t>(curPageIndex)]);
}

}  // namespace game
