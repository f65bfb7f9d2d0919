// The device's quality class: panels and menus slide and fade only on
// high-quality devices; elsewhere they move at once.
#pragma once

#include <string_view>

namespace game {

enum class DeviceQualityLevel : int { High = 0, Middle = 1, Low = 2 };

class QualitySetting {
 public:
  static inline DeviceQualityLevel deviceQualityLevel = DeviceQualityLevel::Low;
  static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }

  // From what the graphics device reports: no OpenGL ES 3 (or an "OpenGL ES 2"
  // version text) is Low; High needs over 180 MB of graphics memory, over
  // 1024 MB of system memory and more than one processor; Middle otherwise.
  // A run without a graphics device is Low.
  static void Init(std::string_view graphicsVersion = {}, bool openGLES3 = false, int graphicsMemoryMB = 0,
                   int systemMemoryMB = 0, int processorCount = 0);
};

}  // namespace game
