// UIGrid: lays its children out in cells, row by row (or column by column), the
// first cell at the grid's origin and later rows going down. Reposition() does it
// at once; MarkDirty() lets the next UI frame do it (only while the grid's panel is
// active), and so does becoming active.
#pragma once

#include "engine/ui/ui_panel_member.h"

namespace engine {

class UIGrid : public UIPanelMember {
 public:
  enum class Arrangement { Horizontal, Vertical };
  enum class Sorting { None, Alphabetic };

  UIGrid() : UIPanelMember(UIMemberKind::Grid) {}

  float CellWidth() const { return cellWidth_; }
  float CellHeight() const { return cellHeight_; }
  void SetCellSize(float width, float height);
  // Cells per row (Horizontal) or per column (Vertical); 0 keeps them all on one line.
  int MaxPerLine() const { return maxPerLine_; }
  void SetMaxPerLine(int count) { maxPerLine_ = count < 0 ? 0 : count; }
  Arrangement GetArrangement() const { return arrangement_; }
  void SetArrangement(Arrangement arrangement) { arrangement_ = arrangement; }
  // None keeps the child order; Alphabetic sorts by object name.
  Sorting GetSorting() const { return sorting_; }
  void SetSorting(Sorting sorting) { sorting_ = sorting; }
  // Inactive children take no cell (the default).
  bool HideInactive() const { return hideInactive_; }
  void SetHideInactive(bool hide) { hideInactive_ = hide; }

  void Reposition();
  void MarkDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }

 protected:
  void OnJoin() override { dirty_ = true; }

 private:
  float cellWidth_ = 200.0f;
  float cellHeight_ = 200.0f;
  int maxPerLine_ = 0;
  Arrangement arrangement_ = Arrangement::Horizontal;
  Sorting sorting_ = Sorting::None;
  bool hideInactive_ = true;
  bool dirty_ = true;
};

}  // namespace engine
