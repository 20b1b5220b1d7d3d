// Scenario checks: the comparisons behind `expect`, `expect-save` and `expect-pref`, and the
// ISO 8601 times of `clock`.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace woodyard {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

std::optional<CompareOp> ParseCompareOp(std::string_view text);
const char* CompareOpText(CompareOp op);

// Numbers compare numerically within a small tolerance (also inside arrays and objects), other
// values by equality; ordering needs two numbers. False with a reason in `error` when the values
// cannot be compared that way.
bool CompareValues(const nlohmann::json& saw, CompareOp op, const nlohmann::json& expected,
                   bool& holds, std::string& error);

// JSON text for messages; strings keep their quotes.
std::string ShowValue(const nlohmann::json& value);

constexpr int kMinIsoYear = 1700;
constexpr int kMaxIsoYear = 2200;

// "2024-03-01", "2024-03-01T09:30", "2024-03-01T09:30:15.250", each optionally followed by "Z"
// or "+02:00" / "-0500"; without a zone the time is local. Years kMinIsoYear to kMaxIsoYear.
std::optional<std::chrono::system_clock::time_point> ParseIsoTime(std::string_view text);

}  // namespace woodyard
