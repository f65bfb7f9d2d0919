// The hero a player races: the fastest one it owns.
#pragma once

namespace game {
class PlayerData;
}  // namespace game

namespace app {

// The owned hero with the highest top speed; the selected hero among equals.
int FastestOwnedHero(game::PlayerData& profile);

}  // namespace app
