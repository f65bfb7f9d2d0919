// One named sound of the sound banks: which category mixes it, its own volume and
// how long one play lasts. A length of 0 means it plays until it is stopped.
#pragma once

#include <string>

namespace engine {

struct AudioItem {
  std::string name;
  std::string category = "Sound";
  float volume = 1.0f;  // 0..1, multiplied with the category volume
  float length = 0.0f;  // seconds of game time; 0 = until stopped
};

}  // namespace engine
