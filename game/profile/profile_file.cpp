/*
 * Converts a store between its encrypted line and a dictionary, and keeps numbered copies of files
 * in the save folder. LoadProfileLine parses the defaults and then has DecodeProfileLine decrypt
 * and parse the saved line; EncryptProfileText goes the other way with the same password. A saved
 * line that cannot be used comes back as a reason in words, while defaults that cannot be parsed
 * throw. StoreKind only supplies the wording of the messages.
 */
#include "game/profile/profile_file.h"

#include <charconv>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/resources.h"
#include "game/data/des_code.h"
#include "game/data/file_tool.h"
#include "game/profile/profile_json.h"

namespace game {
namespace {

// Ignores case by setting bit 0x20, which turns 'N' (0x4E) into 'n' (0x6E), so "NULL" matches too.
// The length test keeps the loop within the text.
bool IsNullWord(std::string_view text) {
  if (text.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    if ((text[i] | 0x20) != "null"[i]) return false;
  }
  return true;
}

// "a profile", "an exchange activity store".
std::string WithArticle(std::string_view what) {
  const bool vowel =
      !what.empty() && std::string_view("aeiouAEIOU").find(what.front()) != std::string_view::npos;
  return fmt::format("{} {}", vowel ? "an" : "a", what);
}

}  // namespace

std::string DefaultProfileText() {
  return engine::LoadTextAssetOrThrow(kDefaultProfileResource);
}

ProfileDictionary ParseDefaultProfile(std::string_view text, const StoreKind& kind) {
  std::string error;
  auto dictionary = ParseProfileJson(text, &error);
  if (!dictionary) {
    throw engine::ResourceError(fmt::format("the default {} \"{}\" is not a JSON object: {}", kind.what,
                                            kind.defaultResource, error));
  }
  return std::move(*dictionary);
}

std::optional<ProfileDictionary> DecodeProfileLine(std::string_view line, std::string* why,
                                                   const StoreKind& kind) {
  const auto fail = [why](std::string reason) -> std::optional<ProfileDictionary> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (line.empty() || IsNullWord(line)) return fail(fmt::format("it holds no {}", kind.what));
  const std::string password = DesCode::PassWord();
  const auto json = DesCode::DecryptDES(line, password);
  std::string error;
  auto dictionary = json ? ParseProfileJson(*json, &error) : std::nullopt;
  if (dictionary) return dictionary;
  // Asked only once no dictionary came out, whether decryption failed or gave text that is not
  // JSON, since a wrong key can lead to either.
  if (DesCode::EncryptedUnderOtherKeys(line, password)) {
    return fail(
        fmt::format("it was written under other DesKeys than the ones in force, {}", DesCode::KeysOrigin()));
  }
  // Must come before the last message: error is filled only when there was decrypted text to
  // parse.
  if (!json) return fail("it does not decrypt with this install's key");
  return fail(fmt::format("its content is not {}: {}", WithArticle(kind.what), error));
}

ProfileLoad LoadProfileLine(std::optional<std::string_view> savedLine, std::string_view defaultText,
                            const StoreKind& kind) {
  ProfileLoad load;
  // Parsed even when the saved line turns out to be good, so broken defaults throw on any load.
  load.defaults = ParseDefaultProfile(defaultText, kind);
  if (!savedLine) {
    load.why = "it cannot be read";
  } else {
    load.saved = DecodeProfileLine(*savedLine, &load.why, kind);
  }
  return load;
}

std::string EncryptProfileText(std::string_view json, const StoreKind& kind) {
  auto line = DesCode::EncryptDES(json, DesCode::PassWord());
  if (!line)
    throw engine::EngineError(fmt::format("the {} cannot be encrypted with this install's key", kind.what));
  return std::move(*line);
}

std::filesystem::path SaveFolderPath(std::string_view fileName) {
  return std::filesystem::path(FileTool::RootPath()) / std::string(fileName);
}

std::filesystem::path KeepCopyBeside(std::string_view fileName, std::string_view tag) {
  const std::filesystem::path source = SaveFolderPath(fileName);
  const auto bytes = engine::ReadFileBytes(source);
  if (!bytes) throw engine::IoError(fmt::format("cannot read {} to keep a copy of it", source.string()));

  const std::string prefix = fmt::format("{}.{}-", source.filename().string(), tag);
  const std::filesystem::path folder = source.parent_path();
  int newest = 0;
  std::error_code ec;
  // The error_code overloads end the loop instead of throwing. The test after the loop then
  // refuses to pick a number from a partial listing, which could miss the highest one.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(name).substr(prefix.size());
    int n = 0;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The rest of the name must be a number to its last character, so "PlayerData.old-2.tmp" is
    // ignored. With copies 1 and 3 present, newest is 3 and the next is 4; the gap at 2 is not
    // filled.
    if (parsed.ec == std::errc{} && parsed.ptr == digits.data() + digits.size() && n > newest) newest = n;
  }
  if (ec) throw engine::IoError(fmt::format("cannot list {}: {}", folder.string(), ec.message()));

  const auto copyPath = [&](int n) {
    std::filesystem::path copy = source;
    // += appends to the file name itself, whereas / would make a path inside it.
    copy += fmt::format(".{}-{}", tag, n);
    return copy;
  };
  // Only the newest copy is compared. If it cannot be read, the comparison is false and a new copy
  // is written.
  if (newest > 0 && engine::ReadFileBytes(copyPath(newest)) == bytes) return copyPath(newest);
  const std::filesystem::path copy = copyPath(newest + 1);
  engine::WriteFileAtomic(copy, *bytes);
  return copy;
}

}  // namespace game
