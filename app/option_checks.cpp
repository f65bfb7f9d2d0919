/*
 * Turns the text of an option into a pass or a refusal. The two validators hand CLI11 an empty
 * string for a pass and the message otherwise, while the ad check returns the parsed behaviour and
 * refuses by throwing.
 */
#include "app/option_checks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/errors.h"
#include "engine/core/text_bytes.h"
#include "game/platform/ads_manager.h"

namespace app {

CLI::Validator PositiveNumber(std::int64_t max, std::string_view unit) {
  const std::string message =
      fmt::format("must be a number{}{} above 0 and at most {}", unit.empty() ? "" : " of ", unit, max);
  // The lambda copies `max` and `message`, since CLI11 calls it after this function has returned.
  return CLI::Validator(
      [max, message](std::string& text) -> std::string {
        double value = 0.0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it can't use, so "5s" and "0x10" leave `stop`
        // short of `end`. It does read "inf" and "nan", which isfinite turns away. With a max of
        // 1000, "1e3" passes and "1001" does not.
        if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || !(value > 0.0) ||
            value > static_cast<double>(max)) {
          return message;
        }
        return {};
      },
      "");
}

CLI::Validator NotEmpty(std::string what) {
  return CLI::Validator(
      [what](std::string& text) -> std::string { return text.empty() ? "must name " + what : std::string(); },
      "");
}

engine::LocalAdBehaviourText CheckedAdBehaviour(std::string_view text) {
  engine::LocalAdBehaviourText behaviour = engine::ParseLocalAdBehaviourText(text);
  const auto& names = game::AdsManager::kNetworkNames;
  // The every-provider value passes without a lookup; other names must match an entry of
  // kNetworkNames exactly.
  if (behaviour.provider != engine::LocalAdBehaviours::kEveryProvider &&
      std::find(std::begin(names), std::end(names), behaviour.provider) == std::end(names)) {
    throw engine::ParseError(
        fmt::format("{} is not an ad network: expected primary, video, secondary, location or all",
                    engine::QuoteForDisplay(behaviour.provider)));
  }
  return behaviour;
}

}  // namespace app
