// Record fields: the numbers of a stored record read with their range checked. A save file can
// hold anything (an old build, a damaged file, a hand edit), and a plain get<int>() of 1e10 is
// undefined.
//
// The readers throw std::out_of_range naming the member when a value cannot stand; inside a
// record's from_json that refuses the whole record: SaveFile::Load logs the key and the reason
// and gives the caller's default.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {

// A whole number within [lo, hi]. A missing member gives `absent`.
int RecordInt(const nlohmann::json& record, const char* key, int lo, int hi, int absent);
// As above; the member must be there.
int RecordInt(const nlohmann::json& record, const char* key, int lo, int hi);

// Any number, held within the int range (towards zero): for fields whose reader bounds the value
// again and logs what it changed.
int RecordClampedInt(const nlohmann::json& record, const char* key);

// A number as a float; beyond the float range it reads as an infinity of its sign, which the
// callers treat as "not a number" and replace.
float RecordFloat(const nlohmann::json& record, const char* key);

}  // namespace engine
