// The templates of the road hazards and the mushroom's reach in the pool
// "ItemPool": simple shapes with their trigger volumes.
#pragma once

namespace game {

// Registers "ItemPool/BananaPeelBehaviour", "ItemPool/MineBehaviour",
// "ItemPool/MushroomBehaviour" and "ItemPool/LightingBehaviour"; again is
// harmless.
void RegisterHazardTemplates();

}  // namespace game
