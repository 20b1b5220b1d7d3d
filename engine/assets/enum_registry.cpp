// Enum registry: name/number conversion for registered enums and flag sets.
#include "engine/assets/enum_registry.h"

#include <algorithm>
#include <bit>

namespace engine {

// Converts enum values between JSON and int64_t and keeps the registered descriptions in one
// process-wide list. Parse passes each JSON value to ParseOne, which looks names up through
// ValueOf, while Write goes back through NameOf or, for flag sets, through the members' bits.
// Lookups scan in registration order, so when two members share a value, the first one registered
// supplies the name.
std::optional<int64_t> EnumInfo::ValueOf(std::string_view member) const {
  for (const auto& [n, v] : members) {
    if (n == member) return v;
  }
  return std::nullopt;
}

const std::string* EnumInfo::NameOf(int64_t value) const {
  for (const auto& [n, v] : members) {
    if (v == value) return &n;
  }
  return nullptr;
}

namespace {

std::string MemberList(const EnumInfo& info) {
  std::string list;
  for (const auto& [n, v] : info.members) {
    if (!list.empty()) list += ", ";
    list += n;
  }
  return list;
}

bool ParseOne(const EnumInfo& info, const nlohmann::json& value, int64_t& out, std::string& error) {
  if (value.is_string()) {
    auto v = info.ValueOf(value.get_ref<const std::string&>());
    if (!v) {
      error = "'" + value.get<std::string>() + "' is not a member of " + info.name + " (" +
              MemberList(info) + ")";
      return false;
    }
    out = *v;
    return true;
  }
  // A number is taken even when no member has that value, so the plain numbers Write falls back to
  // can be loaded again.
  if (value.is_number_integer()) {
    out = value.get<int64_t>();
    return true;
  }
  error = "expected a member name of " + info.name + " or a number, got " + value.dump();
  return false;
}

}  // namespace

bool EnumInfo::Parse(const nlohmann::json& value, int64_t& out, std::string& error) const {
  if (flags && value.is_array()) {
    // Entries are OR-ed together, so duplicates do no harm and an empty list gives 0. With Wood =
    // 1 and Log = 4, ["Wood", "Log"] gives 5.
    int64_t bits = 0;
    for (size_t i = 0; i < value.size(); ++i) {
      int64_t one = 0;
      if (!ParseOne(*this, value[i], one, error)) {
        error = "[" + std::to_string(i) + "]: " + error;
        return false;
      }
      bits |= one;
    }
    out = bits;
    return true;
  }
  if (!ParseOne(*this, value, out, error)) {
    // ParseOne's message speaks of a single name, so flag sets replace it; an unknown name keeps
    // its message, which lists the members.
    if (flags && !value.is_string()) {
      error = "expected a list of " + name + " member names or a number, got " + value.dump();
    }
    return false;
  }
  return true;
}

nlohmann::json EnumInfo::Write(int64_t value) const {
  if (!flags) {
    if (const std::string* n = NameOf(value)) return *n;
    return value;
  }
  // Flag sets read back as their single-bit members; bits no member names stay a number.
  nlohmann::json list = nlohmann::json::array();
  uint64_t rest = static_cast<uint64_t>(value);
  for (const auto& [n, v] : members) {
    uint64_t bit = static_cast<uint64_t>(v);
    // Zero and multi-bit members are skipped, and a bit already taken from rest is not named
    // twice. With Wood = 1 and Log = 4, 13 writes as ["Wood", "Log", 8].
    if (std::popcount(bit) != 1 || (rest & bit) == 0) continue;
    list.push_back(n);
    rest &= ~bit;
  }
  if (rest != 0) list.push_back(static_cast<int64_t>(rest));
  return list;
}

EnumRegistry& EnumRegistry::Get() {
  static EnumRegistry registry;
  return registry;
}

void EnumRegistry::Add(EnumInfo info) {
  // An entry matching by either type or name goes, so one Add can remove two. Erasing and
  // appending move entries, so pointers from an earlier Find must not be kept across Add.
  std::erase_if(enums_,
                [&](const EnumInfo& e) { return e.type == info.type || e.name == info.name; });
  enums_.push_back(std::move(info));
}

const EnumInfo* EnumRegistry::Find(std::type_index type) const {
  for (const auto& e : enums_) {
    if (e.type == type) return &e;
  }
  return nullptr;
}

const EnumInfo* EnumRegistry::Find(std::string_view name) const {
  for (const auto& e : enums_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace engine
