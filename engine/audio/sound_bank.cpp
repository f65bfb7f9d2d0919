#include "engine/audio/sound_bank.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/audio/wav_file.h"
#include "engine/core/errors.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// One member of an entry as the reader needs it: a text, a number, a truth
// value, or something else (null, an object, a list).
struct Member {
  enum class Kind { Text, Number, Boolean, Other };
  Kind kind = Kind::Other;
  std::string text;
  double number = 0.0;
  bool truth = false;
};

// One element of the container's "Items": an object's members in the order
// met (a key met twice keeps its last value), or no object at all.
struct Entry {
  bool isObject = false;
  std::vector<std::pair<std::string, Member>> members;

  const Member* Find(std::string_view key) const {
    for (const auto& [name, member] : members) {
      if (name == key) return &member;
    }
    return nullptr;
  }
  Member& Put(std::string key) {
    for (auto& [name, member] : members) {
      if (name == key) return member = Member{};
    }
    return members.emplace_back(std::move(key), Member{}).second;
  }
};

// Reads the container from the parser's events into its entries, without a
// JSON tree: the top object, its "Items" list (the last one, as a key met
// twice keeps its last value) and the members of each element of that list.
class ContainerReader : public nlohmann::json_sax<Json> {
 public:
  bool isObject = false;
  bool hasItems = false;
  std::vector<Entry> entries;

  bool null() override { return Scalar(Member{}); }
  bool boolean(bool value) override {
    Member member;
    member.kind = Member::Kind::Boolean;
    member.truth = value;
    return Scalar(std::move(member));
  }
  bool number_integer(number_integer_t value) override { return Number(static_cast<double>(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Number(static_cast<double>(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Number(value); }
  bool string(string_t& value) override {
    Member member;
    member.kind = Member::Kind::Text;
    member.text = std::move(value);
    return Scalar(std::move(member));
  }
  bool binary(binary_t&) override { return Scalar(Member{}); }

  bool start_object(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_array() override { return Close(); }
  bool key(string_t& name) override {
    if (depth_ == kTopDepth) {
      topKey_ = std::move(name);
    } else if (InEntryObject()) {
      entryKey_ = std::move(name);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // How deep the parser is: the top object at 1, the Items list at 2, an
  // entry at 3.
  static constexpr int kTopDepth = 1;
  static constexpr int kListDepth = 2;
  static constexpr int kEntryDepth = 3;

  bool InList() const { return inItems_ && depth_ == kListDepth; }
  bool InEntryObject() const { return inItems_ && depth_ == kEntryDepth && entries.back().isObject; }

  bool Number(double value) {
    Member member;
    member.kind = Member::Kind::Number;
    member.number = value;
    return Scalar(std::move(member));
  }
  bool Scalar(Member member) {
    if (depth_ == 0) return false;  // the text is no object
    if (depth_ == kTopDepth && topKey_ == "Items") {
      hasItems = false;
      entries.clear();
    } else if (InList()) {
      entries.emplace_back();
    } else if (InEntryObject()) {
      entries.back().Put(std::move(entryKey_)) = std::move(member);
    }
    return true;
  }
  bool Open(bool object) {
    if (depth_ == 0) {
      if (!object) return false;
      isObject = true;
    } else if (depth_ == kTopDepth && topKey_ == "Items") {
      hasItems = !object;
      inItems_ = !object;
      entries.clear();
    } else if (InList()) {
      entries.emplace_back().isObject = object;
    } else if (InEntryObject()) {
      entries.back().Put(std::move(entryKey_));
    }
    ++depth_;
    return true;
  }
  bool Close() {
    --depth_;
    if (depth_ == kTopDepth) inItems_ = false;
    return true;
  }

  int depth_ = 0;
  bool inItems_ = false;
  std::string topKey_;
  std::string entryKey_;
};

// The entry's text member, or `fallback` when it has none; a member of
// another type is a problem.
std::string TextMember(const Entry& entry, const char* key, const char* fallback) {
  const Member* found = entry.Find(key);
  if (found == nullptr) {
    if (fallback != nullptr) return fallback;
    throw ResourceError(fmt::format("has no \"{}\"", key));
  }
  if (found->kind != Member::Kind::Text || found->text.empty())
    throw ResourceError(fmt::format("\"{}\" must be a non-empty text", key));
  return found->text;
}

// A file name is inside the assets folder when it is relative and has no ".."
// part.
bool InsideAssets(std::string_view file) {
  if (file.starts_with('/')) return false;
  for (size_t start = 0; start <= file.size();) {
    const size_t end = std::min(file.find('/', start), file.size());
    if (file.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

AudioItem ReadEntry(const Entry& entry) {
  if (!entry.isObject) throw ResourceError("is not a JSON object");
  AudioItem item;
  item.name = TextMember(entry, "Name", nullptr);
  item.category = TextMember(entry, "Category", "Sound");
  item.file = TextMember(entry, "File", nullptr);
  if (const Member* volume = entry.Find("Volume")) {
    if (volume->kind != Member::Kind::Number || !(volume->number >= 0.0 && volume->number <= 1.0))
      throw ResourceError("\"Volume\" must be a number from 0 to 1");
    item.volume = static_cast<float>(volume->number);
  }
  if (const Member* loop = entry.Find("Loop")) {
    if (loop->kind != Member::Kind::Boolean) throw ResourceError("\"Loop\" must be true or false");
    item.loop = loop->truth;
  }
  if (!InsideAssets(item.file))
    throw ResourceError(fmt::format("\"File\" {} must lie inside the assets folder", item.file));
  item.length = static_cast<float>(ReadWavInfo(AssetsRoot() / item.file).Seconds());
  return item;
}

}  // namespace

SoundBank LoadSoundBank(std::string_view resourcePath) {
  const std::string text = LoadTextAssetOrThrow(resourcePath);
  ContainerReader container;
  if (!Json::sax_parse(text, &container) || !container.isObject)
    throw ResourceError(fmt::format("resource \"{}\" is not a JSON object", resourcePath));
  if (!container.hasItems)
    throw ResourceError(fmt::format("resource \"{}\" has no \"Items\" list", resourcePath));

  SoundBank bank;
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < container.entries.size(); ++i) {
    const Entry& entry = container.entries[i];
    std::string label = fmt::format("Items/{}", i);
    if (entry.isObject) {
      const Member* name = entry.Find("Name");
      if (name != nullptr && name->kind == Member::Kind::Text && !name->text.empty()) label = name->text;
    }
    try {
      AudioItem item = ReadEntry(entry);
      if (!names.insert(item.name).second) throw ResourceError("names an item listed before");
      bank.items.push_back(std::move(item));
    } catch (const EngineError& error) {
      bank.problems.push_back({label, error.what()});
    }
  }
  return bank;
}

void RegisterSoundBank(AudioSystem& audio, const SoundBank& bank) {
  for (const AudioItem& item : bank.items) audio.RegisterItem(item);
}

}  // namespace engine
