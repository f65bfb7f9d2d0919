/*
 * Checks how the command line ends: its exit status and what reaches stdout and stderr. Most tests
 * run a whole command in-process through RunCli, while the exception test calls RunAtBoundary
 * directly with a function that throws. Status 2 stands for refused arguments and status 1 for a
 * run that failed on an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command.h"
#include "engine/core/errors.h"
#include "tests/app/cli_run.h"

namespace {

using app::testing::CliRun;
using app::testing::RunCli;

TEST(Cli, HelpListsEverySubcommand) {
  CliRun run = RunCli({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* name : {"race", "tables", "road", "profile", "--data-dir", "--save-dir"}) {
    EXPECT_NE(run.out.find(name), std::string::npos) << name;
  }
}

TEST(Cli, VersionAndUnknownOptions) {
  EXPECT_EQ(RunCli({"--version"}).status, 0);
  EXPECT_NE(RunCli({"--no-such-option"}).status, 0);
  EXPECT_NE(RunCli({"--data-dir", "/no/such/folder"}).status, 0);
}

TEST(Cli, AnExceptionEndsTheRunWithAMessageAfterItsOutput) {
  struct Case {
    std::function<void()> fail;
    const char* says;
  };
  // An engine error is shown with its own text alone, while other exceptions are marked as
  // unexpected. The byte 0xFF is not valid UTF-8, so dumping it makes the JSON library throw, and
  // the thrown int covers a value that is not a std::exception.
  const Case cases[] = {
      {[] { throw engine::IoError("cannot write x: rename failed"); },
       "mechakart: cannot write x: rename failed\n"},
      {[] { throw std::runtime_error("odd"); }, "mechakart: unexpected error: odd\n"},
      {[] { (void)nlohmann::json(std::string("\xFF")).dump(); },
       "mechakart: unexpected error: [json.exception"},
      {[] { throw 7; }, "mechakart: unexpected error of unknown kind\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int status = app::RunAtBoundary([&] {
      // Written without a newline or flush, so the text reaches stdout only if the boundary does
      // not lose buffered output when the exception arrives.
      std::cout << "standings so far";
      c.fail();
      return 0;
    });
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out, "standings so far");
    // rfind from position 0 matches only at the start, so this is a prefix check. The JSON case
    // needs it, as the rest of that message is the library's own wording.
    EXPECT_EQ(err.rfind(c.says, 0), 0u) << err;
  }
  // Without an exception the function's own return value becomes the exit status.
  EXPECT_EQ(app::RunAtBoundary([] { return 3; }), 3);
}

TEST(Cli, EmptyFolderOptionsAreRefused) {
  for (const char* option : {"--save-dir", "--data-dir", "--host-messages"}) {
    const CliRun run = RunCli({option, "", "tables", "check"});
    EXPECT_EQ(run.status, 2) << option;
    EXPECT_NE(run.err.find(std::string(option) + ": must name "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << option;
  }
}

// Arguments are echoed in the error, so control bytes must not reach the terminal raw and a
// 100,000-character argument must not flood it. The limit of 400 bytes covers the whole of stderr,
// including the hint about --help.
TEST(Cli, UsageErrorsShowTheArgumentsEscapedAndCut) {
  const std::string huge(100'000, 'x');
  for (const std::string& argument : {std::string("\x1B[31mred"), std::string("\x1B]0;title\x07"), huge}) {
    const CliRun run = RunCli({argument});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
    EXPECT_LT(run.err.size(), 400u);
    EXPECT_NE(run.err.find("Run with --help"), std::string::npos) << run.err;
  }
  EXPECT_NE(RunCli({"\x1B[31mred"}).err.find("\\x1b[31mred"), std::string::npos);
}

}  // namespace
