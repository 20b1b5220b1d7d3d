// ParseScenarioNumber: a scenario argument as a finite float, the whole word or nothing
// ("1.5" yes; "1.5m", "nan", "" no).
#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace engine {

inline bool ParseScenarioNumber(std::string_view text, float& out) {
  double d = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, d);
  // Past the float range the narrowing is undefined: refused like any other non-number.
  if (ec != std::errc() || ptr != end || !std::isfinite(d) ||
      std::fabs(d) > std::numeric_limits<float>::max())
    return false;
  out = static_cast<float>(d);
  return true;
}

}  // namespace engine
