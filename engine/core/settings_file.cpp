/*
 * Turns settings-file bytes into a map of values and back, without losing values the typed getters
 * cannot use. Reading takes two passes: JsonScanner checks the grammar and marks where keys and
 * values lie, then ReadContent types a value's text, which is kept beside the result. Writing
 * prefers that kept text, and ContentText makes JSON for values set since. Strings that are not
 * UTF-8 leave through EncodeBytes and return through DecodeBytes, so the second must undo exactly
 * what the first does. The later steps rely on the scanner having accepted the text.
 */
#include "engine/core/settings_file.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/text_bytes.h"

namespace engine {
namespace {

// An object whose one member has this name and holds a decodable string is read as bytes. Renaming
// it would leave such strings in existing files unread.
constexpr std::string_view kBytesMember = "bytes";

// Walks JSON text (RFC 8259) and says where each value ends. It reads every
// number the grammar allows, 1e400 included, which nlohmann::json refuses; the
// settings keep such a number rather than lose the whole file over it.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {
    // A UTF-8 byte order mark is stepped over. Offsets from At() still count from the start of the
    // text, mark included.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  }

  std::size_t At() const { return at_; }
  bool AtEnd() const { return at_ >= text_.size(); }
  // Blanks before the character are consumed even when it does not match, but nothing else is, so
  // a caller may try ',' and then a closing bracket.
  bool Next(char c) {
    SkipBlanks();
    if (AtEnd() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(text_[at_])) ++at_;
  }

  // Leaves at_ just past the closing quote. Raw control characters, bad escapes, bytes that are
  // not UTF-8 and a missing closing quote are refused, and one such string makes ParseSettingsFile
  // refuse the whole file.
  bool String() {
    SkipBlanks();
    if (AtEnd() || text_[at_] != '"') return false;
    ++at_;
    while (!AtEnd()) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!Escape()) return false;
        continue;
      }
      const std::size_t length = Utf8SequenceAt(text_, at_);
      if (length == 0) return false;
      at_ += length;
    }
    return false;
  }

  // One value, containers walked without recursion so that depth costs no stack.
  bool Value() {
    // For [1,{}] this holds ']' while 1 is read; the comma leads on to {}, which is complete at
    // once, and the final ']' empties the stack.
    std::vector<char> open;  // the closing bracket of each container entered
    while (true) {
      SkipBlanks();
      if (AtEnd()) return false;
      const char c = text_[at_];
      if (c == '{' || c == '[') {
        ++at_;
        const char close = c == '{' ? '}' : ']';
        if (Next(close)) {
          // An empty container is a whole value.
        } else {
          open.push_back(close);
          if (close == '}' && !Member()) return false;
          continue;
        }
      } else if (!Scalar()) {
        return false;
      }
      // A value is complete: close what it completes, or go on to the next element.
      while (true) {
        // Tested before Next can skip blanks, so At() stays right after the value's last
        // character. ParseSettingsFile cuts the value text there; with a trailing blank,
        // IsWholeNumberText would not take "12 " for a whole number.
        if (open.empty()) return true;
        if (Next(',')) {
          if (open.back() == '}' && !Member()) return false;
          // Back to the outer loop, which demands another value, so a trailing comma as in [1,] is
          // refused.
          break;
        }
        if (!Next(open.back())) return false;
        open.pop_back();
      }
    }
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // A key and its ':'.
  bool Member() { return String() && Next(':'); }

  bool Scalar() {
    const char c = text_[at_];
    if (c == '"') return String();
    if (c == '-' || IsDigit(c)) return Number();
    for (std::string_view word : {"true", "false", "null"}) {
      if (text_.substr(at_).starts_with(word)) {
        at_ += word.size();
        return true;
      }
    }
    return false;
  }

  bool Digits() {
    const std::size_t start = at_;
    while (!AtEnd() && IsDigit(text_[at_])) ++at_;
    return at_ > start;
  }

  bool Number() {
    if (text_[at_] == '-') ++at_;
    if (!AtEnd() && text_[at_] == '0') {
      // A leading zero stands alone: 01 stops after the 0, and the 1 then fails where a comma or
      // closing bracket is expected.
      ++at_;
    } else if (!Digits()) {
      return false;
    }
    if (!AtEnd() && text_[at_] == '.') {
      ++at_;
      if (!Digits()) return false;
    }
    if (!AtEnd() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (!AtEnd() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (!Digits()) return false;
    }
    return true;
  }

  // Reads four hex digits from `from` without moving at_. The length check must come first, as
  // from_chars is handed a fixed range of four characters; the end check refuses fewer digits, as
  // in "12g4".
  std::optional<unsigned> Hex4(std::size_t from) const {
    if (text_.size() < from + 4) return std::nullopt;
    unsigned unit = 0;
    const char* first = text_.data() + from;
    const auto [end, error] = std::from_chars(first, first + 4, unit, 16);
    if (error != std::errc() || end != first + 4) return std::nullopt;
    return unit;
  }

  // At a backslash inside a string. A \u escape of a surrogate must be a pair.
  bool Escape() {
    ++at_;
    if (AtEnd()) return false;
    const char c = text_[at_];
    if (c != 'u') {
      if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) return false;
      ++at_;
      return true;
    }
    // at_ stands on the 'u', so the digits begin one further on, and 5 steps pass the 'u' and its
    // digits.
    const std::optional<unsigned> unit = Hex4(at_ + 1);
    if (!unit) return false;
    at_ += 5;
    if (*unit >= 0xDC00 && *unit <= 0xDFFF) return false;
    if (*unit < 0xD800 || *unit > 0xDBFF) return true;
    if (!text_.substr(at_).starts_with("\\u")) return false;
    const std::optional<unsigned> low = Hex4(at_ + 2);
    if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
    at_ += 6;
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// True for 12 and -5, false for 1.0 and 1e2, which ReadContent then reads as floats.
bool IsWholeNumberText(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The bytes of a string that is not UTF-8, as text that is.
std::string EncodeBytes(std::string_view bytes) {
  std::string text;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = Utf8SequenceAt(bytes, at);
    if (length == 0) {
      text += fmt::format("\\x{:02x}", static_cast<unsigned char>(bytes[at]));
      ++at;
    } else if (bytes[at] == '\\') {
      // Doubled so that a real backslash followed by "xff" is not taken for the escape of byte
      // 0xFF when read back.
      text += "\\\\";
      ++at;
    } else {
      text += bytes.substr(at, length);
      at += length;
    }
  }
  return text;
}

// The text a\xff gives the two bytes 61 FF, and a doubled backslash gives one. Another backslash
// sequence, or one cut short, gives nullopt, and ReadContent then keeps the object unread.
std::optional<std::string> DecodeBytes(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\\') {
      bytes += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '\\') {
      bytes += '\\';
      ++at;
    } else if (at + 3 < text.size() && text[at + 1] == 'x') {
      unsigned value = 0;
      const char* first = text.data() + at + 2;
      const auto [end, error] = std::from_chars(first, first + 2, value, 16);
      if (error != std::errc() || end != first + 2) return std::nullopt;
      bytes += static_cast<char>(value);
      // Three here and one from the loop pass the four characters of the escape.
      at += 3;
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

void LogOutOfRange(std::string_view key, std::string_view text, std::string_view range) {
  Log("settings: {} holds {}, out of range for {}; it stays in the file, unread", QuoteForDisplay(key),
      EscapeForDisplay(text, kShownTextLimit), range);
}

// The content of a value's JSON text (checked by JsonScanner).
SettingsValue::Content ReadContent(std::string_view key, std::string_view text) {
  const char* end = text.data() + text.size();
  if (IsWholeNumberText(text)) {
    int number = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error == std::errc() && stop == end) return number;
    // A whole number too big for an int is not tried as a float: 3000000000 is logged and keeps
    // its file text.
    LogOutOfRange(key, text, "a whole number (-2147483648 to 2147483647)");
    return std::monostate{};
  }
  const char first = text.front();
  if (first == '-' || (first >= '0' && first <= '9')) {
    double number = 0.0;
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Parsed as a double so that 1e39 can be compared with the float limit before narrowing; 1e400
    // overflows even the double, which from_chars reports as an error.
    if (error == std::errc() && stop == end && std::fabs(number) <= std::numeric_limits<float>::max()) {
      return static_cast<float>(number);
    }
    LogOutOfRange(key, text, "a number (at most 3.4e+38 either way)");
    return std::monostate{};
  }
  // Booleans, null and arrays are kept unread.
  if (first != '"' && first != '{') return std::monostate{};
  // Parsing without exceptions gives a discarded value on error, which is neither string nor
  // object and so ends up unread.
  const nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_string()) return value.get<std::string>();
  if (value.is_object() && value.size() == 1) {
    const auto bytes = value.find(kBytesMember);
    if (bytes != value.end() && bytes->is_string()) {
      if (auto decoded = DecodeBytes(bytes->get_ref<const std::string&>())) return *std::move(decoded);
    }
  }
  return std::monostate{};
}

// A float is dumped with its fraction or exponent, so 2.0f is written as 2.0 and comes back as a
// float, where 2 would come back as an int.
std::string ContentText(const SettingsValue::Content& content) {
  if (const auto* text = std::get_if<std::string>(&content)) {
    if (IsValidUtf8(*text)) return nlohmann::json(*text).dump();
    // dump() escapes the encoded text once more, so byte 0xFF stands in the file as xff after two
    // backslashes.
    return fmt::format("{{\"{}\": {}}}", kBytesMember, nlohmann::json(EncodeBytes(*text)).dump());
  }
  if (const auto* number = std::get_if<int>(&content)) return std::to_string(*number);
  if (const auto* number = std::get_if<float>(&content)) {
    return nlohmann::json(static_cast<double>(*number)).dump();
  }
  return "null";
}

}  // namespace

// Members are collected as views into `bytes`, and values are read only once the whole text has
// passed, so text the scanner refuses gives nullopt before any value is logged.
std::optional<SettingsValues> ParseSettingsFile(std::string_view bytes) {
  struct Member {
    std::string_view key;
    std::string_view value;
  };
  std::vector<Member> members;
  JsonScanner scan(bytes);
  if (!scan.Next('{')) return std::nullopt;
  if (!scan.Next('}')) {
    do {
      scan.SkipBlanks();
      const std::size_t keyStart = scan.At();
      if (!scan.String()) return std::nullopt;
      const std::string_view key = bytes.substr(keyStart, scan.At() - keyStart);
      if (!scan.Next(':')) return std::nullopt;
      scan.SkipBlanks();
      const std::size_t valueStart = scan.At();
      if (!scan.Value()) return std::nullopt;
      members.push_back({key, bytes.substr(valueStart, scan.At() - valueStart)});
    } while (scan.Next(','));
    if (!scan.Next('}')) return std::nullopt;
  }
  scan.SkipBlanks();
  // Anything but blanks after the closing brace refuses the file.
  if (!scan.AtEnd()) return std::nullopt;

  SettingsValues values;
  for (const Member& member : members) {
    const nlohmann::json key = nlohmann::json::parse(member.key.begin(), member.key.end(), nullptr, false);
    if (!key.is_string()) return std::nullopt;
    std::string name = key.get<std::string>();
    SettingsValue value{ReadContent(name, member.value), std::string(member.value)};
    // For a repeated key the last value wins; the earlier one's text is dropped and will not be
    // written back.
    values.insert_or_assign(std::move(name), std::move(value));
  }
  return values;
}

// Keys come out in the map's sorted order, whatever order the file had. File text wins whenever it
// is present, so code that changes a value's content must also clear fileText, or the old value is
// written.
std::string WriteSettingsFile(const SettingsValues& values) {
  if (values.empty()) return "{}\n";
  std::string text = "{\n";
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it != values.begin()) text += ",\n";
    const SettingsValue& value = it->second;
    text += fmt::format("  {}: {}", nlohmann::json(it->first).dump(),
                        value.fileText.empty() ? ContentText(value.content) : value.fileText);
  }
  text += "\n}\n";
  return text;
}

}  // namespace engine
