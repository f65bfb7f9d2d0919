/*
 * Decodes UTF-8 one sequence at a time and builds printable text on top of that. Utf8SequenceAt is
 * the single judge of what is well formed; validation and both display functions walk the text by
 * the lengths it returns and treat 0 as a stray byte.
 */
#include "engine/core/text_bytes.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

// The shown form of the character (or stray byte) at text[at]; `length` gets
// how many bytes of text it stands for.
std::string ShownCharacter(std::string_view text, std::size_t at, bool escapeQuote, std::size_t& length) {
  char32_t point = 0;
  length = Utf8SequenceAt(text, at, &point);
  if (length == 0) {
    length = 1;
    return fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
  }
  switch (point) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\\':
      return "\\\\";
    case '"':
      return escapeQuote ? "\\\"" : "\"";
    default:
      break;
  }
  if (point < 0x20 || point == 0x7F) return fmt::format("\\x{:02x}", static_cast<unsigned>(point));
  if (point >= 0x80 && point <= 0x9F) return fmt::format("\\u{:04x}", static_cast<unsigned>(point));
  return std::string(text.substr(at, length));
}

// `text` escaped, up to `limit` shown characters (the quotes not counted);
// a cut is followed by an ellipsis and the whole length.
std::string Shown(std::string_view text, std::size_t limit, bool quoted) {
  std::string shown = quoted ? "\"" : "";
  const std::size_t opening = shown.size();
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = 0;
    const std::string piece = ShownCharacter(text, at, quoted, length);
    // The limit counts bytes of the escaped form, so \x1b uses four. A piece that does not fit is
    // left out whole, never split, and stopping here keeps huge input cheap when the limit is
    // small.
    if (shown.size() - opening + piece.size() > limit) break;
    shown += piece;
    at += length;
  }
  if (quoted) shown += '"';
  if (at < text.size()) shown += fmt::format("... ({} bytes)", text.size());
  return shown;
}

}  // namespace

// E2 82 AC, for example, has length 3 and starts with value 2; the next bytes make it 0x82 and
// then 0x20AC.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t* codePoint) {
  if (at >= text.size()) return 0;
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if (lead < 0x80u) {
    length = 1, value = lead;
  } else if ((lead & 0xE0u) == 0xC0u) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0u) == 0xE0u) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8u) == 0xF0u) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    return 0;
  }
  // Subtracting cannot wrap, since `at` is below the size here.
  if (length > text.size() - at) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[at + k]);
    if (!IsContinuation(byte)) return 0;
    value = (value << 6) | (byte & 0x3Fu);
  }
  // The minimum refuses overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte
  // sequence must reach.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  if (codePoint) *codePoint = value;
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string EscapeForDisplay(std::string_view text, std::size_t limit) {
  return Shown(text, limit, false);
}

std::string QuoteForDisplay(std::string_view text, std::size_t limit) {
  return Shown(text, limit, true);
}

// Needs native() to be a narrow string, as it is on POSIX systems.
std::string PathForDisplay(const std::filesystem::path& path) {
  return EscapeForDisplay(path.native());
}

}  // namespace engine
