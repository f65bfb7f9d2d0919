/*
 * Owns the process's one host in a function-local static, so replacing it destroys the old host
 * and ends references Host returned.
 */
#include "engine/host/host_bridge.h"

#include "engine/host/desktop_host.h"

namespace engine {
namespace {

std::unique_ptr<HostBridge>& CurrentHost() {
  static std::unique_ptr<HostBridge> host = std::make_unique<DesktopHost>();
  return host;
}

}  // namespace

HostBridge& Host() {
  return *CurrentHost();
}

void SetHost(std::unique_ptr<HostBridge> host) {
  CurrentHost() = host ? std::move(host) : std::make_unique<DesktopHost>();
}

}  // namespace engine
