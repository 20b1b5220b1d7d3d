// DefaultDataDir: the XDG rules for where the data folder lives.
#include "engine/storage/data_dir.h"

#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "engine/storage/storage_test_support.h"

namespace engine::storage_test {
namespace {

// Sets or unsets an environment variable for the scope, restoring it after.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv and unsetenv may invalidate the
  // pointer from getenv. Only the pointer to the name is kept, so the name must outlive this
  // object; the callers pass literals.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    // An empty old_ means the variable was not set, which differs from being set to an empty
    // string.
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly after a newer change.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
  TempDir root;
  const std::string xdg = (root.path() / "xdg").string();
  const std::string home = (root.path() / "home").string();
  const auto fromHome = root.path() / "home" / ".local" / "share" / "woodyard";
  struct Case {
    const char* name;
    std::optional<std::string> xdgValue;
    std::filesystem::path expected;
  };
  const Case cases[] = {
      {"XDG_DATA_HOME set", xdg, root.path() / "xdg" / "woodyard"},
      {"XDG_DATA_HOME unset", std::nullopt, fromHome},
      {"XDG_DATA_HOME empty", std::string(), fromHome},
      {"XDG_DATA_HOME relative", std::string("relative/dir"), fromHome},
  };
  ScopedEnv homeEnv("HOME", home);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each case and restored at the end of the pass, while HOME stays fixed for the
    // whole loop.
    ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
    EXPECT_EQ(DefaultDataDir(), c.expected);
    // The call also creates the folder, along with any missing parents.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
}

TEST(DataDirLockTest, OneHolderAtATimeAndReleasedWithTheHolder) {
  TempDir dir;
  DataDirLock first;
  ASSERT_TRUE(first.Acquire(dir));
  {
    DataDirLock second;
    // Refused even within the same process, so the lock belongs to one holder and not to the
    // process.
    EXPECT_FALSE(second.Acquire(dir));
    EXPECT_NE(second.error().find("another process"), std::string::npos) << second.error();
    EXPECT_FALSE(second.held());
  }
  first.Release();
  DataDirLock third;
  // first still exists here, so it was Release and not its destructor that freed the folder.
  EXPECT_TRUE(third.Acquire(dir));
  // A folder that does not exist cannot be locked, and says why.
  DataDirLock missing;
  EXPECT_FALSE(missing.Acquire(dir.path() / "no" / "such"));
  EXPECT_FALSE(missing.error().empty());
}

}  // namespace
}  // namespace engine::storage_test
