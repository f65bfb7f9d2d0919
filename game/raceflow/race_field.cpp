/*
 * Holds the shared field pointer, null until a scene publishes its implementation.
 */
#include "game/raceflow/race_field.h"

namespace game {

RaceField* RaceField::Instance = nullptr;

}  // namespace game
