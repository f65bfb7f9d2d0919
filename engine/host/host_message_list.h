// Host messages written as text, "Name=Value": how a desktop run hands the game
// the messages an Android host would send (a command-line option per message, or
// a file with one per line). Name is the method name, a plain identifier; Value
// is everything after the first '=' and may be empty.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct HostMessageText {
  std::string method;
  std::string argument;

  friend bool operator==(const HostMessageText&, const HostMessageText&) = default;
};

// One "Name=Value"; throws ParseError saying what is wrong and what was expected.
// Errors repeat the text quoted, escaped and cut (text_bytes.h), never raw.
HostMessageText ParseHostMessage(std::string_view text);

// One message per line; blank lines and lines whose first non-blank character is
// '#' are skipped; CR LF line ends are fine. Throws ParseError "<source>:<line>:
// ..." (the source escaped) at the first bad line, so nothing of a broken file
// is half-applied.
std::vector<HostMessageText> ParseHostMessageLines(std::string_view text, std::string_view source);

// The same for a file; IoError when it cannot be read.
std::vector<HostMessageText> ReadHostMessageFile(const std::filesystem::path& path);

}  // namespace engine
