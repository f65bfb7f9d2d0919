// The page indicator under a hero carousel: one dot per page laid out in a
// row by a grid, centred, and a marker on the dot of the page shown.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class UIGrid;
}  // namespace engine

namespace game {

struct PagePoint {
  engine::Ref<engine::GameObject> tranCurPage;
  // The one dot, cloned for every further page under the grid.
  engine::Ref<engine::GameObject> goBackImage;
  engine::Ref<engine::UIGrid> gird;
  // The dots' places, in the marker's parent's units.
  std::vector<engine::Vector3> backPos;
  int curPageIndex = 0;

  // On the first call the dots are made and laid out; every call puts the
  // marker on the dot of pageIndex.
  void Init(int pageNum, int pageIndex, bool firstInit);
  // One dot on, or back, wrapping at both ends.
  void NextPage();
  void PrePage();

 private:
  void MoveMarker();
};

}  // namespace game
