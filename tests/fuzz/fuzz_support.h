// What every fuzz target shares: a private scratch folder as the writable
// folder, the shipped assets as the assets root, a quiet log, and the check
// that stops a run when an invariant of the code under test breaks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/core/errors.h"

namespace fuzz {

// Sets up the scratch folder (under /dev/shm when there is one, so file
// round trips stay in memory), points the writable folder there and the
// assets root at the source tree's assets, fixes the device identifier (so
// the profile password is "f0220000"), and mutes the log's stderr echo.
// The folder is removed when the process exits normally.
void SetUpEnvironment();

// The scratch folder of this process.
const std::filesystem::path& ScratchFolder();

// Removes everything inside the scratch folder, so no file of one input is
// seen by the next.
void ClearScratchFolder();

// The fuzz input as text.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Prints what broke and aborts, which libFuzzer reports as a crash with the
// input that caused it.
[[noreturn]] void Fail(std::string_view what);

inline void Check(bool condition, std::string_view what) {
  if (!condition) Fail(what);
}

// Calls get and swallows the engine's own errors (a bad cell, a value of the
// wrong kind, a missing key): the code raises them on purpose. Anything else
// goes on to libFuzzer, which reports it.
template <typename Get>
void Ask(Get&& get) {
  try {
    get();
  } catch (const engine::EngineError&) {
  }
}

}  // namespace fuzz
