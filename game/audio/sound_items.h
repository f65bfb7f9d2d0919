// Which audio items of the sound banks the vocabulary plays: most members of
// SoundName play the item of their own name, the coin and power pickups play a
// series of rising items, three hero sounds have a male and a female voice,
// and Null plays nothing. The banks are the container "Audio/AudioContainer".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/audio/music_name.h"
#include "game/audio/sound_name.h"

namespace game {

inline constexpr std::string_view kAudioContainer = "Audio/AudioContainer";
inline constexpr std::string_view kSoundCategory = "Sound";
inline constexpr std::string_view kMusicCategory = "Music";

// Get0 to Get14 and GetPower0 to GetPower5.
inline constexpr int kCoinSoundCount = 15;
inline constexpr int kPowerSoundCount = 6;
std::string CoinSoundId(int index);
std::string PowerSoundId(int index);

// The male and the female item of Fly, SecondJump and Exert ("FlyMale",
// "FlyFemale"); the member's name for any other member.
std::string VoiceSoundId(SoundName name, bool female);
bool HasVoiceVariants(SoundName name);

// Every item the member may play, in order (empty for Null).
std::vector<std::string> SoundItemIds(SoundName name);

// Items that the game plays by id only, outside the vocabulary (the lucky
// wheel's tick "Turnplate").
std::vector<std::string> OtherSoundItemIds();

}  // namespace game
