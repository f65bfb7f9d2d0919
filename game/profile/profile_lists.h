// Element access to the profile's stored lists. Per-slot lists (achievement
// slots, daily missions, red envelopes) log an index outside the list and change
// nothing; per-level lists place level n at entry n - 1.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace game {

inline bool IsSlotOf(const auto& list, int index) {
  return list && index >= 0 && static_cast<size_t>(index) < list->size();
}

// The element at index, or a logged "Error Index !" and zero.
template <typename T>
T SlotOrZero(const std::optional<std::vector<T>>& list, int index) {
  if (IsSlotOf(list, index)) return (*list)[static_cast<size_t>(index)];
  engine::Log("Error Index !");
  return T{};
}

// Overwrites the element at index and returns true; false after logging "Error Index !".
template <typename T>
bool OverwriteSlot(std::optional<std::vector<T>>& list, int index, T value) {
  if (!IsSlotOf(list, index)) {
    engine::Log("Error Index !");
    return false;
  }
  (*list)[static_cast<size_t>(index)] = value;
  return true;
}

// Levels count from 1; a record for level 0 or below has no place in a list.
inline bool CheckLevel(int level, std::string_view what) {
  if (level >= 1) return true;
  engine::Log("PlayerData: {} for level {} ignored: levels start at 1", what, level);
  return false;
}

// Entry level - 1, or 0 when the list is missing or shorter.
inline int EntryAtLevel(const std::optional<std::vector<int>>& list, int level) {
  if (level < 1 || !list || list->size() < static_cast<size_t>(level)) return 0;
  return (*list)[static_cast<size_t>(level - 1)];
}

// Writes entry level - 1 (level >= 1). A level's first result may come while
// earlier levels have none (a race that saved nothing): the gap is filled, so
// entry level - 1 always belongs to that level.
template <typename T>
void PlaceAtLevel(std::vector<T>& entries, int level, T value, T filler) {
  const auto index = static_cast<size_t>(level - 1);
  if (entries.size() > index) {
    entries[index] = std::move(value);
    return;
  }
  entries.resize(index, filler);
  entries.push_back(std::move(value));
}

}  // namespace game
