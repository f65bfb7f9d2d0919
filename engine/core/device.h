// Device services: the per-install identifier (and, with the rest of the core,
// the local clock, the seeded random source and the reachability flag).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// A stable identifier of this install: 32 lowercase hex digits, made once and
// kept in <writable folder>/device-id.
std::string DeviceUniqueIdentifier();

namespace testing {
// Overrides the identifier (empty text restores the stored one).
void SetDeviceUniqueIdentifier(std::string_view id);
}  // namespace testing

}  // namespace engine
