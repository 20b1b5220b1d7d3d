// Record fields: range-checked numbers of stored records.
#include "engine/storage/record_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/math.h"

namespace engine {
namespace {

// Reads numbers out of a JSON record and throws std::out_of_range, with the member's name and
// offending value, when one cannot be used. Member finds the field and Number insists on a numeric
// type; the public readers build on these two and differ in how they treat range and fractions.
// References returned by Member point into the record, so it must outlive them.
const nlohmann::json& Member(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) throw std::out_of_range("the record is not an object");
  auto it = record.find(key);
  if (it == record.end()) throw std::out_of_range(std::string("'") + key + "' is missing");
  return *it;
}

double Number(const nlohmann::json& value, const char* key) {
  if (!value.is_number()) {
    throw std::out_of_range(std::string("'") + key + "' is " + value.dump() + ", not a number");
  }
  return value.get<double>();
}

}  // namespace

int RecordInt(const nlohmann::json& record, const char* key, int lo, int hi, int absent) {
  // Only a missing member of a real object gives `absent`. A record that is not an object falls
  // through to the other overload, which throws.
  if (record.is_object() && !record.contains(key)) return absent;
  return RecordInt(record, key, lo, hi);
}

int RecordInt(const nlohmann::json& record, const char* key, int lo, int hi) {
  const nlohmann::json& value = Member(record, key);
  // Integers compare in 64 bits: unsigned ones past int64 saturate, which is out of range too.
  long long whole = 0;
  // Tested first because nlohmann's is_number_integer is true for unsigned values as well.
  if (value.is_number_unsigned()) {
    whole = TruncateToInt<long long>(static_cast<double>(value.get<unsigned long long>()));
  } else if (value.is_number_integer()) {
    whole = value.get<long long>();
  } else {
    const double d = Number(value, key);
    // A float is accepted when it has no fraction: 3.0 reads as 3, while 3.5 throws.
    if (std::trunc(d) != d) {
      throw std::out_of_range(std::string("'") + key + "' is " + value.dump() +
                              ", not a whole number");
    }
    whole = TruncateToInt<long long>(d);
  }
  if (whole < lo || whole > hi) {
    throw std::out_of_range(std::string("'") + key + "' is " + value.dump() + ", outside " +
                            std::to_string(lo) + " to " + std::to_string(hi));
  }
  return static_cast<int>(whole);
}

int RecordClampedInt(const nlohmann::json& record, const char* key) {
  const nlohmann::json& value = Member(record, key);
  // Signed integers are clamped as 64-bit values, so -5000000000 gives -2147483648. Unsigned ones
  // and floats go through double below, where 2.9 gives 2.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    return static_cast<int>(std::clamp<long long>(
        value.get<long long>(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  }
  return TruncateToInt(Number(value, key));
}

float RecordFloat(const nlohmann::json& record, const char* key) {
  return NarrowToFloat(Number(Member(record, key), key));
}

}  // namespace engine
