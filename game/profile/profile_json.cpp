#include "game/profile/profile_json.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

ProfileValue IntegerLiteral(std::int64_t value) {
  const bool fits =
      value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
  return ProfileValue(fits ? static_cast<std::int32_t>(value) : std::int32_t{0});
}

// nlohmann hands over every literal it does not keep as a 64-bit integer here,
// with its text: real floats, and integers too long for 64 bits.
ProfileValue FloatLiteral(const std::string& text) {
  if (text.find_first_of(".eE") == std::string::npos) return ProfileValue(std::int32_t{0});
  float value = 0.0f;
  // Read from the text, not from nlohmann's double, so the float is the nearest
  // one to the literal rather than a double rounded a second time.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{}) value = 0.0f;
  return ProfileValue(value);
}

// Builds ProfileValues straight from the parser's events.
class ProfileSax : public nlohmann::json_sax<Json> {
 public:
  std::optional<ProfileDictionary> result;
  std::string error;

  bool null() override { return true; }
  bool boolean(bool value) override { return Put(ProfileValue(value)); }
  bool number_integer(number_integer_t value) override { return Put(IntegerLiteral(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    const auto limit = static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max());
    return Put(ProfileValue(value <= limit ? static_cast<std::int32_t>(value) : std::int32_t{0}));
  }
  bool number_float(number_float_t, const string_t& text) override { return Put(FloatLiteral(text)); }
  bool string(string_t& value) override { return Put(ProfileValue(std::move(value))); }
  bool binary(binary_t&) override { return true; }

  bool start_object(std::size_t) override {
    if (skipDepth_ > 0) {
      ++skipDepth_;
    } else {
      stack_.emplace_back();
    }
    return true;
  }
  bool key(string_t& name) override {
    if (skipDepth_ == 0) stack_.back().key = std::move(name);
    return true;
  }
  bool end_object() override {
    if (skipDepth_ > 0) {
      --skipDepth_;
      return true;
    }
    ProfileDictionary finished = std::move(stack_.back().dictionary);
    stack_.pop_back();
    if (stack_.empty()) {
      result = std::move(finished);
      return true;
    }
    return Put(ProfileValue(std::move(finished)));
  }
  bool start_array(std::size_t) override {
    ++skipDepth_;
    return true;
  }
  bool end_array() override {
    --skipDepth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  struct Frame {
    ProfileDictionary dictionary;
    std::string key;
  };

  bool Put(ProfileValue value) {
    // A scalar at the top level, or anything inside an array, is dropped.
    if (skipDepth_ > 0 || stack_.empty()) return true;
    Frame& frame = stack_.back();
    frame.dictionary.insert_or_assign(frame.key, std::move(value));
    return true;
  }

  std::vector<Frame> stack_;
  int skipDepth_ = 0;
};

void AppendString(std::string& out, const std::string& text) {
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendNewline(std::string& out, int indent, int depth) {
  if (indent < 0) return;
  out += '\n';
  out.append(static_cast<size_t>(indent * depth), ' ');
}

void AppendDictionary(std::string& out, const ProfileDictionary& dictionary, int indent, int depth);

void AppendValue(std::string& out, const ProfileValue& value, int indent, int depth) {
  switch (value.kind()) {
    case ProfileValue::Kind::Int:
    case ProfileValue::Kind::Float:
      out += value.ToText();
      return;
    case ProfileValue::Kind::Bool:
      out += value.AsBool() ? "true" : "false";
      return;
    case ProfileValue::Kind::String:
      AppendString(out, value.AsString());
      return;
    case ProfileValue::Kind::Dictionary:
      AppendDictionary(out, value.AsDictionary(), indent, depth);
      return;
  }
}

void AppendDictionary(std::string& out, const ProfileDictionary& dictionary, int indent, int depth) {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : dictionary) {
    if (!first) out += ',';
    first = false;
    AppendNewline(out, indent, depth + 1);
    AppendString(out, key);
    out += indent < 0 ? ":" : ": ";
    AppendValue(out, value, indent, depth + 1);
  }
  if (!dictionary.empty()) AppendNewline(out, indent, depth);
  out += '}';
}

}  // namespace

std::optional<ProfileDictionary> ParseProfileJson(std::string_view text, std::string* error) {
  ProfileSax sax;
  const bool parsed = Json::sax_parse(text, &sax);
  if (!parsed || !sax.result) {
    if (error) *error = parsed ? "the JSON text is not an object" : sax.error;
    return std::nullopt;
  }
  return std::move(sax.result);
}

std::string WriteProfileJson(const ProfileDictionary& dictionary) {
  std::string out;
  AppendDictionary(out, dictionary, -1, 0);
  return out;
}

std::string WriteProfileJsonIndented(const ProfileDictionary& dictionary, int indent) {
  std::string out;
  AppendDictionary(out, dictionary, indent < 0 ? 0 : indent, 0);
  return out;
}

}  // namespace game
