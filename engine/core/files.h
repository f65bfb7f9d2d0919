// Whole-file reads and atomic writes. A write goes to a temporary file beside
// the target, is flushed to disk and then renamed over it, so a crash or a full
// disk never leaves half a file: readers see the old content or the new.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes exactly as stored (no newline translation); nullopt when it
// does not exist or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// Replaces the file's content atomically; creates missing parent folders.
// Throws IoError naming the file when any step fails (the old file is untouched).
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

namespace testing {
// When set, WriteFileAtomic fails after writing this many bytes of the temporary
// file, as a crash or a full disk would; -1 (the default) turns it off.
void SetWriteFailureAfter(long bytes);
}  // namespace testing

}  // namespace engine
