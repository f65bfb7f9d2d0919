// The member lists of one panel (or of the canvas root): what the UI frame and the
// press routing visit instead of walking the object tree.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ui/ui_panel_member.h"

namespace engine {

struct UIPanelContents {
  static constexpr std::size_t kKinds = 3;

  void Add(UIPanelMember& member);
  void Remove(UIPanelMember& member);
  void Clear();
  const std::vector<UIPanelMember*>& Of(UIMemberKind kind) const {
    return members[static_cast<std::size_t>(kind)];
  }

  // Grows whenever a member joins or leaves any panel's (or the root's) lists
  // and whenever a panel comes or goes.
  static uint64_t Changes() { return changes_; }
  static void NoteChange() { ++changes_; }

  std::array<std::vector<UIPanelMember*>, kKinds> members;

 private:
  static inline uint64_t changes_ = 0;
};

}  // namespace engine
