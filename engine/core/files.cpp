#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/core/errors.h"

namespace engine {
namespace {

long g_failAfter = -1;

[[noreturn]] void Fail(const std::filesystem::path& path, std::string_view step, int err) {
  throw IoError(fmt::format("cannot write {}: {} failed: {}", path.string(), step, std::strerror(err)));
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

void WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

  std::filesystem::path temp = path;
  temp += fmt::format(".tmp{}", static_cast<long>(::getpid()));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, "open", errno);

  size_t limit = bytes.size();
  bool simulateFailure = g_failAfter >= 0 && static_cast<size_t>(g_failAfter) < bytes.size();
  if (simulateFailure) limit = static_cast<size_t>(g_failAfter);

  size_t written = 0;
  while (written < limit) {
    ssize_t n = ::write(fd, bytes.data() + written, limit - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      Fail(path, "write", err);
    }
    written += static_cast<size_t>(n);
  }
  if (simulateFailure) {
    // Leave the torn temporary file behind, as a killed process would.
    ::close(fd);
    Fail(path, "write", ENOSPC);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, "fsync", err);
  }
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "close", err);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    Fail(path, "rename", err);
  }
}

namespace testing {
void SetWriteFailureAfter(long bytes) {
  g_failAfter = bytes;
}
}  // namespace testing

}  // namespace engine
