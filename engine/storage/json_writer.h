// JsonWriter: appends compact JSON text to a reused buffer, for saves that must not allocate once
// the buffer has grown to the record's size. The text matches nlohmann's dump() for the same
// values, provided object keys are written in the order nlohmann keeps them (sorted).
//
//   writer.Clear();
//   writer.BeginObject();
//   writer.Key("value");
//   writer.Int(3);
//   writer.EndObject();
//   SaveFile::SaveRecordJson(key, "Crate", writer);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonWriter {
 public:
  // Empties the text and forgets any fault; the buffer's capacity is kept.
  void Clear();

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);

  void String(std::string_view value);
  void Int(std::int64_t value);
  void Bool(bool value);
  // A value given as JSON text already (a nested record written by another writer).
  void Raw(std::string_view json);
  // Another writer's text as a value; its fault, if any, becomes this writer's.
  void Raw(const JsonWriter& json);

  // False once a string was not valid UTF-8 (nlohmann refuses to dump such a string); the text
  // then holds a replacement and must not be stored.
  bool ok() const { return ok_; }
  std::string_view text() const { return text_; }

 private:
  void BeforeValue();
  void AppendEscaped(std::string_view value);

  std::string text_;
  bool needComma_ = false;
  bool ok_ = true;
};

}  // namespace engine
