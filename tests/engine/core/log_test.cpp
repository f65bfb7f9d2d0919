/*
 * Checks that muting the echo keeps ordinary log lines off stderr but not notices, while a capture
 * collects both either way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

TEST(Log, NoticesReachStderrEvenWhileEchoingIsMuted) {
  struct Case {
    bool echo;
    const char* stderrAfterLogAndNotice;
  };
  const Case cases[] = {
      {true, "a line\na notice\n"},
      {false, "a notice\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.echo ? "echoing" : "muted");
    engine::SetLogToStderr(c.echo);
    engine::LogCapture capture;
    ::testing::internal::CaptureStderr();
    engine::Log("a line");
    engine::Notice("a {}", "notice");
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The switch is global, so echoing goes back on before the next case and for the tests that
    // follow.
    engine::SetLogToStderr(true);
    EXPECT_EQ(err, c.stderrAfterLogAndNotice);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"a line", "a notice"}));
  }
}

}  // namespace
