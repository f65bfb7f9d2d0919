// Bytes that may or may not be text. Paths, command-line arguments and file
// lines are bytes: they are checked before they go where only UTF-8 may go (a
// JSON string), and escaped before they are shown, so that a message repeating
// them can neither drive the terminal nor run to megabytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// How many characters of outside text a message repeats.
inline constexpr std::size_t kShownTextLimit = 60;

// The length (1 to 4) of the well-formed UTF-8 sequence that starts at
// text[at], or 0 when there is none: a stray continuation byte, a cut-off,
// overlong or surrogate sequence, or a value past U+10FFFF. The code point is
// stored in *codePoint when one is asked for.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

bool IsValidUtf8(std::string_view text);

// `text` safe to print: control characters (C0, DEL and C1), backslashes and
// bytes that are not UTF-8 become escapes (\n, \r, \t, \\, \x1b, \u0085); the
// rest of the text stays as it is. Longer text is cut after `limit` shown
// characters, and the cut is shown with an ellipsis and the whole length:
// abc... (10000000 bytes).
std::string EscapeForDisplay(std::string_view text, std::size_t limit = std::string_view::npos);

// Outside text quoted for a message: escaped as above, '"' too, in double
// quotes, cut after `limit` shown characters: "abc"... (10000000 bytes).
std::string QuoteForDisplay(std::string_view text, std::size_t limit = kShownTextLimit);

// A path for a message: its bytes, escaped.
std::string PathForDisplay(const std::filesystem::path& path);

}  // namespace engine
