// Fuzz target: the stored-record readers through the save file. The input is stored as the text
// of a record of each type the game saves, and of a list, and read back as the stores read it;
// where it is JSON it is also stored and read through the raw value path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/save_file.h"
#include "game/production/choppable.h"
#include "game/production/stacker.h"
#include "game/production/truck.h"

namespace {

template <class T>
void ReadBack(std::string_view text) {
  engine::SaveFile::SaveRecordJson("Record", T::kSaveTypeName, text);
  (void)engine::SaveFile::Load("Record", T{});
  (void)engine::SaveFile::RawValue("Record");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // In memory where there is a RAM folder: every save commits.
  const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                         ? "/dev/shm"
                                         : std::filesystem::temp_directory_path();
  const auto dir = base / ("woodyard-record-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Logger::SetConsoleEnabled(false);
  engine::SaveFile::Open(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadBack<woodyard::StackerSaveData>(text);
  ReadBack<woodyard::TruckSaleRecord>(text);
  ReadBack<woodyard::ChoppableSaveData>(text);
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!json.is_discarded()) {
    if (json.is_array()) {
      // As a list of unit records.
      for (auto& element : json) {
        if (element.is_object()) element["$type"] = woodyard::ChoppableSaveData::kSaveTypeName;
      }
      if (engine::SaveFile::SaveRaw("List", json)) {
        (void)engine::SaveFile::Load("List", std::vector<woodyard::ChoppableSaveData>{});
      }
    }
    if (engine::SaveFile::SaveRaw("Raw", json)) (void)engine::SaveFile::RawValue("Raw");
    (void)engine::SaveFile::Load("Raw", 0);
    (void)engine::SaveFile::Load("Raw", 0.0f);
  }
  return 0;
}
