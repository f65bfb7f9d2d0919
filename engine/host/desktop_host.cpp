/*
 * Records each host call before looking up its answer, so calls to methods without an answer are
 * listed too.
 */
#include "engine/host/desktop_host.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine {
DesktopHost::DesktopHost() {
  answers_.emplace(kPhoneInfoMethod, kPhoneInfo);
}

std::string DesktopHost::Call(std::string_view method, const std::vector<std::string>& args) {
  Log("host call: {}({})", method, fmt::join(args, ", "));
  calls_.push_back({std::string(method), args});
  // The map's std::less<> comparator allows this lookup without building a std::string.
  auto answer = answers_.find(method);
  return answer != answers_.end() ? answer->second : std::string();
}

void DesktopHost::SetAnswer(std::string method, std::string answer) {
  answers_.insert_or_assign(std::move(method), std::move(answer));
}

}  // namespace engine
