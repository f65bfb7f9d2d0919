/*
 * Places children by their index in a list that is first filtered and then, if asked, sorted by
 * name. Local x and y are overwritten, while z is kept.
 */
#include "engine/ui/ui_grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

void UIGrid::SetCellSize(float width, float height) {
  cellWidth_ = width;
  cellHeight_ = height;
}

void UIGrid::Reposition() {
  dirty_ = false;
  std::vector<Transform*> children;
  for (Transform* child : GetTransform().Children()) {
    if (hideInactive_ && !child->GetGameObject().ActiveSelf()) continue;
    children.push_back(child);
  }
  if (sorting_ == Sorting::Alphabetic) {
    // Stable, so children with equal names keep their child order; only this local list is sorted.
    std::stable_sort(children.begin(), children.end(), [](const Transform* a, const Transform* b) {
      return a->GetGameObject().Name() < b->GetGameObject().Name();
    });
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    const int index = static_cast<int>(i);
    const int along = maxPerLine_ > 0 ? index % maxPerLine_ : index;
    const int line = maxPerLine_ > 0 ? index / maxPerLine_ : 0;
    const int column = arrangement_ == Arrangement::Horizontal ? along : line;
    const int row = arrangement_ == Arrangement::Horizontal ? line : along;
    Vector3 position = children[i]->LocalPosition();
    position.x = static_cast<float>(column) * cellWidth_;
    position.y = -static_cast<float>(row) * cellHeight_;
    children[i]->SetLocalPosition(position);
  }
}

}  // namespace engine
