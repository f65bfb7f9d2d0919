// Runs the mechakart command line in-process, as a player would type it, and
// keeps what it printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command.h"

namespace app::testing {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// args are what follows "mechakart" on the command line.
inline CliRun RunCli(std::vector<std::string> args) {
  args.insert(args.begin(), "mechakart");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = RunMechakart(static_cast<int>(argv.size()), argv.data());
  std::string out = ::testing::internal::GetCapturedStdout();
  std::string err = ::testing::internal::GetCapturedStderr();
  return {status, std::move(out), std::move(err)};
}

}  // namespace app::testing
