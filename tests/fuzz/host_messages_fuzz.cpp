// The host message list ("Name=Value" per line) on arbitrary bytes. A list
// either parses or is refused with a ParseError; every message parsed reads
// back as itself when written as "Name=Value" again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/errors.h"
#include "engine/host/host_message_list.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<engine::HostMessageText> messages;
  try {
    messages = engine::ParseHostMessageLines(fuzz::AsText(data, size), "fuzz");
  } catch (const engine::ParseError&) {
    return 0;
  }
  for (const engine::HostMessageText& message : messages) {
    fuzz::Check(!message.method.empty(), "a message without a name was accepted");
    const std::string written = message.method + "=" + message.argument;
    engine::HostMessageText again;
    try {
      again = engine::ParseHostMessage(written);
    } catch (const engine::ParseError& error) {
      fuzz::Fail(fmt::format("message {} does not read back: {}", message.method, error.what()));
    }
    fuzz::Check(again == message, fmt::format("message {} reads back as another", message.method));
  }
  return 0;
}
