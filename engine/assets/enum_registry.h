// Enum registry: the member names of enums and flag sets that scene files, data files and the
// scenario runner write by name. Game code registers each enum once, under its class's name:
//
//   engine::RegisterEnum<ResourceType>("ResourceType",
//       {{"None", 0}, {"Wood", 1}, {"Plank", 2}, {"Log", 4}}, /*flags*/ true);
//
// A plain enum is read back as its member name (or its number when it has none); a flag set as
// the list of the single-bit members it holds.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct EnumInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  bool flags = false;
  std::vector<std::pair<std::string, int64_t>> members;  // in registration order

  std::optional<int64_t> ValueOf(std::string_view member) const;
  const std::string* NameOf(int64_t value) const;

  // A member name, a number, or (flag sets) a list of names and numbers; false with a reason.
  bool Parse(const nlohmann::json& value, int64_t& out, std::string& error) const;
  nlohmann::json Write(int64_t value) const;
};

class EnumRegistry {
 public:
  static EnumRegistry& Get();

  // Registering the same type or name again replaces the old entry.
  void Add(EnumInfo info);
  const EnumInfo* Find(std::type_index type) const;
  const EnumInfo* Find(std::string_view name) const;

 private:
  std::vector<EnumInfo> enums_;
};

template <class E>
struct EnumMember {
  std::string name;
  int64_t value;
  EnumMember(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  EnumMember(std::string n, E v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
};

template <class E>
void RegisterEnum(std::string name, std::initializer_list<EnumMember<E>> members,
                  bool flags = false) {
  static_assert(std::is_enum_v<E>, "RegisterEnum takes an enum type");
  EnumInfo info;
  info.name = std::move(name);
  info.type = std::type_index(typeid(E));
  info.flags = flags;
  for (const auto& m : members) info.members.emplace_back(m.name, m.value);
  EnumRegistry::Get().Add(std::move(info));
}

}  // namespace engine
