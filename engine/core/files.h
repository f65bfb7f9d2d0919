// Whole-file reads and atomic writes. A write goes to a temporary file beside
// the target ("<name>.tmp<pid>"), is flushed to disk and then renamed over it,
// and the folder is flushed too, so a crash, a full disk or a power cut never
// leaves half a file: readers see the old content or the new.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes exactly as stored (no newline translation); nullopt when it
// does not exist or cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// The same for a regular file only: `found` says whether there is one at the
// path; nullopt when there is none, or when it cannot be read.
std::optional<std::string> ReadRegularFileBytes(const std::filesystem::path& path, bool& found);

// Replaces the file's content atomically; creates missing parent folders. A
// file that already holds exactly these bytes is not written at all.
// Throws IoError naming the file when any step fails; the old file is then
// untouched and the temporary file removed. Once the new content is in place,
// a failure to flush the folder is only logged. A temporary file that a
// killed writer left behind never gets in the way: one of this process's name
// is replaced, and those of writers that are gone are removed once a minute old.
void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

namespace testing {
// When set, WriteFileAtomic fails after writing this many bytes of the temporary
// file, as a crash would: the torn temporary file stays. -1 (the default)
// turns it off.
void SetWriteFailureAfter(long bytes);
}  // namespace testing

}  // namespace engine
