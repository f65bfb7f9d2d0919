// The window's system libraries (X, D-Bus, SDL's audio, Mesa's software
// renderer and the code it generates) keep memory to the end of the process,
// some of it from places the leak check cannot name. A test that opens them
// calls LeaveSystemLeaksBe() first: its process (ctest runs one test per
// process) leaves leak checking off from there on. Without the sanitizers it
// does nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define MK_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define MK_LEAK_CHECK 1
#endif
#endif

namespace test_support {

inline void LeaveSystemLeaksBe() {
#ifdef MK_LEAK_CHECK
  static const bool once = [] {
    __lsan_disable();
    return true;
  }();
  (void)once;
#endif
}

}  // namespace test_support
