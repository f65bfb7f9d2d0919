/*
 * Turns "Name=Value" text into method and argument pairs, from a single string, a block of lines
 * or a file. The file reader passes its bytes to the line parser, which passes each line that
 * counts to ParseHostMessage, so one set of rules covers every source. Errors travel back up as
 * exceptions, and the line parser adds the position on the way.
 */
#include "engine/host/host_message_list.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/text_bytes.h"

namespace engine {
namespace {

bool IsIdentifierStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierChar(char c) {
  return IsIdentifierStart(c) || (c >= '0' && c <= '9');
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

HostMessageText ParseHostMessage(std::string_view text) {
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) {
    throw ParseError(fmt::format("{} is not a host message: expected Name=Value", QuoteForDisplay(text)));
  }
  // Blanks around the name are dropped, but the value is kept as written: "Pay = a=b" gives the
  // method "Pay" and the argument " a=b".
  const std::string_view name = TrimBlanks(text.substr(0, equals));
  if (name.empty()) {
    throw ParseError(
        fmt::format("{} has no message name before '=': expected Name=Value", QuoteForDisplay(text)));
  }
  if (!IsIdentifierStart(name.front()) ||
      !std::all_of(name.begin(), name.end(), [](char c) { return IsIdentifierChar(c); })) {
    throw ParseError(
        fmt::format("{} is not a message name: use letters, digits and '_', not starting with a digit",
                    QuoteForDisplay(name)));
  }
  std::string_view value = text.substr(equals + 1);
  if (value.find('\0') != std::string_view::npos) {
    throw ParseError(fmt::format("the value of host message {} contains a NUL byte",
                                 EscapeForDisplay(name, kShownTextLimit)));
  }
  return {std::string(name), std::string(value)};
}

std::vector<HostMessageText> ParseHostMessageLines(std::string_view text, std::string_view source) {
  std::vector<HostMessageText> messages;
  int lineNumber = 0;
  while (!text.empty()) {
    // Counted before the skips below, so blank and comment lines keep the numbers in step with an
    // editor's.
    ++lineNumber;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a further newline the line above took the whole rest, and emptying the text here
    // ends the loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = TrimBlanks(line);
    if (content.empty() || content.front() == '#') continue;
    try {
      // Passes the line and not the trimmed content, which only decides on skipping; otherwise
      // blanks at the end of a value would be lost.
      messages.push_back(ParseHostMessage(line));
    } catch (const ParseError& error) {
      throw ParseError(fmt::format("{}:{}: {}", EscapeForDisplay(source), lineNumber, error.what()));
    }
  }
  return messages;
}

std::vector<HostMessageText> ReadHostMessageFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) throw IoError(fmt::format("cannot read host message file {}", PathForDisplay(path)));
  return ParseHostMessageLines(*bytes, path.native());
}

}  // namespace engine
