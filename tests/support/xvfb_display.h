// A display for the window tests: a virtual X server (Xvfb) of this test
// process's own, started on first use on a free display number that Xvfb
// picks itself and stopped when the process ends; where Xvfb cannot start,
// the one named by DISPLAY. Without either, HaveDisplay() is false and window
// tests skip.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/system_leaks.h"

namespace test_support {

class XvfbDisplay {
 public:
  static bool HaveDisplay() { return Instance().available_; }

  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }

 private:
  static XvfbDisplay& Instance() {
    static XvfbDisplay display;
    return display;
  }

  XvfbDisplay() {
    // Mesa's software driver, loaded for good: it keeps some memory until the
    // process ends, which the leak check then finds in a library it can name
    // (tests/lsan.supp lets it be) rather than in one already unloaded.
    for (const char* driver :
         {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"}) {
      if (dlopen(driver, RTLD_LAZY | RTLD_NODELETE)) break;
    }
    // A display of its own even where one is named, so that windows of tests
    // run side by side never take the keyboard focus from each other.
    const char* named = std::getenv("DISPLAY");
    available_ = named && *named;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
      }
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
             "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      return;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    available_ = true;
  }

  pid_t pid_ = -1;
  bool available_ = false;
};

}  // namespace test_support

// Skips the test when there is no display to open a window on; fails it
// instead where MECHAKART_REQUIRE_DISPLAY is set (CI, which installs Xvfb).
#define MK_REQUIRE_DISPLAY()                                                          \
  do {                                                                                \
    test_support::LeaveSystemLeaksBe();                                               \
    if (!test_support::XvfbDisplay::HaveDisplay()) {                                  \
      if (std::getenv("MECHAKART_REQUIRE_DISPLAY")) FAIL() << "no display (no Xvfb)"; \
      GTEST_SKIP() << "no display (no Xvfb)";                                         \
    }                                                                                 \
  } while (0)
