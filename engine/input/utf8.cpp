/*
 * Decodes, encodes and trims UTF-8 for typed text. Cleaning runs the text through the decoder and
 * encodes again each point it kept. The removing and counting helpers look only at which bytes are
 * continuations, so they need text that is already valid.
 */
#include "engine/input/utf8.h"

#include "engine/core/text_bytes.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0u) == 0x80u;
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < text.size();) {
    char32_t point = 0;
    std::size_t length = Utf8SequenceAt(text, i, &point);
    if (length == 0) {
      // Skipping one byte, not a whole sequence, lets decoding pick up again at the next good lead
      // byte.
      ++i;
      continue;
    }
    points.push_back(point);
    i += length;
  }
  return points;
}

void AppendUtf8(std::string& out, char32_t point) {
  if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return;
  if (point < 0x80) {
    out.push_back(static_cast<char>(point));
  } else if (point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (point >> 6)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else if (point < 0x10000) {
    // U+20AC becomes E2 82 AC: its top 4 bits, then two groups of 6.
    out.push_back(static_cast<char>(0xE0 | (point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
  }
}

std::string SanitizeUtf8(std::string_view text) {
  std::string clean;
  clean.reserve(text.size());
  for (char32_t point : DecodeUtf8(text)) AppendUtf8(clean, point);
  return clean;
}

void PopBackUtf8(std::string& text) {
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text.back());
    text.pop_back();
    // The lead or ASCII byte that ends the loop is already removed by now.
    if (!IsContinuation(byte)) return;
  }
}

std::size_t CountUtf8(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) {
    if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
  }
  return count;
}

}  // namespace engine
