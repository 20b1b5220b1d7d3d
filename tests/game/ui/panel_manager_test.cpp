// Panels and their queue: the open and close steps, strict one-at-a-time FIFO with its log
// lines, the same panel twice, a queued panel closed early, and a panel that closes itself while
// it opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_log.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/text.h"
#include "game/core/sound_manager.h"
#include "game/ui/money_tree_reward_panel.h"
#include "game/ui/panel_manager.h"
#include "game/ui/ui_panel.h"
#include "tests/game/core/core_test_support.h"

namespace woodyard {
namespace {

// Closes itself as soon as it has opened (a reward granted at once, say).
class SelfClosingPanel : public UiPanel {
 public:
  // The base opens first, so listeners and log see a normal opening. The close then happens before
  // the caller gets control back, which is the case the queue has to survive.
  void OpenPanel() override {
    UiPanel::OpenPanel();
    ClosePanel();
  }
};

// Sets up a lone PanelManager; tests add panels by name, and those names appear in the queue's log
// lines.
class PanelTest : public test::GameTest {
 protected:
  PanelTest() {
    manager = world().CreateObject("Managers")->AddComponent<PanelManager>();
    // The audio log is shared by the whole process, so entries of earlier tests are dropped before
    // a test counts its own.
    engine::AudioLog::Clear();
  }

  // The panel component sits on an active object and shows or hides a child root. The root starts
  // inactive, so a panel counts as closed until something opens it.
  template <class P = UiPanel>
  P* MakePanel(const std::string& name) {
    engine::GameObject* object = world().CreateObject(name);
    engine::GameObject* root = world().CreateObject("Root", &object->transform());
    root->SetActive(false);
    P* panel = object->AddComponent<P>();
    panel->panelUi = root;
    return panel;
  }

  // The queue's log lines, in order.
  std::vector<std::string> QueueLog() const {
    std::vector<std::string> lines;
    for (const auto& line : log_.Lines()) {
      // Keeps the lines that begin with "Panel ", which leaves out others such as the rectangle's
      // show and hide lines.
      if (line.text.rfind("Panel ", 0) == 0) lines.push_back(line.text);
    }
    return lines;
  }

  PanelManager* manager = nullptr;
};

TEST_F(PanelTest, OpenAndCloseRunTheirStepsWhateverTheStateIsOpen) {
  engine::GameObject* sound = world().CreateObject("Sound");
  auto* source = sound->AddComponent<engine::AudioSource>();
  sound->AddComponent<SoundManager>()->sfxAudioSource = source;

  UiPanel* panel = MakePanel("Shop");
  // Counted by the panel's own events, so a repeated step shows up as a higher number, which
  // IsOpen() alone would not reveal.
  int opens = 0, closes = 0;
  panel->onOpen.AddListener([&] { ++opens; });
  panel->onClose.AddListener([&] { ++closes; });

  // Closing a panel that never opened still hides it, raises onClose and hides the rectangle.
  panel->panelUi->SetActive(true);
  panel->ClosePanel();
  EXPECT_FALSE(panel->panelUi->activeSelf());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(log_.Count("hideMrec"), 1);

  // Without an open sound it opens silently.
  panel->OpenPanel();
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_TRUE(panel->panelUi->activeSelf());
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(log_.Count("ShowMrec"), 1);
  EXPECT_TRUE(engine::AudioLog::Entries().empty());

  // Opening again repeats every step, the sound at volume and pitch 1.
  source->volume = 0.3f;
  panel->openSound = engine::AudioClipRef("whoosh");
  panel->OpenPanel();
  // Opening a panel that is already open is not ignored: the listeners run a second time and the
  // rectangle is requested again.
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(log_.Count("ShowMrec"), 2);
  // Fatal on failure, because Last() is dereferenced next.
  ASSERT_EQ(engine::AudioLog::Entries().size(), 1u);
  EXPECT_EQ(engine::AudioLog::Last()->clip, "whoosh");
  EXPECT_FLOAT_EQ(engine::AudioLog::Last()->volume, 1.0f);

  panel->ClosePanel();
  EXPECT_FALSE(panel->IsOpen());
  EXPECT_EQ(closes, 2);
}

TEST_F(PanelTest, QueuedPanelsOpenOneAtATimeInTheOrderAdded) {
  UiPanel* a = MakePanel("A");
  UiPanel* b = MakePanel("B");
  UiPanel* c = MakePanel("C");
  // On an idle queue the panel opens inside this call, with no frame needed. The two that follow
  // are merely stored.
  manager->AddPanel(a);
  manager->AddPanel(b);
  manager->AddPanel(c);
  EXPECT_TRUE(a->IsOpen());
  // Time alone must not advance the queue; it waits for A to close.
  Frames(5);
  EXPECT_FALSE(b->IsOpen());
  EXPECT_FALSE(c->IsOpen());

  // After a close the test gives the queue one frame to log it and open the next panel.
  a->ClosePanel();
  Frames(1);
  EXPECT_TRUE(b->IsOpen());
  EXPECT_FALSE(c->IsOpen());
  b->ClosePanel();
  Frames(1);
  EXPECT_TRUE(c->IsOpen());
  c->ClosePanel();
  Frames(1);
  // With nothing left to open, the queue goes idle, which lets the next AddPanel open its panel at
  // once.
  EXPECT_FALSE(manager->IsRunning());
  EXPECT_EQ(QueueLog(),
            (std::vector<std::string>{"Panel Opened: A", "Panel Closed: A", "Panel Opened: B",
                                      "Panel Closed: B", "Panel Opened: C", "Panel Closed: C"}));

  // An idle queue starts again on the next panel.
  manager->AddPanel(b);
  EXPECT_TRUE(b->IsOpen());
  EXPECT_TRUE(manager->IsRunning());
}

TEST_F(PanelTest, TheSamePanelAddedTwiceOpensTwiceInARow) {
  UiPanel* levelUp = MakePanel("LevelUp");
  int opens = 0;
  levelUp->onOpen.AddListener([&] { ++opens; });
  manager->AddPanel(levelUp);
  // The queue does not merge duplicates: each added entry earns one opening, and the second waits
  // for the first to close.
  manager->AddPanel(levelUp);
  Frames(3);
  EXPECT_EQ(opens, 1);
  levelUp->ClosePanel();
  Frames(1);
  EXPECT_EQ(opens, 2);
  EXPECT_TRUE(levelUp->IsOpen());
  levelUp->ClosePanel();
  Frames(1);
  // Both entries are used up, so the second close opens nothing more.
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(log_.Count("Panel Opened: LevelUp"), 2);
  EXPECT_EQ(log_.Count("Panel Closed: LevelUp"), 2);
  EXPECT_EQ(levelUp->onClose.ListenerCount(), 0);  // the queue's listener went each time
}

TEST_F(PanelTest, AQueuedPanelClosedBeforeItsTurnStillOpensWhenItComes) {
  UiPanel* a = MakePanel("A");
  UiPanel* pad = MakePanel("Pad");
  manager->AddPanel(a);
  manager->AddPanel(pad);
  pad->ClosePanel();  // the player walked off the pad: nobody listens yet
  Frames(2);
  EXPECT_TRUE(a->IsOpen());
  // The early close did not take the pad out of the queue, and it did not count as the end of A's
  // turn either.
  EXPECT_FALSE(pad->IsOpen());
  a->ClosePanel();
  Frames(1);
  EXPECT_TRUE(pad->IsOpen());
  EXPECT_EQ(QueueLog().back(), "Panel Opened: Pad");
}

TEST_F(PanelTest, APanelThatClosesItselfWhileOpeningDoesNotHoldTheQueue) {
  UiPanel* a = MakePanel("A");
  auto* reward = MakePanel<SelfClosingPanel>("Reward");
  UiPanel* b = MakePanel("B");

  // Alone on an idle queue.
  manager->AddPanel(reward);
  // The panel opened and closed within AddPanel, so the queue is idle again at once and B can open
  // without a frame. A queue that began to wait for the close only after OpenPanel returned would
  // miss it and stay stuck.
  EXPECT_FALSE(manager->IsRunning());
  manager->AddPanel(b);
  EXPECT_TRUE(b->IsOpen());
  b->ClosePanel();
  Frames(1);

  // Between two others.
  manager->AddPanel(a);
  manager->AddPanel(reward);
  manager->AddPanel(b);
  a->ClosePanel();
  // One frame is enough for the end of A, the whole turn of the reward panel and the opening of B.
  Frames(1);
  EXPECT_TRUE(b->IsOpen());
  EXPECT_EQ(QueueLog(), (std::vector<std::string>{
                            "Panel Opened: Reward", "Panel Closed: Reward", "Panel Opened: B",
                            "Panel Closed: B", "Panel Opened: A", "Panel Closed: A",
                            "Panel Opened: Reward", "Panel Closed: Reward", "Panel Opened: B"}));
}

TEST_F(PanelTest, APanelQueuedFromAnotherPanelsOpenWaitsItsTurn) {
  UiPanel* first = MakePanel("First");
  UiPanel* second = MakePanel("Second");
  // Runs while AddPanel(first) is still opening the first panel. The queue must already count as
  // busy at that point, or the second panel would open on top of the first.
  first->onOpen.AddListener([&] { manager->AddPanel(second); });
  manager->AddPanel(first);
  EXPECT_TRUE(first->IsOpen());
  EXPECT_FALSE(second->IsOpen());
  first->ClosePanel();
  Frames(1);
  EXPECT_TRUE(second->IsOpen());
  EXPECT_EQ(log_.Count("Panel Opened: Second"), 1);
}

TEST_F(PanelTest, TheTreeRewardOfferIsFilledAndQueuedLikeAnyPanel) {
  // With no offer panel set, the call logs the problem and queues nothing, so the queue stays
  // idle.
  manager->OpenTreeRewardPanel(80);  // no offer panel in the scene
  EXPECT_TRUE(log_.Contains("no money tree reward panel"));
  EXPECT_FALSE(manager->IsRunning());

  UiPanel* levelUp = MakePanel("LevelUp");
  auto* offer = MakePanel<MoneyTreeRewardPanel>("MoneyTreeReward");
  offer->cashAmountText = world().CreateObject("Amount")->AddComponent<engine::Text>();
  manager->moneyTreeRewardPanel = offer;
  manager->AddPanel(levelUp);
  // Amount and text are filled in at once, although the offer itself has to wait behind the
  // level-up panel.
  manager->OpenTreeRewardPanel(80);
  EXPECT_EQ(offer->rewardAmount, 80);
  EXPECT_EQ(offer->cashAmountText->text, "Get $80 more!");
  EXPECT_FALSE(offer->IsOpen());  // waits behind the open panel
  levelUp->ClosePanel();
  Frames(1);
  EXPECT_TRUE(offer->IsOpen());
  EXPECT_EQ(QueueLog().back(), "Panel Opened: MoneyTreeReward");
}

TEST_F(PanelTest, DestroyedPanelsDoNotHoldTheQueue) {
  UiPanel* open = MakePanel("Open");
  UiPanel* queued = MakePanel("Queued");
  UiPanel* last = MakePanel("Last");
  manager->AddPanel(open);
  manager->AddPanel(queued);
  manager->AddPanel(last);
  // Destroys a waiting panel and the open one, so the queue meets both cases. Neither pointer may
  // be used afterwards.
  engine::Destroy(&queued->gameObject());
  engine::Destroy(&open->gameObject());
  Frames(2);
  EXPECT_TRUE(last->IsOpen());
  // The open panel's destruction counts as its close and is logged as one; the waiting panel is
  // skipped without an opening line.
  EXPECT_EQ(log_.Count("Panel Closed: Open"), 1);
  EXPECT_EQ(log_.Count("Panel Opened: Queued"), 0);
}

TEST_F(PanelTest, DisablingTheManagerStopsTheQueueAndANewPanelStartsItAgain) {
  UiPanel* a = MakePanel("A");
  UiPanel* b = MakePanel("B");
  manager->AddPanel(a);
  // Disabling while A is open takes the queue's listener off A, so A's later close no longer
  // reaches the queue.
  manager->SetEnabled(false);
  EXPECT_EQ(a->onClose.ListenerCount(), 0);
  manager->SetEnabled(true);
  a->ClosePanel();
  // Opens B inside the call. If the queue still thought it was waiting for A, B would be stored
  // behind a close that nobody hears.
  manager->AddPanel(b);
  EXPECT_TRUE(b->IsOpen());
}

}  // namespace
}  // namespace woodyard
