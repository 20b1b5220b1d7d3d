// SimulatedAdNetwork: the worker thread, banner views and app-open ads.
#include "sdk/adnetwork/simulated_ad_network.h"

#include <algorithm>
#include <atomic>

#include "engine/core/main_thread_queue.h"
#include "engine/core/process_reset.h"
#include "engine/core/screen.h"
#include "engine/device/device_info.h"
#include "engine/ui/ad_overlay.h"
#include "sdk/core/sim_support.h"

namespace sdk {
namespace {

// Imitates an ad network in-process: loads are decided by a few settable flags, and the resulting
// callbacks are queued to one worker thread that runs them in order. Banners and app-open ads take
// their outcome from NextLoad() or TakeAppOpenShowFailure() on the calling thread, then report
// through Raise(). Each ad guards its own state with its own mutex, while the singleton's mutex
// covers the queue and the flags. Event handlers are copied under the ad's lock and called without
// it, so a handler may call back into the ad. Banner boxes take a second hop, from whichever
// thread changed the state to the main thread.
AdNetworkSdk* g_installed = nullptr;

// Registered during static initialisation. The lambda touches Get() when it runs, so registering
// does not by itself need the worker thread.
[[maybe_unused]] const int kReset =
    engine::ProcessReset::Register("SimulatedAdNetwork", [] { SimulatedAdNetwork::Get().Reset(); });

// The fallback to 1 keeps RefreshBox() from dividing by zero and keeps a loaded banner's pixel
// height above zero when the device reports no density.
float Density() {
  const float d = engine::DeviceInfo::density();
  return d > 0 ? d : 1.0f;
}

engine::AdBoxPosition Box(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return engine::AdBoxPosition::Top;
    case AdPosition::Bottom:
      return engine::AdBoxPosition::Bottom;
    case AdPosition::TopLeft:
      return engine::AdBoxPosition::TopLeft;
    case AdPosition::TopRight:
      return engine::AdBoxPosition::TopRight;
    case AdPosition::BottomLeft:
      return engine::AdBoxPosition::BottomLeft;
    case AdPosition::BottomRight:
      return engine::AdBoxPosition::BottomRight;
    case AdPosition::Center:
      return engine::AdBoxPosition::Center;
  }
  // Reached for a value outside the enumerators, which a cast can produce.
  return engine::AdBoxPosition::Bottom;
}

// Must be owned by a shared_ptr, as CreateBannerView() arranges: LoadAd() and RefreshBox() call
// shared_from_this() so that queued work keeps the banner alive after the caller drops it.
class SimBanner final : public BannerView, public std::enable_shared_from_this<SimBanner> {
 public:
  SimBanner(std::string unit, AdSize size, AdPosition position)
      : unit_(std::move(unit)), size_(size), position_(position) {}

  void SetEvents(BannerEvents events) override {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }
  void LoadAd(const AdRequest& request) override {
    RecordCall("adnetwork", "LoadAd", unit_,
               {{"collapsible", request.extras.contains("collapsible")}});
    // The outcome is drawn here rather than in the callback, so forced failures are used up in the
    // order of the LoadAd() calls, however far behind the worker is.
    auto outcome = SimulatedAdNetwork::Get().NextLoad();
    const bool asked = request.extras.contains("collapsible");
    auto self = shared_from_this();
    SimulatedAdNetwork::Get().Raise([self, outcome, asked] {
      BannerEvents ev;
      {
        std::lock_guard lock(self->mutex_);
        // A banner destroyed before the worker gets here reports nothing, neither success nor
        // failure.
        if (self->destroyed_) return;
        self->loaded_ = outcome.fill;
        // Three conditions must hold: the load filled, the network offers collapsible ads, and
        // this request asked for one. A plain request therefore stays non-collapsible even with
        // the default settings.
        self->collapsible_ = outcome.fill && outcome.collapsible && asked;
        ev = self->events_;
      }
      if (outcome.fill) {
        self->RefreshBox();
        if (ev.loaded) ev.loaded();
        if (ev.impression) ev.impression();
        if (ev.paid) ev.paid(1500, "USD");
      } else if (ev.loadFailed) {
        AdError e{3, "com.sim.adnetwork", "No fill.", true, {"{\"fill\":false}", "SimAdapter"}};
        ev.loadFailed(e);
      }
    });
  }
  void Show() override {
    RecordCall("adnetwork", "Show", unit_);
    {
      std::lock_guard lock(mutex_);
      hidden_ = false;
    }
    RefreshBox();
  }
  void Hide() override {
    RecordCall("adnetwork", "Hide", unit_);
    {
      std::lock_guard lock(mutex_);
      hidden_ = true;
    }
    RefreshBox();
  }
  void Destroy() override {
    RecordCall("adnetwork", "Destroy", unit_);
    {
      std::lock_guard lock(mutex_);
      destroyed_ = true;
    }
    RefreshBox();
  }
  // Hiding does not change the result. A loaded banner of height 50 at density 2 gives 100 pixels;
  // before a fill it gives 0.
  float GetHeightInPixels() const override {
    std::lock_guard lock(mutex_);
    return loaded_ ? static_cast<float>(size_.height) * Density() : 0.0f;
  }
  bool IsCollapsible() const override {
    std::lock_guard lock(mutex_);
    return collapsible_;
  }
  ResponseInfo GetResponseInfo() const override {
    std::lock_guard lock(mutex_);
    return loaded_ ? ResponseInfo{"{\"unit\":\"" + unit_ + "\"}", "SimAdapter"} : ResponseInfo{};
  }

  // The overlay is main-thread state: box changes go there.
  void RefreshBox() {
    // The wanted state is read when the posted job runs, not when it is posted, so several changes
    // settle on the latest one. With Show() and then Hide() before the main thread gets to them,
    // both jobs see hidden_ and no box appears.
    auto self = shared_from_this();
    engine::MainThreadQueue::Post([self] {
      bool want;
      {
        std::lock_guard lock(self->mutex_);
        want = self->loaded_ && !self->hidden_ && !self->destroyed_;
      }
      if (want && !self->box_) {
        // Full width is converted from pixels to density-independent units, the same units as the
        // fixed sizes: a 1080 pixel screen at density 3 gives 360.
        const float w = self->size_.width == AdSize::kFullWidth
                            ? static_cast<float>(engine::Screen::width()) / Density()
                            : static_cast<float>(self->size_.width);
        self->box_ = engine::AdOverlay::ShowBanner(Box(self->position_),
                                                   {w, static_cast<float>(self->size_.height)},
                                                   "Banner " + self->unit_);
      } else if (!want && self->box_) {
        // Zero means no box. Clearing box_ in the same step stops a later job from hiding the same
        // box twice.
        engine::AdOverlay::HideBanner(std::exchange(self->box_, 0));
      }
    });
  }

 private:
  mutable std::mutex mutex_;
  std::string unit_;
  AdSize size_;
  AdPosition position_;
  BannerEvents events_;
  bool loaded_ = false, collapsible_ = false, hidden_ = false, destroyed_ = false;
  int box_ = 0;  // main thread only
};

class SimAppOpen final : public AppOpenAd, public std::enable_shared_from_this<SimAppOpen> {
 public:
  explicit SimAppOpen(std::string unit) : unit_(std::move(unit)) {}
  void SetEvents(AppOpenEvents events) override {
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
  }
  bool CanShowAd() const override {
    std::lock_guard lock(mutex_);
    return !shown_ && !destroyed_;
  }
  void Show() override {
    RecordCall("adnetwork", "ShowAppOpen", unit_);
    AppOpenEvents ev;
    {
      std::lock_guard lock(mutex_);
      ev = events_;
      // Set before the failure check below, so a failed show uses up the ad as well and
      // CanShowAd() turns false.
      shown_ = true;
    }
    auto& sim = SimulatedAdNetwork::Get();
    if (sim.TakeAppOpenShowFailure()) {
      sim.Raise([ev] {
        if (ev.failedToOpen)
          ev.failedToOpen(AdError{-1, "com.sim.adnetwork", "Show failed.", false, {}});
      });
      return;
    }
    // Queued before the overlay opens, so that the worker runs opened and impression ahead of the
    // closed event, which the overlay's callback queues later. The lambdas hold a copy of the
    // events and do not need the ad to stay alive.
    sim.Raise([ev] {
      if (ev.opened) ev.opened();
      if (ev.impression) ev.impression();
    });
    engine::AdOverlay::ShowFullScreen(
        engine::FullScreenAdKind::AppOpen,
        [ev](bool) {
          SimulatedAdNetwork::Get().Raise([ev] {
            if (ev.closed) ev.closed();
          });
        },
        "App open " + unit_, 0.0f);
  }
  void Destroy() override {
    std::lock_guard lock(mutex_);
    destroyed_ = true;
  }
  ResponseInfo GetResponseInfo() const override {
    return {"{\"unit\":\"" + unit_ + "\"}", "SimAdapter"};
  }

 private:
  mutable std::mutex mutex_;
  std::string unit_;
  AppOpenEvents events_;
  bool shown_ = false, destroyed_ = false;
};

}  // namespace

// The height is 50 for any width.
AdSize AdSize::AnchoredAdaptive(int width) {
  return {AdSizeKind::AnchoredAdaptive, width, 50};
}

std::string AdError::ToString() const {
  return "Code: " + std::to_string(code) + " Domain: " + domain + " Message: " + message;
}

AdNetworkSdk& AdNetwork() {
  return g_installed ? *g_installed : SimulatedAdNetwork::Get();
}

// The pointer is not owned: the installed object must outlive its use here, and null brings the
// simulated network back.
void SetAdNetwork(AdNetworkSdk* sdk) {
  g_installed = sdk;
}

SimulatedAdNetwork& SimulatedAdNetwork::Get() {
  static SimulatedAdNetwork sim;
  return sim;
}

// The thread starts running at once and uses the mutex, queue and flags, so worker_ has to stay
// the last member declared in the class; members are initialised in that order.
SimulatedAdNetwork::SimulatedAdNetwork() : worker_([this] { Run(); }) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its wait condition and going
    // to sleep.
    stop_ = true;
  }
  cv_.notify_all();
  worker_.join();
}

void SimulatedAdNetwork::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    cv_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;  // at exit: what is left would reach objects already gone
    std::function<void()> job = std::move(queue_.front());
    queue_.pop_front();
    // Set under the same lock as the pop, so Flush() never sees an empty queue while the job taken
    // from it is still to run.
    busy_ = true;
    // The job runs unlocked because callbacks may call Raise() or NextLoad(), which take this
    // mutex.
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    idle_.notify_all();
  }
}

void SimulatedAdNetwork::Raise(std::function<void()> callback) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
  }
  cv_.notify_one();
}

// Must not be called from a callback on the worker: busy_ stays true until that callback returns,
// so the wait would never end. Box changes posted to the main thread are not waited for.
void SimulatedAdNetwork::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SimulatedAdNetwork::Reset() {
  // Comes before the lock, since Flush() takes the same non-recursive mutex. Draining first also
  // lets pending callbacks finish under the old settings instead of using up the new ones.
  Flush();
  std::lock_guard lock(mutex_);
  fill_ = true;
  collapsible_ = true;
  failShow_ = false;
  failNext_ = 0;
  created_ = 0;
}

void SimulatedAdNetwork::Initialize(std::function<void()> onComplete) {
  RecordCall("adnetwork", "Initialize");
  Raise([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

std::shared_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(const std::string& unit,
                                                                 AdSize size, AdPosition position) {
  RecordCall(
      "adnetwork", "CreateBannerView", unit,
      {{"width", size.width}, {"height", size.height}, {"kind", static_cast<int>(size.kind)}});
  {
    std::lock_guard lock(mutex_);
    ++created_;
  }
  return std::make_shared<SimBanner>(unit, size, position);
}

// Completion gets either an ad and a null error, or a null ad and an error. The error lives on the
// worker's stack, so it must be copied to be kept past the call. Unlike the callback of
// Initialize(), completion is not tested and must be callable.
void SimulatedAdNetwork::LoadAppOpenAd(
    const std::string& unit, const AdRequest& /*request*/,
    std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> completion) {
  RecordCall("adnetwork", "LoadAppOpenAd", unit);
  const LoadOutcome outcome = NextLoad();
  Raise([unit, outcome, completion = std::move(completion)] {
    if (outcome.fill) {
      completion(std::make_shared<SimAppOpen>(unit), nullptr);
    } else {
      AdError e{3, "com.sim.adnetwork", "No fill.", false, {}};
      completion(nullptr, &e);
    }
  });
}

// Banner and app-open loads share the failure count. After FailNextLoads(2) the next two loads of
// either kind get no fill, and the third follows fill_ again.
SimulatedAdNetwork::LoadOutcome SimulatedAdNetwork::NextLoad() {
  std::lock_guard lock(mutex_);
  if (failNext_ > 0) {
    --failNext_;
    return {false, false};
  }
  return {fill_, collapsible_};
}

// Reads and clears the flag in one locked step, so one request fails one show.
bool SimulatedAdNetwork::TakeAppOpenShowFailure() {
  std::lock_guard lock(mutex_);
  return std::exchange(failShow_, false);
}

void SimulatedAdNetwork::SetFill(bool fill) {
  std::lock_guard lock(mutex_);
  fill_ = fill;
}
void SimulatedAdNetwork::SetCollapsible(bool collapsible) {
  std::lock_guard lock(mutex_);
  collapsible_ = collapsible;
}
void SimulatedAdNetwork::FailNextLoads(int count) {
  std::lock_guard lock(mutex_);
  // Replaces the remaining count instead of adding to it; a negative count becomes 0 and cancels
  // pending failures.
  failNext_ = std::max(0, count);
}
void SimulatedAdNetwork::FailNextAppOpenShow() {
  std::lock_guard lock(mutex_);
  // A flag, not a counter: calling this twice before a show still fails just one.
  failShow_ = true;
}
int SimulatedAdNetwork::viewsCreated() const {
  std::lock_guard lock(mutex_);
  return created_;
}

}  // namespace sdk
