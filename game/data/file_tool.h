// Small text files under the writable per-install folder. Every fileName is
// relative to RootPath; an absolute name or one with a ".." part throws
// engine::IoError, so no name reaches outside the folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class FileTool {
 public:
  // The writable folder with a trailing "/".
  static std::string RootPath();
  // Creates or replaces the file with info plus one line terminator, atomically
  // (temporary file, flush, rename). Throws engine::IoError when it cannot.
  static void createORwriteFile(std::string_view fileName, std::string_view info);
  // The first line (onlyreadline) or the whole content; nullopt when the file
  // does not exist or cannot be read.
  static std::optional<std::string> ReadFile(std::string_view fileName, bool onlyreadline);
  static bool IsFileExists(std::string_view fileName);
};

}  // namespace game
