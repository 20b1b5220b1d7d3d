// Scenario checks: value comparison with numeric tolerance and ISO 8601 parsing.
#include "apps/woodyard/scenario_checks.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/core/json_limits.h"

namespace woodyard {
namespace {

using Json = nlohmann::json;

// Fields are floats: a value written as 0.1 reads back as 0.100000001.
bool NumbersNear(double a, double b) {
  // The tolerance is absolute up to magnitude 1 and relative above it: 0.0001 around 0.1, but 0.1
  // around 1000, so 1000 and 1000.05 count as near.
  return std::abs(a - b) <= 1e-4 * std::max({1.0, std::abs(a), std::abs(b)});
}

// Recursive comparison in which numbers match by tolerance at any level, so 1 equals 1.0. Array
// order matters, object key order does not. The depth is not limited here; CompareValues checks it
// first.
bool ValuesNear(const Json& a, const Json& b) {
  if (a.is_number() && b.is_number()) return NumbersNear(a.get<double>(), b.get<double>());
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!ValuesNear(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object() && b.is_object()) {
    // Equal sizes, with every key of `a` found in `b`, mean that neither side has an extra key.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !ValuesNear(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

// Reads a fixed number of digits at `pos`.
bool Digits(std::string_view s, size_t& pos, size_t count, int& out) {
  if (pos + count > s.size()) return false;
  auto [ptr, ec] = std::from_chars(s.data() + pos, s.data() + pos + count, out);
  // The ptr test rejects a run that stops short, such as "7:" where two digits are wanted. `pos`
  // moves only on success.
  if (ec != std::errc() || ptr != s.data() + pos + count) return false;
  pos += count;
  return true;
}

bool Take(std::string_view s, size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

}  // namespace

std::optional<CompareOp> ParseCompareOp(std::string_view text) {
  if (text == "==") return CompareOp::Equal;
  if (text == "!=") return CompareOp::NotEqual;
  if (text == "<") return CompareOp::Less;
  if (text == "<=") return CompareOp::LessEqual;
  if (text == ">") return CompareOp::Greater;
  if (text == ">=") return CompareOp::GreaterEqual;
  return std::nullopt;
}

const char* CompareOpText(CompareOp op) {
  switch (op) {
    case CompareOp::Equal:
      return "==";
    case CompareOp::NotEqual:
      return "!=";
    case CompareOp::Less:
      return "<";
    case CompareOp::LessEqual:
      return "<=";
    case CompareOp::Greater:
      return ">";
    case CompareOp::GreaterEqual:
      return ">=";
  }
  return "==";
}

// The return value says whether the two values could be compared, and `holds` carries the outcome.
// On false `holds` is left unset and `error` has the reason.
bool CompareValues(const Json& saw, CompareOp op, const Json& expected, bool& holds,
                   std::string& error) {
  if (op == CompareOp::Equal || op == CompareOp::NotEqual) {
    // The comparison recurses: a value from a hostile save could nest past the stack.
    if (engine::FindTooDeep(saw) || engine::FindTooDeep(expected)) {
      error = "cannot compare values nested deeper than " + std::to_string(engine::kMaxJsonDepth) +
              " levels";
      return false;
    }
    // For NotEqual the right side is false, so the check holds exactly when the values are not
    // near.
    holds = ValuesNear(saw, expected) == (op == CompareOp::Equal);
    return true;
  }
  if (!saw.is_number() || !expected.is_number()) {
    error = std::string("'") + CompareOpText(op) + "' needs two numbers, got " + ShowValue(saw) +
            " and " + ShowValue(expected);
    return false;
  }
  const double a = saw.get<double>();
  const double b = expected.get<double>();
  // Near values count as equal for ordering too, so `<` agrees with `==`: 5 against 5.0001 fails
  // `<` but passes `<=`.
  const bool near = NumbersNear(a, b);
  switch (op) {
    case CompareOp::Less:
      holds = a < b && !near;
      break;
    case CompareOp::LessEqual:
      holds = a < b || near;
      break;
    case CompareOp::Greater:
      holds = a > b && !near;
      break;
    // Only GreaterEqual gets here, as Equal and NotEqual have returned above.
    default:
      holds = a > b || near;
      break;
  }
  return true;
}

std::string ShowValue(const Json& value) {
  if (engine::FindTooDeep(value)) {
    return "(a value nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels)";
  }
  // Compact, on one line. The replace handler substitutes invalid UTF-8, where the default one
  // would throw in the middle of building a message.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Accepts a date alone, taken as midnight, or a date with HH:MM, then optional seconds, fraction
// and offset. Without Z or an offset the time is read in the machine's local zone.
std::optional<std::chrono::system_clock::time_point> ParseIsoTime(std::string_view s) {
  using namespace std::chrono;
  size_t pos = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  double fraction = 0;
  if (!Digits(s, pos, 4, y) || !Take(s, pos, '-') || !Digits(s, pos, 2, mo) || !Take(s, pos, '-') ||
      !Digits(s, pos, 2, d)) {
    return std::nullopt;
  }
  if (Take(s, pos, 'T') || Take(s, pos, ' ')) {
    if (!Digits(s, pos, 2, h) || !Take(s, pos, ':') || !Digits(s, pos, 2, mi)) return std::nullopt;
    if (Take(s, pos, ':')) {
      if (!Digits(s, pos, 2, sec)) return std::nullopt;
      if (Take(s, pos, '.')) {
        double scale = 0.1;
        size_t start = pos;
        while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos]))) {
          // Each digit weighs a tenth of the one before: ".25" adds 2 * 0.1 and 5 * 0.01.
          fraction += (s[pos++] - '0') * scale;
          scale /= 10;
        }
        if (pos == start) return std::nullopt;
      }
    }
  }
  // The clock counts nanoseconds in 64 bits: about 1678 to 2262.
  if (y < kMinIsoYear || y > kMaxIsoYear) return std::nullopt;
  year_month_day ymd{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // ok() knows month lengths and leap years, so 2023-02-29 fails; a leap second written as 60 is
  // refused too.
  if (!ymd.ok() || h > 23 || mi > 59 || sec > 59) return std::nullopt;

  // Empty means local time, which must stay distinct from an explicit offset of 0.
  std::optional<int> offsetMinutes;  // east of UTC
  if (Take(s, pos, 'Z')) {
    offsetMinutes = 0;
  } else if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
    int sign = s[pos++] == '-' ? -1 : 1;
    int oh = 0, om = 0;
    if (!Digits(s, pos, 2, oh)) return std::nullopt;
    // The result is ignored because the colon is optional: +0530 and +05:30 both give 330.
    Take(s, pos, ':');
    if (!Digits(s, pos, 2, om) || oh > 23 || om > 59) return std::nullopt;
    offsetMinutes = sign * (oh * 60 + om);
  }
  // Anything left over fails the whole parse instead of being dropped.
  if (pos != s.size()) return std::nullopt;

  const auto fractionPart = duration_cast<system_clock::duration>(duration<double>(fraction));
  if (offsetMinutes) {
    // An offset east of UTC is ahead of it, hence the subtraction: 12:00+05:30 is 06:30 UTC.
    sys_seconds utc =
        sys_days(ymd) + hours(h) + minutes(mi) + seconds(sec) - minutes(*offsetMinutes);
    return time_point_cast<system_clock::duration>(utc) + fractionPart;
  }
  std::tm local{};
  // tm counts years from 1900 and months from 0, so March 2024 is 124 and 2.
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = sec;
  // A negative value makes mktime work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return system_clock::from_time_t(t) + fractionPart;
}

}  // namespace woodyard
