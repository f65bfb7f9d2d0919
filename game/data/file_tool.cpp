#include "game/data/file_tool.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/settings.h"

namespace game {
namespace {

constexpr std::string_view kDataPathKey = "DataPath";

// A file name is a plain relative path inside the writable folder: no absolute
// path and no ".." part, so a name read from anywhere never reaches outside it.
std::filesystem::path FullPath(std::string_view fileName) {
  const std::filesystem::path relative{std::string(fileName)};
  bool escapes = relative.empty() || relative.is_absolute() || relative.has_root_name();
  for (const auto& part : relative) {
    if (part == "..") escapes = true;
  }
  if (escapes)
    throw engine::IoError(
        fmt::format("file name \"{}\" is not a plain name inside the save folder", fileName));
  return std::filesystem::path(FileTool::RootPath()) / relative;
}

}  // namespace

std::string FileTool::RootPath() {
  auto& settings = engine::Settings::Instance();
  std::string folder = engine::WritableFolder().string();
  if (folder.empty()) {
    engine::Log("FileTool: the writable folder is unknown; using the remembered {}", kDataPathKey);
    return settings.GetString(kDataPathKey) + "/";
  }
  if (settings.GetString(kDataPathKey).empty()) settings.SetString(kDataPathKey, folder);
  return folder + "/";
}

void FileTool::createORwriteFile(std::string_view fileName, std::string_view info) {
  std::string text(info);
  text += '\n';
  engine::WriteFileAtomic(FullPath(fileName), text);
}

std::optional<std::string> FileTool::ReadFile(std::string_view fileName, bool onlyreadline) {
  auto bytes = engine::ReadFileBytes(FullPath(fileName));
  if (!bytes) return std::nullopt;
  std::string text = std::move(*bytes);
  // Text readers drop a byte-order mark; files written by other tools may carry one.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  if (onlyreadline) {
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
  }
  return text;
}

bool FileTool::IsFileExists(std::string_view fileName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(FullPath(fileName), ec);
}

}  // namespace game
