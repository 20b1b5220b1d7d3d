// JsonHelper: the elements of a bare JSON array, read by wrapping it as {"array": ...} the way a
// reader that only takes objects needs. Throws nlohmann::json exceptions on text that is not an
// array of T; callers decide what a bad value costs.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace woodyard {

class JsonHelper {
 public:
  template <class T>
  struct Wrapper {
    std::vector<T> array;
  };

  template <class T>
  static std::vector<T> FromJson(const std::string& json) {
    const nlohmann::json wrapped = nlohmann::json::parse("{ \"array\": " + json + "}");
    Wrapper<T> wrapper;
    wrapper.array = wrapped.at("array").get<std::vector<T>>();
    return wrapper.array;
  }
};

}  // namespace woodyard
