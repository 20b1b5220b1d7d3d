// Button: onClick order of designer bindings and code listeners, safe removal during dispatch,
// and the gates on Press and on the headless ui::Press.
#include "engine/ui/button.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_press.h"
#include "ui_test_support.h"

namespace engine {
namespace {

class ButtonTest : public ::testing::Test {
 protected:
  // Members are built in this order: the canvas needs the world, and the button needs both.
  World world;
  GameObject& root = testing_ui::MakeCanvas(world, "Canvas")->gameObject();
  Button* button = testing_ui::MakeImage(world, root, "Play", 0, 0, 100, 100)
                       ->gameObject()
                       .AddComponent<Button>();
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, DesignerBindingsRunFirstThenListenersInOrder) {
  // Registration alternates between the two kinds, so the expected order can only come from
  // grouping them, not from the time of each call.
  button->onClick.AddListener([&] { calls.push_back("listener1"); });
  button->onClick.AddBinding([&] { calls.push_back("binding1"); });
  button->onClick.AddListener([&] { calls.push_back("listener2"); });
  button->onClick.AddBinding([&] { calls.push_back("binding2"); });
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(calls, (std::vector<std::string>{"binding1", "binding2", "listener1", "listener2"}));
}

TEST_F(ButtonTest, ListenersRemovedOrAddedDuringDispatchAreSafe) {
  // Captured by reference: AddListener returns the id only after the lambda exists, so the
  // callback has to read it when it runs.
  ListenerId second = 0;
  button->onClick.AddListener([&] {
    calls.push_back("first");
    button->onClick.RemoveListener(second);                          // a later one
    button->onClick.AddListener([&] { calls.push_back("added"); });  // runs from the next click
  });
  second = button->onClick.AddListener([&] { calls.push_back("second"); });
  ListenerId self = 0;
  self = button->onClick.AddListener([&] {
    calls.push_back("once");
    button->onClick.RemoveListener(self);  // itself
  });
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "once"}));
  calls.clear();
  // This click removes an id that is already gone, which does nothing, and adds another "added"
  // that again waits for the next click. Hence one "added" here, not two.
  button->Press();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(ButtonTest, PressRunsOnlyWhenActiveEnabledAndInteractable) {
  struct Case {
    const char* what;
    void (*block)(Button&);
    void (*unblock)(Button&);
    const char* logLine;
  };
  const Case cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; },
       [](Button& b) { b.interactable = true; }, "not interactable"},
      {"group not interactable",
       [](Button& b) {
         // The group sits on the parent, so the button must look up the hierarchy and not just at
         // its own flags.
         b.transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false;
       },
       [](Button& b) {
         engine::Destroy(b.transform().parent()->gameObject().GetComponent<CanvasGroup>());
       },
       "not interactable"},
      {"disabled", [](Button& b) { b.SetEnabled(false); }, [](Button& b) { b.SetEnabled(true); },
       "not active"},
      {"parent inactive", [](Button& b) { b.transform().parent()->gameObject().SetActive(false); },
       [](Button& b) { b.transform().parent()->gameObject().SetActive(true); }, "not active"},
  };
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.block(*button);
    // Made after block and afresh for each case, so the lines found below come from these two
    // presses.
    LogCapture log;
    EXPECT_FALSE(button->Press());
    EXPECT_FALSE(ui::Press(button->gameObject()));
    EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
    EXPECT_TRUE(log.Contains("Canvas/Play"));
    c.unblock(*button);
    // Gives the world a frame after unblock, so a destroyed CanvasGroup no longer counts when the
    // press comes.
    world.Step(1.0f / 60);
    EXPECT_TRUE(ui::Press(button->gameObject()));
  }
  // One click per case, from the press after unblock; a blocked press that still ran the listener
  // would raise the count above four.
  EXPECT_EQ(clicks, static_cast<int>(std::size(cases)));
}

TEST_F(ButtonTest, PressOnAnObjectWithoutAButtonLogsAndDoesNothing) {
  LogCapture log;
  EXPECT_FALSE(ui::Press(root));
  EXPECT_TRUE(log.Contains("has no Button"));
}

}  // namespace
}  // namespace engine
