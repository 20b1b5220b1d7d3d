// Shared pieces of the assets tests: a scratch assets folder, and small component, enum and struct
// types registered under test names.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::assets_test {

// A fresh assets folder under the temp directory, in force while it lives.
class TempAssets {
 public:
  TempAssets() {
    // The process id separates test programs running side by side, and the counter separates
    // folders made within one process.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("woodyard-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can be reused, so a folder left by an earlier run may already have this name.
    // Clear it, or its files would show up in this test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    // Assets is program-wide state, so two of these alive at once would compete for it: the one
    // constructed last sets the folder.
    Assets::Init(path_);
  }
  ~TempAssets() {
    // Point Assets away from the folder before deleting it, so that later code does not look for
    // files in a missing place.
    Assets::Init();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters because an exception
    // leaving a destructor ends the program.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the folder in its destructor while the first object still used it.
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to a file relative to the folder; returns its full path.
  std::filesystem::path Write(const std::string& file, const std::string& text) const {
    std::filesystem::path p = path_ / file;
    // Subfolders such as "scenes" do not exist in a fresh folder, and opening a file for writing
    // does not create them.
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned. Writing the same file again replaces its content, which the tests use to
    // swap build lists.
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }

 private:
  std::filesystem::path path_;
};

// The members are powers of two because the type is registered as flags and values are combined: 5
// is 1 + 4, Wood and Log.
enum class TestResource { None = 0, Wood = 1, Plank = 2, Log = 4 };
enum class TestMood { Calm = 0, Angry = 1 };

// The initial values matter: a JSON entry that leaves out a field reads back with them, so
// {"label": "max"} gets level 0 and cost 0.
struct TestUpgrade {
  int level = 0;
  float cost = 0;
  std::string label;
};

struct TestUpgradeTable {
  std::string title;
  std::vector<TestUpgrade> steps;
};

struct TestItem {
  int id = 0;
  std::string title;
  int price = 0;
};

struct TestBooster {  // no "id" field: the entry's id only finds it
  float duration = 0;
};

// Lifecycle calls of every test component, as "Name.Hook".
inline std::vector<std::string>& Calls() {
  // One list is shared by the whole program, so entries carry over from test to test until a
  // fixture clears it in SetUp.
  static std::vector<std::string> calls;
  return calls;
}

// Holds many kinds of field, from plain numbers to flags, nested structs, asset references and a
// template, so that one type can exercise the codecs.
class TestStacker : public Component {
 public:
  int id = 0;
  int maxItems = 10;
  TestResource resourceType = TestResource::None;
  TestMood mood = TestMood::Calm;
  std::vector<int> counts;
  Vec3 offset;
  Quat tilt;
  Color tint;
  std::string label;
  LayerMask mask;
  std::vector<TestUpgrade> upgrades;
  AssetRef<TestItem> item;
  AssetRef<TestUpgradeTable> table;
  AssetRef<TestBooster> booster;
  TemplateRef prefab;
  // Not registered as a field. The registry sees it through Count, under the name
  // StackedItemCount.
  int stacked = 0;

  void Add(int n) { stacked += n; }
  void Clear() { stacked = 0; }
  int Count() const { return stacked; }

  void Awake() override {
    // Recording maxItems shows whether fields were filled in before Awake: a scene that sets 4
    // must log 4, while the default would log 10.
    Calls().push_back(name() + ".Awake maxItems=" + std::to_string(maxItems));
  }
  void OnEnable() override { Calls().push_back(name() + ".OnEnable"); }
  void Start() override { Calls().push_back(name() + ".Start"); }
  void Update() override { Calls().push_back(name() + ".Update"); }
};

class TestLabel : public Component {
 public:
  Ref<TestStacker> stacker;
  Ref<GameObject> target;
  TransformRef anchor;
  std::string text;
  // Tells a write made through SetText from one made straight to the member, which would leave
  // this at 0.
  int setCount = 0;

  const std::string& GetText() const { return text; }
  void SetText(std::string t) {
    text = std::move(t);
    ++setCount;
  }

  // What Awake saw: the referenced stacker's fields must be set by then.
  void Awake() override {
    Calls().push_back(name() + ".Awake stacker=" +
                      (stacker ? std::to_string(stacker->maxItems) : std::string("none")));
  }
};

class TestButton : public Component {
 public:
  WiredEvent<> onClick;
  WiredEvent<int> onValue;
};

class TestReceiver : public Component {
 public:
  int number = 0;
  std::string word;
  TestMood mood = TestMood::Calm;
  Ref<TestStacker> picked;
  // Counted by Receive and Pick, so a test can prove that a refused call never reached the
  // component. The methods registered as lambdas do not touch it.
  int calls = 0;

  void Receive(int n, const std::string& w, TestMood m) {
    number = n;
    word = w;
    mood = m;
    ++calls;
  }
  void Pick(Ref<TestStacker> s) {
    picked = s;
    ++calls;
  }
};

// Abstract because Show is pure virtual, so the registry can describe this type but has no way to
// create it.
class TestPanel : public Component {
 public:
  bool visible = false;
  virtual void Show() = 0;
};

class TestShopPanel : public TestPanel {
 public:
  int tab = 0;
  void Show() override { visible = true; }
};

// Fixtures call this before each of their tests. Registering a component type again replaces its
// table, which also restores TestPanel after a test that changes its fields.
inline void RegisterTestTypes() {
  // As flags, a value is read and written as a list of member names, while TestMood below uses a
  // single name.
  RegisterEnum<TestResource>("TestResource", {{"None", 0}, {"Wood", 1}, {"Plank", 2}, {"Log", 4}},
                             /*flags*/ true);
  RegisterEnum<TestMood>("TestMood", {{"Calm", TestMood::Calm}, {"Angry", TestMood::Angry}});
  RegisterStruct<TestUpgrade>("TestUpgrade")
      .Field("level", &TestUpgrade::level)
      .Field("cost", &TestUpgrade::cost)
      .Field("label", &TestUpgrade::label);
  RegisterStruct<TestUpgradeTable>("TestUpgradeTable")
      .Field("title", &TestUpgradeTable::title)
      .Field("steps", &TestUpgradeTable::steps);
  RegisterStruct<TestItem>("TestItem")
      .Field("id", &TestItem::id)
      .Field("title", &TestItem::title)
      .Field("price", &TestItem::price);
  RegisterStruct<TestBooster>("TestBooster").Field("duration", &TestBooster::duration);

  auto& registry = ComponentRegistry::Get();
  // The names given here are the ones scene files and tests use. StackedItemCount has a getter and
  // no setter, so writes to it are refused.
  registry.Register<TestStacker>("TestStacker")
      .Field("id", &TestStacker::id)
      .Field("maxItems", &TestStacker::maxItems)
      .Field("resourceType", &TestStacker::resourceType)
      .Field("mood", &TestStacker::mood)
      .Field("counts", &TestStacker::counts)
      .Field("offset", &TestStacker::offset)
      .Field("tilt", &TestStacker::tilt)
      .Field("tint", &TestStacker::tint)
      .Field("label", &TestStacker::label)
      .Field("mask", &TestStacker::mask)
      .Field("upgrades", &TestStacker::upgrades)
      .Field("item", &TestStacker::item)
      .Field("table", &TestStacker::table)
      .Field("booster", &TestStacker::booster)
      .Field("prefab", &TestStacker::prefab)
      .Method("Add", &TestStacker::Add)
      .Method("Clear", &TestStacker::Clear)
      .Derived("StackedItemCount", &TestStacker::Count);
  // text goes through its getter and setter, so a write from JSON also raises setCount.
  registry.Register<TestLabel>("TestLabel")
      .Field("stacker", &TestLabel::stacker)
      .Field("target", &TestLabel::target)
      .Field("anchor", &TestLabel::anchor)
      .Property("text", &TestLabel::GetText, &TestLabel::SetText);
  registry.Register<TestButton>("TestButton")
      .Field("onClick", &TestButton::onClick)
      .Field("onValue", &TestButton::onValue);
  // Member functions and lambdas are mixed on purpose: a lambda takes the component as its first
  // parameter, and the rest are the JSON arguments. Together they return nothing, a number, an
  // enum, a component pointer, a vector and a string reference.
  registry.Register<TestReceiver>("TestReceiver")
      .Field("number", &TestReceiver::number)
      .Method("Receive", &TestReceiver::Receive)
      .Method("Pick", &TestReceiver::Pick)
      .Method("Twice", [](TestReceiver& r, int n) { r.number = 2 * n; })
      .Method("Add", [](TestReceiver& r, int n) { return r.number += n; })
      .Method("Mood", [](const TestReceiver& r) { return r.mood; })
      .Method("Picked", [](const TestReceiver& r) { return r.picked.get(); })
      .Method("Offset",
              [](const TestReceiver& r, float x) {
                // With number at 7 and x at 1.5 this gives {1.5, 7, 0}.
                return Vec3{x, float(r.number), 0};
              })
      .Method("Word", [](const TestReceiver& r) -> const std::string& { return r.word; });
  registry.Register<TestPanel>("TestPanel")
      .Field("visible", &TestPanel::visible)
      .Method("Show", &TestPanel::Show);
  // Base links to TestPanel's entry, so visible and Show are found on this type without being
  // registered again.
  registry.Register<TestShopPanel>("TestShopPanel")
      .Base<TestPanel>()
      .Field("tab", &TestShopPanel::tab);
}

// JSON equality with a tolerance for floats (Euler angles and colours come back inexact).
inline bool JsonNear(const Json& a, const Json& b, double tolerance = 1e-3) {
  // Numbers are compared before the type check because JSON keeps integers and floats as different
  // types, and 7 must equal 7.0.
  if (a.is_number() && b.is_number()) {
    return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (!JsonNear(a[i], b[i], tolerance)) return false;
    }
    return true;
  }
  if (a.is_object()) {
    // The sizes already match, so finding each key of a in b also rules out extra keys in b.
    for (auto it = a.begin(); it != a.end(); ++it) {
      if (!b.contains(it.key()) || !JsonNear(it.value(), b[it.key()], tolerance)) return false;
    }
    return true;
  }
  // What is left, such as strings, booleans and null, must match exactly.
  return a == b;
}

// Every line logged at error level, joined, for messages in assertions.
inline std::string ErrorText(const LogCapture& log) {
  std::string text;
  for (const auto& line : log.Lines()) {
    if (line.level >= LogLevel::Error) text += line.text + "\n";
  }
  return text;
}

}  // namespace engine::assets_test
