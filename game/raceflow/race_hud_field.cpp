/*
 * Holds the display's shared pointer, null until a scene publishes its implementation.
 */
#include "game/raceflow/race_hud_field.h"

namespace game {

RaceHudField* RaceHudField::Instance = nullptr;

}  // namespace game
