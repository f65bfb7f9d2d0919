#include "engine/core/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/text_bytes.h"

namespace engine {
namespace {

long g_failAfter = -1;

// A temporary file left by a writer that is gone is cleared away once it is
// this old; a younger one may belong to a writer in another pid namespace.
constexpr auto kStaleTemporaryAge = std::chrono::minutes(1);

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view step, int err) {
  throw IoError(
      fmt::format("cannot write {}: {} failed: {}", PathForDisplay(path), step, std::strerror(err)));
}

// "<file>.tmp<pid>": one per writing process, so two processes never share one.
std::string TemporarySuffix(long pid) {
  return fmt::format(".tmp{}", pid);
}

// The temporary file of one write, removed when the write fails. A simulated
// crash abandons it, as a killed process would.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!keep_) ::unlink(path_.c_str());
  }

  // Creates it afresh. One of this name can only be left by an earlier write
  // of a process with this id that was killed (or by our own torn write):
  // it is removed rather than written through, since it may have another
  // owner or mode, or be a link to somewhere else.
  int Create() {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    fd_ = ::open(path_.c_str(), kFlags, 0644);
    if (fd_ < 0 && errno == EEXIST && ::unlink(path_.c_str()) == 0) fd_ = ::open(path_.c_str(), kFlags, 0644);
    return fd_ < 0 ? errno : 0;
  }
  int fd() const { return fd_; }
  // Closes it; the error of close, or 0.
  int Close() {
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }
  // It is no longer ours to remove: renamed into place, or left torn.
  void Keep() { keep_ = true; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
  bool keep_ = false;
};

// Makes a rename in this folder survive a power cut. The new content is in
// place already, so a failure here is reported but not thrown.
void SyncFolder(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Some file systems cannot sync a folder and say so with EINVAL; nothing is lost there.
  if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL)) {
    Log("syncing the folder of {} failed: {}", PathForDisplay(file), std::strerror(errno));
  }
  if (fd >= 0) ::close(fd);
}

bool ProcessIsGone(long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of this file that writers killed mid-write left.
void RemoveAbandonedTemporaries(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::error_code ec;
  const auto now = std::filesystem::file_time_type::clock::now();
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 9) continue;
    if (!ProcessIsGone(std::stol(std::string(digits)))) continue;
    std::error_code timeError;
    const auto written = std::filesystem::last_write_time(it->path(), timeError);
    if (timeError || now - written < kStaleTemporaryAge) continue;
    std::filesystem::remove(it->path(), timeError);
  }
}

// The rest of the open file `fd` from where it stands, and closes it; nullopt
// when a read fails (a folder opens as a file but cannot be read).
std::optional<std::string> ReadAndClose(int fd, const struct stat* status) {
  // Room for the whole file and one byte more, so that one read takes it and
  // the next finds its end; a file that grows meanwhile gets more room.
  const bool sized = status && S_ISREG(status->st_mode);
  std::string bytes(sized ? static_cast<size_t>(status->st_size) + 1 : 4096, '\0');
  size_t size = 0;
  while (true) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    size += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(size);
  return bytes;
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat status {};
  return ReadAndClose(fd, ::fstat(fd, &status) == 0 ? &status : nullptr);
}

std::optional<std::string> ReadRegularFileBytes(const std::filesystem::path& path, bool& found) {
  // Not blocking: a pipe at the path is no regular file and is left alone.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // One that is there but cannot be opened is still the one found.
    const int err = errno;
    std::error_code ec;
    found = err != ENOENT && err != ENOTDIR && std::filesystem::is_regular_file(path, ec);
    return std::nullopt;
  }
  struct stat status {};
  found = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  if (!found) {
    ::close(fd);
    return std::nullopt;
  }
  return ReadAndClose(fd, &status);
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  // A file that holds these bytes already is left as it is: nothing on disk
  // would change, and the flushes are most of what a write costs.
  if (const std::optional<std::string> current = ReadFileBytes(path); current && *current == bytes) return;
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  std::filesystem::path tempPath = path;
  tempPath += TemporarySuffix(static_cast<long>(::getpid()));
  TemporaryFile temp(std::move(tempPath));
  if (const int err = temp.Create()) Fail(path, "open", err);

  size_t limit = bytes.size();
  const bool simulateFailure = g_failAfter >= 0 && static_cast<size_t>(g_failAfter) < bytes.size();
  if (simulateFailure) limit = static_cast<size_t>(g_failAfter);

  size_t written = 0;
  while (written < limit) {
    const ssize_t n = ::write(temp.fd(), bytes.data() + written, limit - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(path, "write", errno);
    }
    written += static_cast<size_t>(n);
  }
  if (simulateFailure) {
    temp.Keep();
    Fail(path, "write", ENOSPC);
  }
  if (::fsync(temp.fd()) != 0) Fail(path, "fsync", errno);
  if (const int err = temp.Close()) Fail(path, "close", err);
  if (::rename(temp.path().c_str(), path.c_str()) != 0) Fail(path, "rename", errno);
  temp.Keep();
  SyncFolder(path);
  RemoveAbandonedTemporaries(path);
}

namespace testing {
void SetWriteFailureAfter(long bytes) {
  g_failAfter = bytes;
}
}  // namespace testing

}  // namespace engine
