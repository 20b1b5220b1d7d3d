// OnDisableEvent: the wired event fires on every disable, whether of the component or its object.
#include <gtest/gtest.h>

#include "game/core/on_disable_event.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

class OnDisableEventTest : public test::GameTest {};

TEST_F(OnDisableEventTest, FiresWhenTheComponentOrItsObjectIsDisabled) {
  engine::GameObject* object = world().CreateObject("Hint");
  auto* hook = object->AddComponent<OnDisableEvent>();
  int fired = 0;
  hook->onDisableEvent.AddListener([&] { ++fired; });
  hook->SetEnabled(false);
  EXPECT_EQ(fired, 1);
  hook->SetEnabled(true);
  object->SetActive(false);
  EXPECT_EQ(fired, 2);
  object->SetActive(false);  // already off: no second disable
  EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace woodyard
