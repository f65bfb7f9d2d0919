/*
 * Parses cell text into numbers, booleans and lists, strictly: apart from surrounding blanks, the
 * whole text must be a value. The parsers answer nullopt on bad text and leave the reaction to the
 * caller, while ThrowBadCell turns a failure into an exception naming the place. NumberBody
 * prepares the text for both number parsers, and the list parsers apply those to each piece that
 * Split yields.
 */
#include "game/data/cell.h"

#include <charconv>
#include <cmath>

namespace game::cell {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The trimmed text without a leading "+", which from_chars does not take; a
// "+" followed by another sign is no number.
std::optional<std::string_view> NumberBody(std::string_view text) {
  std::string_view body = Trim(text);
  if (body.starts_with('+')) {
    body.remove_prefix(1);
    // from_chars accepts a minus itself, so without this test "+-5" would read as -5.
    if (body.starts_with('-') || body.starts_with('+')) return std::nullopt;
  }
  if (body.empty()) return std::nullopt;
  return body;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters are folded, so the result does not depend on the locale.
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The pieces are views into the text, so the caller must keep its characters alive while using
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    // After a final separator, start equals the size, which substr allows; that yields the last
    // empty piece.
    start = end + 1;
  }
}

std::optional<int> ParseInt(std::string_view text) {
  const auto body = NumberBody(text);
  if (!body) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(body->data(), body->data() + body->size(), value);
  // An out-of-range number sets error, while "12a" parses as 12 but stops before the end; both are
  // refused.
  if (error != std::errc() || end != body->data() + body->size()) return std::nullopt;
  return value;
}

std::optional<float> ParseFloat(std::string_view text) {
  const auto body = NumberBody(text);
  if (!body) return std::nullopt;
  float value = 0.0f;
  const auto [end, error] =
      std::from_chars(body->data(), body->data() + body->size(), value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", hence the finite test.
  if (error != std::errc() || end != body->data() + body->size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  const std::string_view trimmed = Trim(text);
  if (EqualsIgnoringCase(trimmed, "true")) return true;
  if (EqualsIgnoringCase(trimmed, "false")) return false;
  return std::nullopt;
}

void ThrowBadCell(const TablePlace& place, std::string_view text, std::string_view expected) {
  throw engine::ParseError(fmt::format("{}: \"{}\" is not {}", Describe(place), text, expected));
}

namespace {

template <typename T, typename Parse>
std::optional<std::vector<T>> ParseList(std::string_view text, char separator, Parse parse) {
  std::vector<T> values;
  // Split would give one empty piece for "", which the number parsers refuse, so the empty list is
  // handled first.
  if (text.empty()) return values;
  for (std::string_view piece : Split(text, separator)) {
    auto value = parse(piece);
    // One bad piece discards the whole list: "1||2" gives nullopt, while "1 | 2" gives {1, 2}.
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace

std::optional<std::vector<int>> ParseIntList(std::string_view text, char separator) {
  return ParseList<int>(text, separator, ParseInt);
}

std::optional<std::vector<float>> ParseFloatList(std::string_view text, char separator) {
  return ParseList<float>(text, separator, ParseFloat);
}

std::vector<std::string> SplitToStrings(std::string_view text, char separator) {
  std::vector<std::string> values;
  if (text.empty()) return values;
  // Pieces are copied untrimmed, so "a| b" gives "a" and " b".
  for (std::string_view piece : Split(text, separator)) values.emplace_back(piece);
  return values;
}

}  // namespace game::cell
