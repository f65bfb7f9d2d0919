// UTF-8 helpers for typed text: input from a keyboard or an IME is untrusted
// bytes, so decoding drops malformed sequences instead of passing them on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The code points of `text`; malformed or overlong sequences and surrogates are skipped.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// Appends one code point (nothing for a value outside Unicode or a surrogate).
void AppendUtf8(std::string& out, char32_t codePoint);
// `text` with every malformed sequence removed.
std::string SanitizeUtf8(std::string_view text);
// Removes the last code point of a valid UTF-8 string (nothing when empty).
void PopBackUtf8(std::string& text);
// The number of code points of a valid UTF-8 string.
std::size_t CountUtf8(std::string_view text);

}  // namespace engine
