#include "game/platform/collect_info_event.h"

#include <string>

#include "engine/core/log.h"
#include "engine/host/host_bridge.h"

namespace game {
namespace {

// The prefixes end in a full-width colon (U+FF1A).
void ReportLevel(std::string_view method, std::string_view prefix, int level) {
  engine::Log("{}\xEF\xBC\x9A{}", prefix, level);
  // Reports are fire-and-forget: a host that cannot take one changes nothing in the game.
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

void CollectInfoEvent::FailLevel(int level) {
  ReportLevel("FailLevel", "Failure level", level);
}

void CollectInfoEvent::FinishLevel(int level) {
  ReportLevel("FinishLevel", "Complete the level", level);
}

void CollectInfoEvent::SendEvent(EventType /*eventType*/, const std::vector<std::string>& /*event_params*/) {
  engine::Log("Disable SendEvent");
}

void CollectInfoEvent::SendGiftEvent(EventType /*eventType*/, GiftEventType /*type*/,
                                     const std::vector<std::string>& /*event_params*/) {
  engine::Log("Disable SendEvent");
}

void CollectInfoEvent::SendEvent(std::string_view /*eventName*/,
                                 const std::vector<std::string>& /*event_params*/) {}

void CollectInfoEvent::SendEventWithCount(EventType /*eventType*/, std::string_view /*count*/,
                                          const std::vector<std::string>& /*event_params*/) {}

}  // namespace game
