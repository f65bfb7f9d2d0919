// The table check of the sound banks "Audio/AudioContainer": every item loads
// (its file is there and is a WAV file the game plays), every item the sound
// vocabulary plays is listed in its category, and the hero table's sounds
// name members of SoundName.
#pragma once

#include "game/data/table_checker.h"

namespace game {

void CheckAudioContainer(TableChecker& checker);

}  // namespace game
