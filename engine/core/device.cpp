/*
 * Supplies the install's identifier and holds two flags that the host sets and others read. The
 * identifier comes from the override, else from the stored file, else from a fresh draw that is
 * then written to that file.
 */
#include "engine/core/device.h"

#include <random>

#include <fmt/format.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

std::string g_overrideId;
bool g_networkReachable = false;
bool g_screenKeptOn = false;

// Uppercase digits are refused too; a stored text that fails here is replaced by a new identifier.
bool LooksLikeId(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

std::string DeviceUniqueIdentifier() {
  if (!g_overrideId.empty()) return g_overrideId;
  const auto path = WritableFolder() / "device-id";
  if (auto stored = ReadFileBytes(path)) {
    // The file is written with a line end, which has to go before the length test.
    std::string id = *stored;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.pop_back();
    if (LooksLikeId(id)) return id;
  }
  // Identity, not gameplay: this is the one draw that does not use the seeded source.
  std::random_device entropy;
  std::string id;
  // Four 32-bit draws of eight padded digits make the 32.
  for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", entropy());
  try {
    WriteFileAtomic(path, id + "\n");
  } catch (const std::exception& e) {
    // A failed write is only logged, and the caller still gets an identifier.
    Log("device: cannot keep the device identifier: {}", e.what());
  }
  return id;
}

bool IsNetworkReachable() {
  return g_networkReachable;
}

void SetNetworkReachable(bool reachable) {
  g_networkReachable = reachable;
}

bool IsScreenKeptOn() {
  return g_screenKeptOn;
}

void SetScreenKeptOn(bool keptOn) {
  g_screenKeptOn = keptOn;
}

namespace testing {
void SetDeviceUniqueIdentifier(std::string_view id) {
  g_overrideId = std::string(id);
}
}  // namespace testing

}  // namespace engine
