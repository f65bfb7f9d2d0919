/*
 * Sorts the device into Low, Middle or High from its graphics version, memory and processor count,
 * and keeps the result in a static that the box tweens read.
 */
#include "game/frontend/quality_setting.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace game {

void QualitySetting::Init(std::string_view graphicsVersion, bool openGLES3, int graphicsMemoryMB,
                          int systemMemoryMB, int processorCount) {
  std::string lower(graphicsVersion);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The limits are strict: exactly 180 MB of graphics memory or 1024 MB of system memory still
  // gives Middle.
  if (lower.find("opengl es 2") != std::string::npos || !openGLES3) {
    deviceQualityLevel = DeviceQualityLevel::Low;
  } else if (graphicsMemoryMB > 180 && systemMemoryMB > 1024 && processorCount > 1) {
    deviceQualityLevel = DeviceQualityLevel::High;
  } else {
    deviceQualityLevel = DeviceQualityLevel::Middle;
  }
}

}  // namespace game
