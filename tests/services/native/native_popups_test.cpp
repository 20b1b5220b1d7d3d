// Native dialogs: answers from the Android UI thread reach the callers on the main thread, once;
// bridge messages parse "<id>|<value>" and are checked; the back key answers false once; the
// request table stays apart by kind.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/device/native_messages.h"
#include "sdk/android/simulated_android.h"
#include "services/native/native_popups.h"
#include "tests/services/services_test_support.h"

namespace woodyard {
namespace {

using sdk::SimulatedAndroid;

class NativePopupsTest : public test::ServicesTest {
 protected:
  static SimulatedAndroid& android() { return SimulatedAndroid::Get(); }
  ~NativePopupsTest() override { android().Reset(); }
  // Answers posted from the UI thread are taken on the next frame's drain.
  void Drain() {
    // The UI thread must finish posting before the frame runs; otherwise the answer could miss
    // this drain and the test would look too early.
    android().WaitIdle();
    Frames(1);
  }
  // Bootstrap creates the bridge object, and the frame lets it wake and publish itself as
  // _instance. Tests that send messages need this first, since a message is addressed to that
  // object by name.
  NativePopups* Bridge() {
    NativePopups::Bootstrap(world());
    Frames(1);
    return NativePopups::_instance.get();
  }
  // Deliver runs the handler before it returns, so tests can check the answer without running a
  // frame.
  static void Send(const std::string& method, const std::string& payload) {
    engine::NativeMessages::Deliver(NativePopups::BridgeGoName, method, payload);
  }
};

// A bar at index 0 does not count, so "|abc" has no separator and is all id with an empty value.
// In "abc|a|b" the bar at index 3 splits, and the later one stays in the value "a|b". A missing
// payload gives two empty strings.
TEST_F(NativePopupsTest, SplitPayloadTakesTheIdUpToTheFirstBarAfterTheFirstCharacter) {
  struct Case {
    std::optional<std::string_view> payload;
    std::string id, value;
  } cases[] = {
      {std::nullopt, "", ""}, {"abc|OK", "abc", "OK"},
      {"abc|", "abc", ""},    {"abc|a|b", "abc", "a|b"},
      {"abc", "abc", ""},     {"|abc", "|abc", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    auto [id, value] = NativePopups::SplitPayload(c.payload);
    EXPECT_EQ(id, c.id) << c.payload.value_or("<missing>");
    EXPECT_EQ(value, c.value) << c.payload.value_or("<missing>");
  }
}

TEST_F(NativePopupsTest, RequestIdsAre32LowercaseHexDigitsAndNeverRepeat) {
  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) {
    const std::string id = NativePopups::ShowConfirm("t", "m", "OK", "Cancel", nullptr);
    EXPECT_TRUE(NativePopups::IsRequestId(id)) << id;
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 200u);
  // Each breaks one rule: no digits at all, 31 digits, capital letters, 33 digits, and the right
  // length of 32 with a dash in place of a digit.
  for (std::string_view bad :
       {"", "0123456789abcdef0123456789abcde", "0123456789ABCDEF0123456789abcdef",
        "0123456789abcdef0123456789abcdefa", "0123456789abcdef-123456789abcdef"})
    EXPECT_FALSE(NativePopups::IsRequestId(bad)) << bad;
}

TEST_F(NativePopupsTest, AButtonAnswersOnTheMainThreadOnceAfterTheUiThreadHandledIt) {
  const std::thread::id mainThread = std::this_thread::get_id();
  int answers = 0;
  bool value = false;
  // A default thread id belongs to no thread, so the comparison below fails if the callback never
  // ran.
  std::thread::id answeredOn;
  NativePopups::ShowConfirm("Quit?", "Really?", "Yes", "No", [&](bool v) {
    ++answers;
    value = v;
    answeredOn = std::this_thread::get_id();
  });
  android().WaitIdle();
  ASSERT_EQ(android().OpenDialogs().size(), 1u);
  EXPECT_EQ(android().OpenDialogs()[0].spec.title, "Quit?");
  EXPECT_TRUE(android().OpenDialogs()[0].spec.cancelable);

  ASSERT_TRUE(android().PressButton(sdk::kButtonPositive));
  EXPECT_EQ(answers, 0) << "the UI thread only posts the answer";
  EXPECT_TRUE(android().OpenDialogs().empty()) << "dismissed after its button";
  Drain();
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(value);
  EXPECT_EQ(answeredOn, mainThread);
  EXPECT_EQ(NativePopups::pendingCount(), 0u);
}

TEST_F(NativePopupsTest, PromptAnswersTheTypedTextOrFalseAndEmpty) {
  struct Case {
    const char* typed;
    int which;
    bool ok;
    std::string text;
  } cases[] = {
      {"Woody", sdk::kButtonPositive, true, "Woody"},
      {"", sdk::kButtonPositive, true, ""},  // OK with an empty field
      {"Woody", sdk::kButtonNegative, false, ""},
  };
  for (const Case& c : cases) {
    int answers = 0;
    // The results start out wrong on purpose, so a callback that never ran cannot pass. An empty
    // field confirmed with OK gives true and "", a refusal gives false and "": only the flag tells
    // them apart.
    bool ok = !c.ok;
    std::string text = "unset";
    NativePopups::ShowPrompt("Name", "your name", "OK", "Cancel",
                             [&](bool o, const std::string& t) {
                               ++answers;
                               ok = o;
                               text = t;
                             });
    android().WaitIdle();
    ASSERT_TRUE(android().TypeText(c.typed));
    ASSERT_TRUE(android().PressButton(c.which));
    Drain();
    EXPECT_EQ(answers, 1) << c.typed;
    EXPECT_EQ(ok, c.ok) << c.typed;
    EXPECT_EQ(text, c.text) << c.typed;
  }
}

TEST_F(NativePopupsTest, TheBackKeyAnswersFalseOnceAndRemovesTheEntry) {
  int confirms = 0, prompts = 0;
  bool confirmValue = true, promptOk = true;
  std::string promptText = "unset";
  const std::string confirmId = NativePopups::ShowConfirm(
      "a", "b", "OK", "No", [&](bool v) { ++confirms, confirmValue = v; });
  android().WaitIdle();
  // The confirm is cancelled before the prompt opens, so each Cancel meets just one open dialog;
  // both answers then wait for the single Drain below.
  ASSERT_TRUE(android().Cancel());
  const std::string promptId = NativePopups::ShowPrompt(
      "p", "h", "OK", "No",
      [&](bool o, const std::string& t) { ++prompts, promptOk = o, promptText = t; });
  android().WaitIdle();
  ASSERT_TRUE(android().Cancel());
  Drain();
  EXPECT_EQ(confirms, 1);
  EXPECT_FALSE(confirmValue);
  EXPECT_EQ(prompts, 1);
  EXPECT_FALSE(promptOk);
  EXPECT_EQ(promptText, "");
  EXPECT_FALSE(NativePopups::IsPending(confirmId));
  EXPECT_FALSE(NativePopups::IsPending(promptId));

  // An alert cannot be cancelled: it stays until its button.
  NativePopups::ShowAlert("Offline", "m", "Try Again", nullptr);
  android().WaitIdle();
  EXPECT_FALSE(android().Cancel());
  EXPECT_EQ(android().OpenDialogs().size(), 1u);
}

// A confirm is true just for the exact value "OK": "ok" and "OK " count as no. A prompt with an
// empty value answers false here, unlike the dialog's own OK button on an empty field, which
// answers true.
TEST_F(NativePopupsTest, BridgeMessagesAnswerByKindAndValue) {
  ASSERT_NE(Bridge(), nullptr);
  struct Case {
    const char* method;
    const char* value;
    bool expectedBool;
    std::string expectedText;
  } cases[] = {
      {"OnConfirmResult", "OK", true, ""},        {"OnConfirmResult", "ok", false, ""},
      {"OnConfirmResult", "", false, ""},         {"OnConfirmResult", "OK ", false, ""},
      {"OnPromptResult", "", false, ""},          {"OnPromptResult", "a|b", true, "a|b"},
      {"OnPromptResult", "Woody", true, "Woody"},
  };
  for (const Case& c : cases) {
    int answers = 0;
    bool got = !c.expectedBool;
    std::string text = "unset";
    std::string id;
    if (std::string(c.method) == "OnConfirmResult") {
      id = NativePopups::ShowConfirm("t", "m", "OK", "No", [&](bool v) { ++answers, got = v; });
    } else {
      id = NativePopups::ShowPrompt("t", "h", "OK", "No", [&](bool o, const std::string& t) {
        ++answers, got = o, text = t;
      });
    }
    Send(c.method, id + "|" + c.value);
    Send(c.method, id + "|" + c.value);  // a second answer does nothing
    EXPECT_EQ(answers, 1) << c.method << " " << c.value;
    EXPECT_EQ(got, c.expectedBool) << c.method << " " << c.value;
    if (std::string(c.method) == "OnPromptResult") {
      EXPECT_EQ(text, c.expectedText) << c.value;
    }
  }
}

TEST_F(NativePopupsTest, MalformedUnknownAndWrongKindAnswersAreLoggedAndConsumeNothing) {
  ASSERT_NE(Bridge(), nullptr);
  int alerts = 0, confirms = 0;
  const std::string alertId = NativePopups::ShowAlert("t", "m", "OK", [&] { ++alerts; });
  const std::string confirmId =
      NativePopups::ShowConfirm("t", "m", "OK", "No", [&](bool) { ++confirms; });

  std::string upper = alertId;
  for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
  // Each payload fails the shape check for its own reason: not hex, capital letters, a leading bar
  // that makes the id 33 characters long, nothing at all, and 31 digits once the first is cut off.
  for (const std::string& payload :
       {std::string("nonsense|OK"), upper + "|OK", std::string("|") + alertId, std::string(""),
        alertId.substr(1) + "|OK"}) {
    // Cleared each time, so every payload has to produce its own log line.
    log_.Clear();
    Send("OnAlertOk", payload);
    EXPECT_TRUE(log_.Contains("OnAlertOk ignored: the request id is malformed")) << payload;
  }
  // Well formed but unknown.
  Send("OnAlertOk", std::string(32, 'a') + "|");
  // Thirty-two times 'a' has the shape of an id, so it passes the format check and fails at the
  // lookup.
  EXPECT_TRUE(log_.Contains("no pending alert with that request id"));
  // An answer of the wrong kind leaves both requests for their own answers.
  Send("OnConfirmResult", alertId + "|OK");
  // An id without a bar is a whole payload with an empty value, so this is refused for its kind,
  // not its format.
  Send("OnAlertOk", confirmId);
  EXPECT_TRUE(NativePopups::IsPending(alertId));
  EXPECT_TRUE(NativePopups::IsPending(confirmId));
  EXPECT_EQ(alerts + confirms, 0);

  Send("OnAlertOk", alertId);
  Send("OnConfirmResult", confirmId + "|OK");
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(confirms, 1);
  // Then the dialogs' own buttons find nothing to answer.
  android().WaitIdle();
  // A bridge answer does not close the dialog, so both are still open and each press takes one.
  // Their requests are already gone, so the counts stay at 1.
  EXPECT_TRUE(android().PressButton(sdk::kButtonPositive));
  EXPECT_TRUE(android().PressButton(sdk::kButtonPositive));
  Drain();
  EXPECT_EQ(alerts, 1);
  EXPECT_EQ(confirms, 1);
}

TEST_F(NativePopupsTest, AThrowingCallbackIsLoggedAndTheRequestIsGone) {
  // The exception is caught inside the frame's drain, so the frame goes on; the entry is removed
  // all the same, and no second answer could run the callback again.
  const std::string id =
      NativePopups::ShowAlert("t", "m", "OK", [] { throw std::runtime_error("boom"); });
  android().WaitIdle();
  ASSERT_TRUE(android().PressButton(sdk::kButtonPositive));
  Drain();
  EXPECT_TRUE(log_.Contains("Native dialog alert callback failed: boom"));
  EXPECT_FALSE(NativePopups::IsPending(id));
}

TEST_F(NativePopupsTest, TheBridgeObjectIsCreatedOnceSurvivesScenesAndADuplicateGoes) {
  NativePopups* bridge = Bridge();
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->gameObject().name, "NativePopupsBridgeGO");
  NativePopups::Bootstrap(world());  // published already: nothing new
  engine::GameObject* other = world().CreateObject("Other");
  // A second component gives way to the published one and takes its whole object with it, which is
  // why "Other" cannot be found after the frame.
  other->AddComponent<NativePopups>();
  Frames(1);
  EXPECT_EQ(NativePopups::_instance.get(), bridge);
  EXPECT_EQ(world().FindObject("Other"), nullptr);

  // The bridge has to outlive a scene change, or later native answers would have no object to
  // reach.
  world().ResetActiveScene("Next");
  Frames(1);
  ASSERT_TRUE(NativePopups::_instance);
  int answers = 0;
  const std::string id = NativePopups::ShowAlert("t", "m", "OK", [&] { ++answers; });
  engine::NativeMessages::Send(NativePopups::BridgeGoName, "OnAlertOk", id + "|");
  Frames(1);
  EXPECT_EQ(answers, 1);

  engine::Destroy(&bridge->gameObject());
  Frames(1);
  EXPECT_FALSE(NativePopups::_instance);
}

TEST_F(NativePopupsTest, AToastIsShownOnTheUiThreadAndRegistersNothing) {
  NativePopups::ShowToast("Saved", true);
  android().WaitIdle();
  ASSERT_EQ(android().Toasts().size(), 1u);
  EXPECT_EQ(android().Toasts()[0].message, "Saved");
  EXPECT_TRUE(android().Toasts()[0].longDuration);
  // A toast has no button and gives no answer, so an entry for it would stay pending for good.
  EXPECT_EQ(NativePopups::pendingCount(), 0u);
}

}  // namespace
}  // namespace woodyard
