// Text assets by resource path without extension: "Data/ModelData" finds
// <assets>/Data/ModelData.csv, .json or .txt, read as bytes (no newline
// translation, so CR LF tables arrive exactly as shipped).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The asset's bytes, or nullopt when no file of that path exists. Paths that
// climb out of the assets folder ("..") or are absolute are refused (nullopt).
std::optional<std::string> LoadTextAsset(std::string_view resourcePath);

// Like LoadTextAsset, but throws ResourceError naming the path when it is missing.
std::string LoadTextAssetOrThrow(std::string_view resourcePath);

}  // namespace engine
