/*
 * Turns a SoundName into the ids of the bank items it may play: SoundItemIds picks by the kind of
 * member and builds its list with the id functions above it, which the generator also uses to name
 * the items it makes.
 */
#include "game/audio/sound_items.h"

namespace game {

std::string CoinSoundId(int index) {
  return "Get" + std::to_string(index);
}

std::string PowerSoundId(int index) {
  return "GetPower" + std::to_string(index);
}

bool HasVoiceVariants(SoundName name) {
  return name == SoundName::Fly || name == SoundName::SecondJump || name == SoundName::Exert;
}

std::string VoiceSoundId(SoundName name, bool female) {
  std::string id(SoundNameName(name));
  if (HasVoiceVariants(name)) id += female ? "Female" : "Male";
  return id;
}

std::vector<std::string> SoundItemIds(SoundName name) {
  std::vector<std::string> ids;
  if (name == SoundName::Null) return ids;
  if (name == SoundName::Get) {
    for (int i = 0; i < kCoinSoundCount; ++i) ids.push_back(CoinSoundId(i));
  } else if (name == SoundName::GetPower) {
    for (int i = 0; i < kPowerSoundCount; ++i) ids.push_back(PowerSoundId(i));
  } else if (HasVoiceVariants(name)) {
    // Male before female, the order in which the generator adds them.
    ids = {VoiceSoundId(name, false), VoiceSoundId(name, true)};
  } else {
    ids.emplace_back(SoundNameName(name));
  }
  return ids;
}

std::vector<std::string> OtherSoundItemIds() {
  return {"Turnplate"};
}

}  // namespace game
