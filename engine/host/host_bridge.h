// The bridge to the application that embeds the game: the Android activity on a
// phone, DesktopHost everywhere else. The game calls it by method name with text
// arguments and gets a text answer; the host answers back later through
// HostMessages. Calls are made on the main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"

namespace engine {

// The host could not run the call (no host, or the host side failed); callers
// that have a fallback answer catch it.
class HostCallError : public EngineError {
 public:
  using EngineError::EngineError;
};

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Runs the host's method and returns its answer ("" for a method without one).
  virtual std::string Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

// The host of this process: a DesktopHost until SetHost installs another.
HostBridge& Host();
// Null goes back to a fresh DesktopHost.
void SetHost(std::unique_ptr<HostBridge> host);

}  // namespace engine
