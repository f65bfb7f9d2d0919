// One named sound of the sound banks: which category mixes it, its own volume,
// the sound file a mixer plays and how long one play lasts.
#pragma once

#include <string>

namespace engine {

struct AudioItem {
  std::string name;
  std::string category = "Sound";
  float volume = 1.0f;  // 0..1, multiplied with the category volume
  float length = 0.0f;  // seconds of game time; 0 = until stopped
  // A looping item plays until it is stopped, whatever its length.
  bool loop = false;
  // The sound file, relative to the assets folder ("Sound/Get0.wav"); empty
  // for an item that has no file (a backend then plays nothing for it).
  std::string file = {};
};

}  // namespace engine
