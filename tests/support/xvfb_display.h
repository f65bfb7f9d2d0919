// A display for the window tests: the one named by DISPLAY, or else a virtual
// X server (Xvfb) of this test process's own, started on first use on a free
// display number that Xvfb picks itself and stopped when the process ends.
// Without either, HaveDisplay() is false and window tests skip.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
    const char* named = std::getenv("DISPLAY");
    if (named && *named) {
      available_ = true;
      return;
    }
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
    if (!test_support::XvfbDisplay::HaveDisplay()) {                                  \
      if (std::getenv("MECHAKART_REQUIRE_DISPLAY")) FAIL() << "no display (no Xvfb)"; \
      GTEST_SKIP() << "no display (no Xvfb)";                                         \
    }                                                                                 \
  } while (0)
