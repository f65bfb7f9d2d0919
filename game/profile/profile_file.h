// The profile file "PlayerData" in the writable folder and the default profile
// "Data/PlayerData" it starts from. The file holds one line: the profile as
// compact JSON, encrypted (at first start, the shipped defaults).
// Shared by the profile store and the profile tool.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/profile/profile_value.h"

namespace game {

inline constexpr std::string_view kPlayerDataFileName = "PlayerData";
inline constexpr std::string_view kDefaultProfileResource = "Data/PlayerData";

// What the messages about a stored file call it ("profile", "exchange activity
// store") and the shipped resource its defaults come from. Every store built
// like the profile (JsonStore) has one.
struct StoreKind {
  std::string_view what;
  std::string_view defaultResource;
};
inline constexpr StoreKind kProfileStore{"profile", kDefaultProfileResource};

// The default profile's text as shipped; engine::ResourceError when it is missing.
std::string DefaultProfileText();

// The default store's dictionary; engine::ResourceError, naming the store and
// its resource, when the text is not a JSON object.
ProfileDictionary ParseDefaultProfile(std::string_view text, const StoreKind& kind = kProfileStore);

// The store in one line of the file: nullopt when the line is empty or "null",
// does not decrypt with this install's password (or was written under other
// DesKeys), or is not a JSON object; *why then says which, naming the store.
std::optional<ProfileDictionary> DecodeProfileLine(std::string_view line, std::string* why = nullptr,
                                                   const StoreKind& kind = kProfileStore);

// What loading makes of the saved file's first line (nullopt: the file cannot
// be read) and the default profile's text, touching no file: the saved
// profile when the line holds one, else why not. engine::ResourceError when
// the default text is not a JSON object.
struct ProfileLoad {
  std::optional<ProfileDictionary> saved;
  ProfileDictionary defaults;
  std::string why;
};
ProfileLoad LoadProfileLine(std::optional<std::string_view> savedLine, std::string_view defaultText,
                            const StoreKind& kind = kProfileStore);

// The line to store for this JSON text; engine::EngineError when it does not encrypt.
std::string EncryptProfileText(std::string_view json, const StoreKind& kind = kProfileStore);

// Keeps the bytes of the file (a name under FileTool::RootPath()) beside it as
// "<name>.<tag>-<n>", n one above the highest number taken, so an earlier copy
// is never overwritten. The copy is written atomically: it is whole or absent.
// When the newest copy holds the same bytes already, that one is returned and
// none is added. Returns the copy's path; engine::IoError when it cannot.
std::filesystem::path KeepCopyBeside(std::string_view fileName, std::string_view tag);

// Full path of a file under FileTool::RootPath().
std::filesystem::path SaveFolderPath(std::string_view fileName);

}  // namespace game
