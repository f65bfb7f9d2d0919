// Device services: the per-install identifier and the network-reachability
// flag (the local clock is in clock.h, the seeded random source in random.h).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A stable identifier of this install: 32 lowercase hex digits, made once and
// kept in <writable folder>/device-id.
std::string DeviceUniqueIdentifier();

// Whether the network can be reached. There is no network layer here, so it
// is false until the host (or a test) says otherwise.
bool IsNetworkReachable();
void SetNetworkReachable(bool reachable);

// Whether the screen stays on while the game runs (false: the device's own
// sleep timeout applies). The window and the host read it.
bool IsScreenKeptOn();
void SetScreenKeptOn(bool keptOn);

// The same services under one name, for code that reads better that way.
struct Device {
  static std::string UniqueIdentifier() { return DeviceUniqueIdentifier(); }
  static bool IsNetworkReachable() { return engine::IsNetworkReachable(); }
  static void SetNetworkReachable(bool reachable) { engine::SetNetworkReachable(reachable); }
};

namespace testing {
// Overrides the identifier (empty text restores the stored one).
void SetDeviceUniqueIdentifier(std::string_view id);
}  // namespace testing

}  // namespace engine
