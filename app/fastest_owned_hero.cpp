/*
 * Walks the profile's model ids for the quickest hero, starting from the selected one so that an
 * unset or empty list still gives an answer.
 */
#include "app/fastest_owned_hero.h"

#include <vector>

#include "game/data/id_tool.h"
#include "game/data/model_data.h"
#include "game/profile/player_data.h"

namespace app {

int FastestOwnedHero(game::PlayerData& profile) {
  const game::ModelData& heroes = game::ModelData::Instance();
  int best = profile.GetSelectedModel();
  for (int id : profile.GetModelState().value_or(std::vector<int>{})) {
    // Ids below level 1 don't count as owned; the selected hero is not put to this test.
    if (game::IDTool::GetModelLevel(id) < 1) continue;
    if (heroes.GetRunSpeed(id) > heroes.GetRunSpeed(best)) best = id;
  }
  return best;
}

}  // namespace app
