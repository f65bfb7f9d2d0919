#include "game/platform/collect_info_event.h"

#include <string>

#include "engine/core/log.h"
#include "engine/host/host_bridge.h"

namespace game {

void CollectInfoEvent::StartLevel(int level) {
  engine::Log("Start the level\xEF\xBC\x9A{}", level);
  // Reports are fire-and-forget: a host that cannot take one changes nothing in the race.
  try {
    engine::Host().Call("StartLevel", {std::to_string(level)});
  } catch (const engine::HostCallError& error) {
    engine::Log("StartLevel not reported: {}", error.what());
  }
}

void CollectInfoEvent::SendEvent(EventType /*eventType*/, const std::vector<std::string>& /*event_params*/) {
  engine::Log("Disable SendEvent");
}

}  // namespace game
