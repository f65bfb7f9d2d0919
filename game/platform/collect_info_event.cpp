#include "game/platform/collect_info_event.h"

#include <string>

#include "engine/core/log.h"
#include "engine/host/host_bridge.h"

namespace game {

namespace {

// Logs the line, then tells the host. Reports are fire-and-forget: a host
// that cannot take one changes nothing in the race.
void ReportLevel(const char* method, const char* logPrefix, int level) {
  engine::Log("{}\xEF\xBC\x9A{}", logPrefix, level);
  try {
    engine::Host().Call(method, {std::to_string(level)});
  } catch (const engine::HostCallError& error) {
    engine::Log("{} not reported: {}", method, error.what());
  }
}

}  // namespace

void CollectInfoEvent::StartLevel(int level) {
  ReportLevel("StartLevel", "Start the level", level);
}

void CollectInfoEvent::FinishLevel(int level) {
  ReportLevel("FinishLevel", "Complete the level", level);
}

void CollectInfoEvent::FailLevel(int level) {
  ReportLevel("FailLevel", "Failure level", level);
}

void CollectInfoEvent::SendEvent(EventType /*eventType*/, const std::vector<std::string>& /*event_params*/) {
  engine::Log("Disable SendEvent");
}

}  // namespace game
