/*
 * Turns an extensionless resource path into file bytes by trying a fixed list of extensions under
 * the assets root; the throwing variant calls the optional one and reports a miss as a
 * ResourceError.
 */
#include "engine/core/resources.h"

#include <array>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/paths.h"

namespace engine {

std::optional<std::string> LoadTextAsset(std::string_view resourcePath) {
  std::filesystem::path relative{std::string(resourcePath)};
  if (relative.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  const std::filesystem::path base = AssetsRoot() / relative;
  // The order decides between files that share a stem: with both X.csv and X.json present, the
  // .csv is returned. The empty extension lets a path that already ends in its own extension
  // match.
  static constexpr std::array<const char*, 4> kExtensions = {".csv", ".json", ".txt", ""};
  for (const char* extension : kExtensions) {
    std::filesystem::path candidate = base;
    candidate += extension;
    bool found = false;
    auto bytes = ReadRegularFileBytes(candidate, found);
    if (found) return bytes;
  }
  return std::nullopt;
}

std::string LoadTextAssetOrThrow(std::string_view resourcePath) {
  if (auto text = LoadTextAsset(resourcePath)) return std::move(*text);
  throw ResourceError(fmt::format("resource \"{}\" not found under {}", resourcePath, AssetsRoot().string()));
}

}  // namespace engine
