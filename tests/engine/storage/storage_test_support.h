// Shared pieces of the storage tests: a scratch data folder and the record types they save.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/storage/preferences.h"
#include "engine/storage/save_file.h"

namespace engine::storage_test {

// A fresh folder under the temp directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "dir";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ =
        std::filesystem::temp_directory_path() / ("woodyard-storage-" + std::to_string(::getpid()) +
                                                  "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }

  // Files whose name starts with `prefix` (e.g. "save.db.corrupt-").
  std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
  }

 private:
  std::filesystem::path path_;
};

// Closes both process-wide stores around each test, so no test sees another's folder.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { CloseStores(); }
  void TearDown() override { CloseStores(); }
  static void CloseStores() {
    SaveFile::Close();
    Preferences::Close();
  }
  TempDir dir_;
};

struct Crate {
  static constexpr const char* kSaveTypeName = "Crate";
  int serial = 0;
  std::string label;
  std::vector<float> weights;
  bool operator==(const Crate&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Crate, serial, label, weights)

// Same fields as Crate under another type name: must never load as a Crate.
struct Barrel {
  int serial = 0;
  std::string label;
  std::vector<float> weights;
  bool operator==(const Barrel&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Barrel, serial, label, weights)

}  // namespace engine::storage_test

// The trait form, for types that cannot carry the member.
template <>
struct engine::SaveRecord<engine::storage_test::Barrel> {
  static constexpr const char* kTypeName = "Barrel";
};
