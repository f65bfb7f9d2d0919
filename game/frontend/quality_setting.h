// The device's graphics quality: screens animate their entries only on
// high-quality devices.
#pragma once

namespace game {

enum class DeviceQualityLevel : int { High = 0, Middle = 1, Low = 2 };

class QualitySetting {
 public:
  static inline DeviceQualityLevel deviceQualityLevel = DeviceQualityLevel::High;
  static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }
};

}  // namespace game
