/*
 * Keeps one reset function for each table type built so far and runs them all on request.
 */
#include "game/data/table_instance.h"

#include <vector>

namespace game {
namespace {

std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}

}  // namespace

void detail::RememberTableReset(void (*reset)()) {
  Resets().push_back(reset);
}

void testing::ResetTableInstances() {
  for (auto reset : Resets()) reset();
}

}  // namespace game
