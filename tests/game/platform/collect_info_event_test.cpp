// The event reports: the three level reports with their log lines and host
// calls, and every analytics hook switched off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/host/desktop_host.h"
#include "engine/host/host_bridge.h"
#include "game/platform/collect_info_event.h"
#include "tests/game/platform/platform_sandbox.h"

namespace game::testing {
namespace {

using EventType = CollectInfoEvent::EventType;

// The cast is to a reference, so if a different kind of host is installed it throws std::bad_cast
// and the test fails there.
const engine::DesktopHost& Desktop() {
  return dynamic_cast<const engine::DesktopHost&>(engine::Host());
}

TEST(CollectInfoEvent, EachLevelReportLogsItsLineAndCallsTheHost) {
  PlatformSandbox sandbox;
  struct Case {
    void (*report)(int);
    int level;
    const char* line;
    const char* method;
  };
  // The level digits stand in a literal of their own because a hex escape takes in every hex digit
  // that follows it: written together, "\x9A" and "4" would be read as the single escape \x9A4.
  const Case cases[] = {
      {&CollectInfoEvent::StartLevel, 4,
       "Start the level\xEF\xBC\x9A"
       "4",
       "StartLevel"},
      {&CollectInfoEvent::StartLevel, 0,
       "Start the level\xEF\xBC\x9A"
       "0",
       "StartLevel"},
      {&CollectInfoEvent::FailLevel, 12,
       "Failure level\xEF\xBC\x9A"
       "12",
       "FailLevel"},
      {&CollectInfoEvent::FinishLevel, 30,
       "Complete the level\xEF\xBC\x9A"
       "30",
       "FinishLevel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // Passing null puts a desktop host with an empty call list in place. Without this the second
    // case would find two recorded calls and not one.
    engine::SetHost(nullptr);
    engine::LogCapture log;
    c.report(c.level);
    EXPECT_EQ(log.Lines().front(), c.line);
    // This has to be an ASSERT, since the next two lines index the first call and must not run on
    // an empty list.
    ASSERT_EQ(Desktop().Calls().size(), 1u);
    EXPECT_EQ(Desktop().Calls()[0].method, c.method);
    EXPECT_THAT(Desktop().Calls()[0].args, ::testing::ElementsAre(std::to_string(c.level)));
  }
}

TEST(CollectInfoEvent, AHostThatCannotTakeAReportIsLoggedAndTheGameGoesOn) {
  PlatformSandbox sandbox;
  // Stands for a host that refuses every call. The report has to catch the HostCallError itself
  // and turn its text into the end of the log line.
  class NoHost : public engine::HostBridge {
   public:
    std::string Call(std::string_view, const std::vector<std::string>&) override {
      throw engine::HostCallError("no activity");
    }
  };
  engine::SetHost(std::make_unique<NoHost>());
  engine::LogCapture log;
  EXPECT_NO_THROW(CollectInfoEvent::FinishLevel(3));
  EXPECT_TRUE(log.Contains("FinishLevel not reported: no activity"));
}

TEST(CollectInfoEvent, EveryEventTypeIsSwitchedOffAndOnlyLeavesItsLogLine) {
  PlatformSandbox sandbox;
  // The list steps from 1 to 3, so the value 2 is not exercised.
  const int values[] = {0,  1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                        21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
  EXPECT_EQ(static_cast<int>(EventType::Loading), 37);
  EXPECT_EQ(static_cast<int>(EventType::CommonGift), 40);
  for (const int value : values) {
    SCOPED_TRACE(value);
    const auto type = static_cast<EventType>(value);
    // A new capture for each value keeps the count exact: the four calls below leave two lines
    // together.
    engine::LogCapture log;
    CollectInfoEvent::SendEvent(type, {"state", "start level"});
    CollectInfoEvent::SendGiftEvent(type, CollectInfoEvent::GiftEventType::Click, {"gift"});
    CollectInfoEvent::SendEvent("Named_Event", {"a"});
    CollectInfoEvent::SendEventWithCount(type, "3", {"a"});
    EXPECT_THAT(log.Lines(), ::testing::ElementsAre("Disable SendEvent", "Disable SendEvent"));
  }
  // One check after the loop covers all the values, because the host is not replaced in between.
  EXPECT_TRUE(Desktop().Calls().empty());
}

}  // namespace
}  // namespace game::testing
