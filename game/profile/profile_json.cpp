/*
 * Converts profile JSON to a ProfileDictionary and back without an intermediate JSON tree. For
 * reading, the parser's events drive a stack of frames: scalars pass the number rules and land in
 * the innermost open container, a closed container is handed to its parent, and the outermost
 * object becomes the result. For writing, a stack of positions walks the dictionary and appends to
 * a single string. A reader or writer object serves one document only, since its stack and output
 * carry over.
 */
#include "game/profile/profile_json.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

using Json = nlohmann::json;

// A value out of range becomes 0; it is neither clamped nor wrapped. -2147483648 is kept,
// -2147483649 gives 0.
ProfileValue IntegerLiteral(std::int64_t value) {
  const bool fits =
      value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
  return ProfileValue(fits ? static_cast<std::int32_t>(value) : std::int32_t{0});
}

// nlohmann hands over every literal it does not keep as a 64-bit integer here,
// with its text: real floats, and integers too long for 64 bits.
ProfileValue FloatLiteral(const std::string& text) {
  // Without a point or exponent the text is an integer too long for 64 bits, such as
  // 99999999999999999999. It becomes integer 0, not float 0, so the kind still follows the
  // literal.
  if (text.find_first_of(".eE") == std::string::npos) return ProfileValue(std::int32_t{0});
  float value = 0.0f;
  // Read from the text, not from nlohmann's double, so the float is the nearest
  // one to the literal rather than a double rounded a second time.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // 1e39 is valid JSON but beyond the float range; from_chars reports that as an error and the
  // value ends up 0.
  if (result.ec != std::errc{}) value = 0.0f;
  return ProfileValue(value);
}

// Builds ProfileValues straight from the parser's events, one frame per open
// object or array.
class ProfileSax : public nlohmann::json_sax<Json> {
 public:
  // Filled when the top object closes, which does not yet mean success: in "{} x" the text after
  // it still fails the parse.
  std::optional<ProfileDictionary> result;
  std::string error;

  bool null() override { return Put(ProfileValue::Null()); }
  bool boolean(bool value) override { return Put(ProfileValue(value)); }
  bool number_integer(number_integer_t value) override { return Put(IntegerLiteral(value)); }
  // nlohmann reports literals without a minus sign here. The comparison is made unsigned, so that
  // a value above the signed 64-bit range cannot turn negative and pass: 2147483647 is kept,
  // 2147483648 gives 0.
  bool number_unsigned(number_unsigned_t value) override {
    const auto limit = static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max());
    return Put(ProfileValue(value <= limit ? static_cast<std::int32_t>(value) : std::int32_t{0}));
  }
  bool number_float(number_float_t, const string_t& text) override { return Put(FloatLiteral(text)); }
  bool string(string_t& value) override { return Put(ProfileValue(std::move(value))); }
  bool binary(binary_t&) override { return true; }

  bool start_object(std::size_t) override { return Open(false); }
  // The key waits in its object's frame until the value is complete. In {"a":{"b":1}} the inner
  // object has its own frame, so "a" is still there when that object closes.
  bool key(string_t& name) override {
    stack_.back().key = std::move(name);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }

  // Runs for syntax errors only. When Open or Put returns false the parser just stops, so the
  // message they set is not overwritten.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    error = e.what();
    return false;
  }

 private:
  // One open container; isList decides whether list or dictionary is filled, and key matters only
  // for a dictionary.
  struct Frame {
    bool isList = false;
    ProfileDictionary dictionary;
    ProfileList list;
    std::string key;
  };

  bool Open(bool isList) {
    if (stack_.empty() && isList) {
      error = "the JSON text is not an object";
      return false;
    }
    // The size counts the containers already open, so the 64th level is still accepted and the
    // 65th refused.
    if (stack_.size() >= static_cast<size_t>(kMaxProfileNesting)) {
      error = fmt::format("objects and arrays nest deeper than {} levels", kMaxProfileNesting);
      return false;
    }
    stack_.emplace_back().isList = isList;
    return true;
  }

  // The frame is moved out and popped first, because Put stores into the top frame, which must by
  // then be the parent.
  bool Close() {
    Frame finished = std::move(stack_.back());
    stack_.pop_back();
    // Open refuses a list at the top, so the last frame to close holds a dictionary.
    if (stack_.empty()) {
      result = std::move(finished.dictionary);
      return true;
    }
    if (finished.isList) return Put(ProfileValue(std::move(finished.list)));
    return Put(ProfileValue(std::move(finished.dictionary)));
  }

  bool Put(ProfileValue value) {
    // No open container means the whole text is a bare value such as 5.
    if (stack_.empty()) {
      error = "the JSON text is not an object";
      return false;
    }
    Frame& frame = stack_.back();
    if (frame.isList) {
      frame.list.push_back(std::move(value));
    } else {
      // A repeated key keeps its last value: {"a":1,"a":2} gives 2.
      frame.dictionary.insert_or_assign(frame.key, std::move(value));
    }
    return true;
  }

  std::vector<Frame> stack_;
};

// Writes one dictionary with an explicit stack of open containers.
class ProfileJsonWriter {
 public:
  // indent < 0: compact.
  explicit ProfileJsonWriter(int indent) : indent_(indent) {}

  // Each pass either closes the top container or writes one of its entries. {"a":[1,2]} opens the
  // object, writes the key, opens the list, writes 1 and 2, then closes both. The stack points
  // into root, which must not change meanwhile, and the text is moved out at the end.
  std::string Write(const ProfileDictionary& root) {
    Open(ProfileValue::Kind::Dictionary, &root, nullptr);
    while (!open_.empty()) {
      Container& top = open_.back();
      if (top.AtEnd()) {
        // Read before the pop, which destroys top. Popping first also makes the depth that of the
        // parent, so the closer lines up with the line that opened it; an empty container stays {}
        // or [] on one line.
        const bool empty = top.IsEmpty();
        const char closer = top.dictionary ? '}' : ']';
        open_.pop_back();
        if (!empty) Newline(open_.size());
        out_ += closer;
        continue;
      }
      if (!top.first) out_ += ',';
      top.first = false;
      Newline(open_.size());
      const ProfileValue* value = nullptr;
      if (top.dictionary) {
        AppendString(top.member->first);
        out_ += indent_ < 0 ? ":" : ": ";
        value = &top.member->second;
        // Advanced before the value is written, so that the parent continues with its next member
        // once a nested container has closed.
        ++top.member;
      } else {
        value = &(*top.list)[top.index++];
      }
      // top is not used past this point: opening a container may move it.
      switch (value->kind()) {
        case ProfileValue::Kind::Dictionary:
          Open(ProfileValue::Kind::Dictionary, &value->AsDictionary(), nullptr);
          break;
        case ProfileValue::Kind::List:
          Open(ProfileValue::Kind::List, nullptr, &value->AsList());
          break;
        default:
          AppendScalar(*value);
          break;
      }
    }
    return std::move(out_);
  }

 private:
  // A position inside one container. A non-null dictionary selects member as the cursor, otherwise
  // list and index are used.
  struct Container {
    const ProfileDictionary* dictionary = nullptr;
    ProfileDictionary::const_iterator member;
    const ProfileList* list = nullptr;
    size_t index = 0;
    bool first = true;

    bool AtEnd() const { return dictionary ? member == dictionary->end() : index == list->size(); }
    bool IsEmpty() const { return dictionary ? dictionary->empty() : list->empty(); }
  };

  void Open(ProfileValue::Kind kind, const ProfileDictionary* dictionary, const ProfileList* list) {
    Container container;
    if (kind == ProfileValue::Kind::Dictionary) {
      container.dictionary = dictionary;
      container.member = dictionary->begin();
      out_ += '{';
    } else {
      container.list = list;
      out_ += '[';
    }
    open_.push_back(container);
  }

  void Newline(size_t depth) {
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(static_cast<size_t>(indent_) * depth, ' ');
  }

  // The range test excludes bytes from 0x80 up whether char is signed (they are negative) or
  // unsigned (they exceed 0x7f).
  void AppendString(const std::string& text) {
    // Printable ASCII without a quote or a backslash is written as it is;
    // anything else as nlohmann escapes it.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
      out_ += '"';
      out_ += text;
      out_ += '"';
      return;
    }
    // The replace handler matters: by default dump throws on invalid UTF-8. Valid non-ASCII
    // characters stay unescaped.
    out_ += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  void AppendScalar(const ProfileValue& value) {
    switch (value.kind()) {
      case ProfileValue::Kind::Int:
      case ProfileValue::Kind::Float:
        out_ += value.ToText();
        return;
      case ProfileValue::Kind::Bool:
        // Not ToText, whose "True" and "False" are not JSON.
        out_ += value.AsBool() ? "true" : "false";
        return;
      case ProfileValue::Kind::String:
        AppendString(value.AsString());
        return;
      case ProfileValue::Kind::Null:
        out_ += "null";
        return;
      // Write opens containers itself and does not pass them here.
      case ProfileValue::Kind::Dictionary:
      case ProfileValue::Kind::List:
        return;
    }
  }

  int indent_;
  std::string out_;
  std::vector<Container> open_;
};

}  // namespace

std::optional<ProfileDictionary> ParseProfileJson(std::string_view text, std::string* error) {
  ProfileSax sax;
  const bool parsed = Json::sax_parse(text, &sax);
  if (!parsed || !sax.result) {
    if (error) *error = !sax.error.empty() ? sax.error : "the JSON text is not an object";
    return std::nullopt;
  }
  return std::move(sax.result);
}

std::string WriteProfileJson(const ProfileDictionary& dictionary) {
  return ProfileJsonWriter(-1).Write(dictionary);
}

// A negative indent would select the compact form, so it is raised to 0, which still breaks lines.
std::string WriteProfileJsonIndented(const ProfileDictionary& dictionary, int indent) {
  return ProfileJsonWriter(indent < 0 ? 0 : indent).Write(dictionary);
}

}  // namespace game
