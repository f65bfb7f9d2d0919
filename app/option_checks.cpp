#include "app/option_checks.h"

#include <cmath>

namespace app {

CLI::Validator PositiveNumber(std::int64_t max, std::string_view unit) {
  const std::string message =
      fmt::format("must be a number{}{} above 0 and at most {}", unit.empty() ? "" : " of ", unit, max);
  return CLI::Validator(
      [max, message](std::string& text) -> std::string {
        double value = 0.0;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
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

}  // namespace app
