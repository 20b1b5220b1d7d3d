// SimulatedMediation: loads, shows, held events and the overlay.
#include "sdk/mediation/simulated_mediation.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/core/process_reset.h"
#include "engine/core/recorder.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/device/device_info.h"
#include "engine/ui/ad_overlay.h"

namespace sdk {
namespace {

// Null stands for the simulated SDK. The pointer is borrowed: nothing here deletes it, so whoever
// installs an SDK keeps it alive until another, or null, takes its place.
MediationSdk* g_installed = nullptr;

struct NamedCode {
  int code;
  const char* name;
};
// Read in both directions: ErrorName goes from code to name, ParseErrorCode from name to code. The
// first match wins, so codes and names have to stay unique.
constexpr NamedCode kErrorCodes[] = {
    {204, "NO_FILL"},          {-1, "UNSPECIFIED"},
    {-1000, "NO_NETWORK"},     {-1001, "NETWORK_TIMEOUT"},
    {-5001, "AD_LOAD_FAILED"}, {-23, "FULLSCREEN_AD_ALREADY_SHOWING"},
    {-24, "AD_NOT_READY"},     {-4205, "AD_DISPLAY_FAILED"},
};

// The join comes first: a foreign callback still on its way could otherwise change the state, or
// call handlers, after Reset had cleared both.
const int kReset = engine::ProcessReset::Register("SimulatedMediation", [] {
  JoinForeign();
  SimulatedMediation::Get().Reset();
});

// These spellings go into AdInfo::format. ParseFormat accepts a different set ("app-open", not
// "APPOPEN"), so the two are not a round trip.
const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::Mrec:
      return "MREC";
    case AdFormat::AppOpen:
      return "APPOPEN";
  }
  return "?";
}

// Turns a view's anchor into one the overlay has. It reads the view's fields without locking, so
// the caller holds mutex_, as RefreshBoxes does.
engine::AdBoxPosition BoxPosition(const SimulatedMediation::ViewState& v) {
  using P = AdViewPosition;
  using B = engine::AdBoxPosition;
  if (v.atCoordinates) {
    // The overlay anchors to edges: the upper half of the screen reads as the top.
    const float screenDp = static_cast<float>(engine::Screen::height()) /
                           std::max(0.01f, engine::Screen::dpi() / 160.0f);
    // 125 is half the 250 dp height of a medium rectangle, so it is the box's middle that is
    // compared. On a screen 1920 pixels high at 320 dpi the height is 960 dp: y = 354 gives 479 <
    // 480 and reads as the top, y = 355 gives 480 and reads as the bottom.
    return v.y + 125.0f < screenDp * 0.5f ? B::Top : B::Bottom;
  }
  switch (v.position) {
    case P::TopLeft:
      return B::TopLeft;
    case P::TopCenter:
      return B::Top;
    case P::TopRight:
      return B::TopRight;
    // All three middle anchors become the one centre box; left and right are lost here.
    case P::Centered:
    case P::CenterLeft:
    case P::CenterRight:
      return B::Center;
    case P::BottomLeft:
      return B::BottomLeft;
    case P::BottomCenter:
      return B::Bottom;
    case P::BottomRight:
      return B::BottomRight;
  }
  return B::Bottom;
}

}  // namespace

// ParseEventKind compares its text with these names, so changing one also changes what that parser
// accepts.
const char* AdEventKindName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded:
      return "loaded";
    case AdEventKind::LoadFailed:
      return "load-failed";
    case AdEventKind::Displayed:
      return "displayed";
    case AdEventKind::DisplayFailed:
      return "display-failed";
    case AdEventKind::Clicked:
      return "clicked";
    case AdEventKind::Hidden:
      return "hidden";
    case AdEventKind::RewardReceived:
      return "reward";
    case AdEventKind::RevenuePaid:
      return "revenue";
  }
  return "?";
}

// The choice is made on every call. A caller that keeps the reference goes on using the old SDK
// after SetMediation.
MediationSdk& Mediation() {
  return g_installed ? *g_installed : SimulatedMediation::Get();
}

void SetMediation(MediationSdk* installed) {
  g_installed = installed;
}

SimulatedMediation& SimulatedMediation::Get() {
  static SimulatedMediation sim;
  return sim;
}

// Goes through the same Reset as the process-reset hook, so a first start and a restart begin from
// the same state and both read the settings file.
SimulatedMediation::SimulatedMediation() {
  (void)kReset;
  Reset();
}

// Puts every setting back to its built-in default and only then lays the settings file over it.
// ApplySettings touches just the keys it finds, so without the defaults a value from the previous
// run would survive. nextId_ and showSerial_ keep counting on purpose of identity: an id or a
// close callback from before the reset cannot match a later subscription or show.
void SimulatedMediation::Reset() {
  {
    std::lock_guard hl(handlersMutex_);
    handlers_.clear();
    initHandlers_.clear();
  }
  // Read before mutex_ is taken, so the file access does not hold up other threads that need the
  // state.
  nlohmann::json settings = LoadSettings("mediation.json");
  {
    std::lock_guard lock(mutex_);
    settings_ = settings;
    for (FormatState& f : formats_) f = {};
    for (ViewState* v : {&banner_, &mrec_}) {
      // The box goes before the view is cleared, because boxId is the only handle on it; 0 means
      // the view has no box.
      if (v->boxId) engine::AdOverlay::HideBanner(v->boxId);
      *v = {};
    }
    initialized_ = false;
    consent_ = doNotSell_ = false;
    extras_.clear();
    showing_ = false;
    // -1 means no override; 0 and 1 are the "closed early" and "watched to the end" answers set by
    // CloseShownAd.
    closeOverride_ = -1;
    withheld_.clear();
    held_.clear();
    delivery_ = {};
    revenue_ = 0.0;
    networkName_ = "SimNetwork";
    autoClose_ = true;
    adDuration_ = 5.0f;
    initLatencyFrames_ = 0;
  }
  ApplySettings(settings);
}

// Applies a partial set of settings: a key that is missing or has the wrong type leaves the
// current value alone. With latencyFrames, -3 is raised to 0, while 2.5 and "2" are ignored
// because neither is a JSON integer.
void SimulatedMediation::ApplySettings(const nlohmann::json& s) {
  if (!s.is_object()) return;
  std::lock_guard lock(mutex_);
  // A missing key becomes a null value, for which ParseThread returns the fallback, here the
  // thread already set.
  delivery_.thread = ParseThread(s.value("callbackThread", nlohmann::json()), delivery_.thread);
  if (s.contains("latencyFrames") && s["latencyFrames"].is_number_integer())
    delivery_.latencyFrames = std::max(0, s["latencyFrames"].get<int>());
  if (s.contains("latencySeconds") && s["latencySeconds"].is_number())
    delivery_.latencySeconds = std::max(0.0, s["latencySeconds"].get<double>());
  if (s.contains("initLatencyFrames") && s["initLatencyFrames"].is_number_integer())
    initLatencyFrames_ = std::max(0, s["initLatencyFrames"].get<int>());
  if (s.contains("revenuePerImpression") && s["revenuePerImpression"].is_number())
    revenue_ = s["revenuePerImpression"].get<double>();
  if (s.contains("networkName") && s["networkName"].is_string())
    networkName_ = s["networkName"].get<std::string>();
  if (s.contains("autoCloseWithoutViewer") && s["autoCloseWithoutViewer"].is_boolean())
    autoClose_ = s["autoCloseWithoutViewer"].get<bool>();
  if (s.contains("adDurationSeconds") && s["adDurationSeconds"].is_number())
    adDuration_ = std::max(0.0f, s["adDurationSeconds"].get<float>());
  // One value covers all formats; SetFill can then change a single one.
  if (s.contains("fill") && s["fill"].is_boolean())
    for (FormatState& f : formats_) f.fill = s["fill"].get<bool>();
}

// ---------------------------------------------------------------- SDK calls

void SimulatedMediation::SetHasUserConsent(bool consent) {
  RecordCall("mediation", "SetHasUserConsent", consent);
  std::lock_guard lock(mutex_);
  consent_ = consent;
}

void SimulatedMediation::SetDoNotSell(bool doNotSell) {
  RecordCall("mediation", "SetDoNotSell", doNotSell);
  std::lock_guard lock(mutex_);
  doNotSell_ = doNotSell;
}

void SimulatedMediation::SetExtraParameter(const std::string& key, const std::string& value) {
  RecordCall("mediation", "SetExtraParameter", key, {{"value", value}});
  std::lock_guard lock(mutex_);
  extras_[key] = value;
}

// Ids come from the same counter as Subscribe, so one Unsubscribe serves both lists. The event is
// not replayed: a handler added after it has fired is not called for it.
int SimulatedMediation::SubscribeInitialized(std::function<void()> handler) {
  std::lock_guard hl(handlersMutex_);
  const int id = nextId_++;
  initHandlers_.emplace_back(id, std::move(handler));
  return id;
}

void SimulatedMediation::InitializeSdk() {
  RecordCall("mediation", "InitializeSdk");
  Delivery d;
  {
    std::lock_guard lock(mutex_);
    d = delivery_;
    // On the main thread initialisation has its own latency: with latencyFrames 2 and
    // initLatencyFrames 10 the event takes 10. On a foreign thread latencySeconds applies as for
    // any other event.
    if (d.thread == CallbackThread::Main) d.latencyFrames = initLatencyFrames_;
  }
  Deliver(d, [this] {
    {
      std::lock_guard lock(mutex_);
      // The test and the change share one lock, so two InitializeSdk calls whose deliveries
      // overlap still give one event.
      if (initialized_) return;  // the event fires once
      initialized_ = true;
    }
    // By now initialized_ is set and mutex_ is free, so a handler can ask IsInitialized and gets
    // true. Holding handlersMutex_ through the calls makes an Unsubscribe on another thread wait
    // for them to end.
    std::lock_guard hl(handlersMutex_);
    for (auto& [id, handler] : initHandlers_) handler();
  });
}

bool SimulatedMediation::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

void SimulatedMediation::LoadInterstitial(const std::string& unit) {
  Load(AdFormat::Interstitial, unit, "LoadInterstitial");
}
bool SimulatedMediation::IsInterstitialReady(const std::string& unit) {
  return IsReady(AdFormat::Interstitial, unit, "IsInterstitialReady");
}
void SimulatedMediation::ShowInterstitial(const std::string& unit, const std::string& placement) {
  Show(AdFormat::Interstitial, unit, placement, "ShowInterstitial");
}
void SimulatedMediation::LoadRewardedAd(const std::string& unit) {
  Load(AdFormat::Rewarded, unit, "LoadRewardedAd");
}
bool SimulatedMediation::IsRewardedAdReady(const std::string& unit) {
  return IsReady(AdFormat::Rewarded, unit, "IsRewardedAdReady");
}
void SimulatedMediation::ShowRewardedAd(const std::string& unit, const std::string& placement) {
  Show(AdFormat::Rewarded, unit, placement, "ShowRewardedAd");
}

void SimulatedMediation::ShowMediationDebugger() {
  RecordCall("mediation", "ShowMediationDebugger");
}

// ---------------------------------------------------------------- views

void SimulatedMediation::SetBannerWidth(const std::string& unit, float width) {
  // The simulation keeps a single banner, so the unit is only recorded and does not select a view.
  // The same holds for the other banner setters and for the medium rectangle.
  RecordCall("mediation", "SetBannerWidth", unit, {{"width", width}});
  std::lock_guard lock(mutex_);
  banner_.width = width;
}

void SimulatedMediation::CreateBanner(const std::string& unit, AdViewPosition position) {
  RecordCall("mediation", "CreateBanner", unit, {{"position", static_cast<int>(position)}});
  std::lock_guard lock(mutex_);
  banner_.created = true;
  banner_.position = position;
}

void SimulatedMediation::SetBannerPlacement(const std::string& unit, const std::string& placement) {
  RecordCall("mediation", "SetBannerPlacement", placement, {{"unit", unit}});
  std::lock_guard lock(mutex_);
  banner_.placement = placement;
}

void SimulatedMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                                 const std::string& value) {
  RecordCall("mediation", "SetBannerExtraParameter", key, {{"unit", unit}, {"value", value}});
  std::lock_guard lock(mutex_);
  banner_.extras[key] = value;
}

void SimulatedMediation::SetBannerBackgroundColor(const std::string& unit, Color color) {
  RecordCall("mediation", "SetBannerBackgroundColor", unit, {{"alpha", color.a}});
  std::lock_guard lock(mutex_);
  banner_.background = color;
}

// Lets a load through only for a created view; otherwise there is neither a record line nor an
// event. The lock ends before Load, which takes mutex_ itself.
void SimulatedMediation::LoadView(AdFormat format, const std::string& unit, const char* call) {
  {
    std::lock_guard lock(mutex_);
    ViewState& v = View(format);
    if (!v.created) return;  // the SDK has no view for the unit
    ++v.loads;
  }
  Load(format, unit, call);
}

void SimulatedMediation::LoadBanner(const std::string& unit) {
  LoadView(AdFormat::Banner, unit, "LoadBanner");
}

// Remembers the wish to show and loads if need be. For a created view not yet loaded, RefreshBoxes
// finds nothing to do at first; when Loaded is delivered, Raise posts another refresh and that one
// puts up the box. A view already loaded gets its box at once.
void SimulatedMediation::ShowBanner(const std::string& unit) {
  RecordCall("mediation", "ShowBanner", unit);
  bool needsLoad = false;
  {
    std::lock_guard lock(mutex_);
    banner_.shown = true;
    needsLoad = banner_.created && !banner_.loaded;
  }
  if (needsLoad) LoadView(AdFormat::Banner, unit, "LoadBannerView");
  RefreshBoxes();
}

void SimulatedMediation::HideBanner(const std::string& unit) {
  RecordCall("mediation", "HideBanner", unit);
  {
    std::lock_guard lock(mutex_);
    // loaded stays set, so the next ShowBanner needs no new load.
    banner_.shown = false;
  }
  RefreshBoxes();
}

ViewRect SimulatedMediation::GetBannerLayout(const std::string& unit) {
  RecordCall("mediation", "GetBannerLayout", unit);
  std::lock_guard lock(mutex_);
  if (!banner_.created) return {};
  // Only the size carries information: x and y are 0 wherever the banner is anchored.
  return ViewRect{0, 0, banner_.width, 50};
}

void SimulatedMediation::CreateMRec(const std::string& unit, AdViewPosition position) {
  RecordCall("mediation", "CreateMRec", unit, {{"position", static_cast<int>(position)}});
  std::lock_guard lock(mutex_);
  mrec_.created = true;
  mrec_.position = position;
  // Cleared because BoxPosition looks at coordinates first; a leftover true from the other
  // overload would override this anchor.
  mrec_.atCoordinates = false;
  mrec_.width = 300;
}

void SimulatedMediation::CreateMRec(const std::string& unit, float x, float y) {
  // Recorded under its own name so that the two overloads can be told apart in sdk.jsonl.
  RecordCall("mediation", "CreateMRecAt", unit, {{"x", x}, {"y", y}});
  std::lock_guard lock(mutex_);
  mrec_.created = true;
  mrec_.atCoordinates = true;
  mrec_.x = x;
  mrec_.y = y;
  mrec_.width = 300;
}

void SimulatedMediation::SetMRecPlacement(const std::string& unit, const std::string& placement) {
  RecordCall("mediation", "SetMRecPlacement", placement, {{"unit", unit}});
  std::lock_guard lock(mutex_);
  mrec_.placement = placement;
}

void SimulatedMediation::ShowMRec(const std::string& unit) {
  RecordCall("mediation", "ShowMRec", unit);
  bool needsLoad = false;
  {
    std::lock_guard lock(mutex_);
    mrec_.shown = true;
    needsLoad = mrec_.created && !mrec_.loaded;
  }
  if (needsLoad) LoadView(AdFormat::Mrec, unit, "LoadMRecView");
  RefreshBoxes();
}

void SimulatedMediation::HideMRec(const std::string& unit) {
  RecordCall("mediation", "HideMRec", unit);
  {
    std::lock_guard lock(mutex_);
    mrec_.shown = false;
  }
  RefreshBoxes();
}

float SimulatedMediation::ScreenDensity() {
  return engine::DeviceInfo::density();
}

// Brings the overlay in line with the view states. The differences are collected under mutex_ and
// carried out after it is released, so no overlay call runs with the state locked.
void SimulatedMediation::RefreshBoxes() {
  struct Change {
    int hide = 0;
    bool show = false;
    engine::AdBoxPosition position{};
    engine::Vec2 size;
    std::string label;
    // Points at a member of this object, so it stays valid after the lock is released.
    ViewState* view = nullptr;
  };
  std::vector<Change> changes;
  {
    std::lock_guard lock(mutex_);
    for (AdFormat format : {AdFormat::Banner, AdFormat::Mrec}) {
      ViewState& v = View(format);
      const bool want = v.created && v.loaded && v.shown;
      const bool mrec = format == AdFormat::Mrec;
      // Nothing to do when the wish and the box agree. A box already up is therefore not moved,
      // resized or relabelled; new values show when it is next put up.
      if (want == (v.boxId != 0)) continue;
      Change c;
      c.view = &v;
      if (want) {
        c.show = true;
        c.position = BoxPosition(v);
        c.size = mrec ? engine::AdOverlay::kMediumRectangleSize : engine::Vec2{v.width, 50};
        c.label = std::string(mrec ? "MREC " : "Banner ") + v.placement;
      } else {
        // The id is taken and cleared in one step under the lock, so a second refresh does not
        // hide the same box again.
        c.hide = std::exchange(v.boxId, 0);
      }
      changes.push_back(std::move(c));
    }
  }
  for (Change& c : changes) {
    if (c.hide) engine::AdOverlay::HideBanner(c.hide);
    if (!c.show) continue;
    const int id = engine::AdOverlay::ShowBanner(c.position, c.size, std::move(c.label));
    std::lock_guard lock(mutex_);
    c.view->boxId = id;
  }
}

// Returns a copy made under the lock, so the caller can read it at leisure while the live view
// changes.
SimulatedMediation::ViewState SimulatedMediation::view(AdFormat format) const {
  std::lock_guard lock(mutex_);
  return const_cast<SimulatedMediation*>(this)->View(format);
}

// The same three conditions as in RefreshBoxes. It can turn true shortly before the box exists, as
// the refresh after a load is only posted.
bool SimulatedMediation::isViewVisible(AdFormat format) const {
  std::lock_guard lock(mutex_);
  const ViewState& v = const_cast<SimulatedMediation*>(this)->View(format);
  return v.created && v.loaded && v.shown;
}

void SimulatedMediation::LoadAppOpenAd(const std::string& unit) {
  Load(AdFormat::AppOpen, unit, "LoadAppOpenAd");
}

bool SimulatedMediation::IsAppOpenAdReady(const std::string& unit) {
  return IsReady(AdFormat::AppOpen, unit, "IsAppOpenAdReady");
}

void SimulatedMediation::ShowAppOpenAd(const std::string& unit, const std::string& placement) {
  Show(AdFormat::AppOpen, unit, placement, "ShowAppOpenAd");
}

int SimulatedMediation::Subscribe(AdFormat format, EventHandler handler) {
  std::lock_guard hl(handlersMutex_);
  const int id = nextId_++;
  handlers_.push_back({id, {format, std::move(handler)}});
  return id;
}

// Dispatch holds handlersMutex_ while handlers run, so a call from another thread waits here until
// they are done. An unknown id removes nothing.
void SimulatedMediation::Unsubscribe(int id) {
  std::lock_guard hl(handlersMutex_);
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  std::erase_if(initHandlers_, [id](const auto& h) { return h.first == id; });
}

// Reads networkName_ and revenue_ without locking; Load and Show call it with mutex_ held.
AdInfo SimulatedMediation::MakeInfo(AdFormat format, const std::string& unit,
                                    const std::string& placement) const {
  return AdInfo{unit, networkName_, FormatName(format), placement, revenue_};
}

// Settles the outcome now and reports it later through Raise, so changing the fill while the event
// is on its way does not alter it. The ready flag is not touched here; it changes on delivery.
void SimulatedMediation::Load(AdFormat format, const std::string& unit, const char* call) {
  RecordCall("mediation", call, unit);
  AdEvent event;
  event.format = format;
  event.unit = unit;
  {
    std::lock_guard lock(mutex_);
    FormatState& f = State(format);
    event.info = MakeInfo(format, unit, {});
    // Forced failures come before the fill setting. After FailNextLoads(format, 2, -1000) two
    // loads fail with NO_NETWORK, and the third loads, or fails with 204 if there is no fill.
    if (f.failNext > 0) {
      --f.failNext;
      event.kind = AdEventKind::LoadFailed;
      event.error = {f.failCode, ErrorName(f.failCode)};
    } else if (!f.fill) {
      event.kind = AdEventKind::LoadFailed;
      event.error = {204, ErrorName(204)};
    } else {
      event.kind = AdEventKind::Loaded;
    }
  }
  Raise({std::move(event)});
}

bool SimulatedMediation::IsReady(AdFormat format, const std::string& unit, const char* call) {
  // Asked every frame while the ad break waits: the record's line is built only for a reader.
  if (engine::Recorder::HasAudience()) RecordCall("mediation", call, unit);
  std::lock_guard lock(mutex_);
  // An ad loaded before initialisation keeps its flag but reads as not ready until the SDK is
  // initialised.
  return initialized_ && State(format).ready;
}

// Either raises DisplayFailed and stops, or claims the screen, raises Displayed and RevenuePaid as
// one batch and opens the overlay. The rest happens in the close callback, which raises the
// reward, if earned, and Hidden.
void SimulatedMediation::Show(AdFormat format, const std::string& unit,
                              const std::string& placement, const char* call) {
  RecordCall("mediation", call, placement, {{"unit", unit}});
  AdEvent base;
  base.format = format;
  base.unit = unit;
  int serial = 0;
  float duration = 0;
  bool autoClose = false;
  int displayError = 0;
  {
    std::lock_guard lock(mutex_);
    FormatState& f = State(format);
    base.info = MakeInfo(format, unit, placement);
    // Later checks overwrite earlier ones. An unready ad asked for while another is showing gives
    // -23, not -24, and a code set by FailNextDisplay beats both and is used up.
    if (!f.ready) displayError = -24;
    if (showing_) displayError = -23;
    if (f.failDisplayCode != 0) displayError = std::exchange(f.failDisplayCode, 0);
    // Spent even when the display fails, so a new load is needed before the next show.
    f.ready = false;
    if (displayError == 0) {
      showing_ = true;
      // Marks this show, so that its close callback and ticks can tell whether they still belong
      // to the current ad.
      serial = ++showSerial_;
      duration = adDuration_;
      autoClose = autoClose_;
    }
  }
  if (displayError != 0) {
    AdEvent failed = base;
    failed.kind = AdEventKind::DisplayFailed;
    failed.error = {displayError, ErrorName(displayError)};
    Raise({failed});
    return;
  }
  AdEvent displayed = base, paid = base;
  displayed.kind = AdEventKind::Displayed;
  paid.kind = AdEventKind::RevenuePaid;
  Raise({displayed, paid});

  const bool rewarded = format == AdFormat::Rewarded;
  engine::AdOverlay::ShowFullScreen(
      rewarded                      ? engine::FullScreenAdKind::Rewarded
      : format == AdFormat::AppOpen ? engine::FullScreenAdKind::AppOpen
                                    : engine::FullScreenAdKind::Interstitial,
      [this, base, rewarded, serial](bool watchedToEnd) {
        {
          std::lock_guard lock(mutex_);
          // Drops a close that comes twice, after a Reset, or for an earlier show.
          if (serial != showSerial_ || !showing_) return;
          // Cleared before the closing events are raised, so a Hidden handler can show the next ad
          // without getting -23.
          showing_ = false;
          // A close told by a control wins over the overlay's clock.
          if (closeOverride_ >= 0) watchedToEnd = closeOverride_ == 1;
          // Used once; left in place it would decide the next ad's close as well.
          closeOverride_ = -1;
        }
        std::vector<AdEvent> closing;
        if (rewarded && watchedToEnd) {
          AdEvent reward = base;
          reward.kind = AdEventKind::RewardReceived;
          closing.push_back(reward);
        }
        AdEvent hidden = base;
        hidden.kind = AdEventKind::Hidden;
        closing.push_back(hidden);
        Raise(std::move(closing));
      },
      placement, duration);
  // Without a viewer nobody can close the ad, so ticks on the main thread run it down instead.
  if (autoClose && !engine::AdOverlay::hasViewer()) {
    PostAfterFrames(0, [this, serial] { TickAutoClose(serial); });
  }
}

// Moves the ad on by one frame and posts itself again until the ad has been watched to the end. It
// stops for good when the ad is gone or replaced, a viewer appears, or SetAutoClose(false) was
// called; only a new Show starts it again.
void SimulatedMediation::TickAutoClose(int serial) {
  {
    std::lock_guard lock(mutex_);
    if (!showing_ || serial != showSerial_ || !autoClose_) return;
  }
  if (engine::AdOverlay::hasViewer()) return;  // a window arrived: the player closes it
  const engine::FullScreenAd* ad = engine::AdOverlay::fullScreen();
  if (!ad) return;
  engine::AdOverlay::AdvanceFullScreen(engine::Time::unscaledDeltaTime());
  if (engine::AdOverlay::fullScreen()->watchedToEnd()) {
    engine::AdOverlay::CloseFullScreen();
    return;
  }
  PostAfterFrames(0, [this, serial] { TickAutoClose(serial); });
}

// Hands a batch to the configured thread and applies each event's effects there, just before its
// handlers run. Readiness thus changes together with the Loaded event, not with the Load call.
void SimulatedMediation::Raise(std::vector<AdEvent> events) {
  Delivery d;
  {
    std::lock_guard lock(mutex_);
    d = delivery_;
  }
  // One delivery for the batch keeps its order on a foreign thread too (reward before hidden).
  Deliver(d, [this, events = std::move(events)] {
    for (const AdEvent& event : events) {
      {
        std::lock_guard lock(mutex_);
        // Skips all effects as well as the handlers: a held Loaded does not make the ad ready
        // until DeliverHeld raises it again.
        if (withheld_.contains(event.kind)) {
          held_.push_back(event);
          continue;
        }
        if (event.kind == AdEventKind::Loaded) State(event.format).ready = true;
      }
      if (event.format == AdFormat::Banner || event.format == AdFormat::Mrec) {
        {
          std::lock_guard lock(mutex_);
          // Views get events only from Load, so anything but Loaded is a failed load. A failed
          // reload therefore takes down a banner that was on screen.
          View(event.format).loaded = event.kind == AdEventKind::Loaded;
        }
        // Posted because this may be a foreign thread, while the overlay is worked from the main
        // one.
        PostAfterFrames(0, [this] { RefreshBoxes(); });
      }
      // Called with mutex_ free, since handlers may call back into methods that take it.
      Dispatch(event);
    }
  });
}

void SimulatedMediation::Dispatch(const AdEvent& event) {
  std::lock_guard hl(handlersMutex_);
  // Index loop: a handler may subscribe another (it is then called from the next event on).
  const size_t n = handlers_.size();
  // The second bound covers handlers that unsubscribe others: with n = 3, if the first call leaves
  // one entry, the loop ends at i = 1 instead of reading past the end.
  for (size_t i = 0; i < n && i < handlers_.size(); ++i) {
    if (handlers_[i].second.first == event.format) {
      // A copy, because the handler may subscribe or unsubscribe, which can move or destroy the
      // stored one while it runs.
      EventHandler handler = handlers_[i].second.second;
      handler(event);
    }
  }
}

// ---------------------------------------------------------------- controls

void SimulatedMediation::SetDelivery(const Delivery& d) {
  std::lock_guard lock(mutex_);
  // Affects later events only; those already on their way keep the copy they were sent with.
  delivery_ = d;
}

Delivery SimulatedMediation::delivery() const {
  std::lock_guard lock(mutex_);
  return delivery_;
}

void SimulatedMediation::FailNextLoads(AdFormat format, int count, int errorCode) {
  std::lock_guard lock(mutex_);
  // Replaces what was left of an earlier count, so 0 cancels it; a negative count is taken as 0.
  State(format).failNext = std::max(0, count);
  State(format).failCode = errorCode;
}

void SimulatedMediation::SetFill(AdFormat format, bool fill) {
  std::lock_guard lock(mutex_);
  State(format).fill = fill;
}

void SimulatedMediation::FailNextDisplay(AdFormat format, int errorCode) {
  std::lock_guard lock(mutex_);
  // 0 in failDisplayCode means no forced failure, so a caller's 0 is turned into
  // AD_DISPLAY_FAILED.
  State(format).failDisplayCode = errorCode == 0 ? -4205 : errorCode;
}

void SimulatedMediation::SetRevenue(double revenuePerImpression) {
  std::lock_guard lock(mutex_);
  revenue_ = revenuePerImpression;
}

void SimulatedMediation::SetAutoClose(bool autoClose) {
  std::lock_guard lock(mutex_);
  autoClose_ = autoClose;
}

void SimulatedMediation::SetAdDuration(float seconds) {
  std::lock_guard lock(mutex_);
  adDuration_ = std::max(0.0f, seconds);
}

// Checked on delivery, so an event raised before this call but not yet delivered is held too.
void SimulatedMediation::Withhold(AdEventKind kind) {
  std::lock_guard lock(mutex_);
  withheld_.insert(kind);
}

// Stops holding the kind and raises its held events in their old order as one batch. With Loaded
// A, Hidden B, Loaded C held, releasing Loaded sends A then C, returns 2 and leaves B held.
int SimulatedMediation::DeliverHeld(AdEventKind kind) {
  std::vector<AdEvent> release;
  {
    std::lock_guard lock(mutex_);
    // Has to precede Raise, or the released events could be held again on delivery.
    withheld_.erase(kind);
    for (auto it = held_.begin(); it != held_.end();) {
      if (it->kind == kind) {
        release.push_back(*it);
        it = held_.erase(it);
      } else {
        ++it;
      }
    }
  }
  const int n = static_cast<int>(release.size());
  if (n > 0) Raise(std::move(release));
  return n;
}

bool SimulatedMediation::CloseShownAd(bool watchedToEnd) {
  if (!isShowing() || !engine::AdOverlay::fullScreen()) return false;
  {
    std::lock_guard lock(mutex_);
    // Set before the close, because the overlay's close callback reads it. False goes back to the
    // caller when no ad is up, with no override left behind.
    closeOverride_ = watchedToEnd ? 1 : 0;
  }
  engine::AdOverlay::CloseFullScreen();
  return true;
}

bool SimulatedMediation::isShowing() const {
  std::lock_guard lock(mutex_);
  return showing_;
}

// Counts the event subscriptions; initialisation handlers are in a list of their own and are not
// included.
int SimulatedMediation::subscriberCount() const {
  std::lock_guard hl(handlersMutex_);
  return static_cast<int>(handlers_.size());
}

bool SimulatedMediation::hasUserConsent() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

bool SimulatedMediation::doNotSell() const {
  std::lock_guard lock(mutex_);
  return doNotSell_;
}

std::string SimulatedMediation::extraParameter(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = extras_.find(key);
  return it == extras_.end() ? std::string() : it->second;
}

// An unlisted code gets the same name as -1, so the name alone does not identify the code.
const char* SimulatedMediation::ErrorName(int code) {
  for (const NamedCode& c : kErrorCodes) {
    if (c.code == code) return c.name;
  }
  return "UNSPECIFIED";
}

// Tries the names first, then a whole decimal number: "NO_FILL" gives 204 and "-1000" gives -1000.
// "204x" returns false because text is left over, yet code has already been written, so use it
// only after a true result.
bool SimulatedMediation::ParseErrorCode(const std::string& text, int& code) {
  for (const NamedCode& c : kErrorCodes) {
    if (text == c.name) {
      code = c.code;
      return true;
    }
  }
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, code);
  return ec == std::errc() && ptr == end;
}

// Matches exact lower-case names and leaves format unchanged when it returns false.
bool SimulatedMediation::ParseFormat(const std::string& text, AdFormat& format) {
  for (auto [name, f] : {std::pair{"banner", AdFormat::Banner}, std::pair{"mrec", AdFormat::Mrec},
                         std::pair{"app-open", AdFormat::AppOpen}}) {
    if (text == name) {
      format = f;
      return true;
    }
  }
  if (text == "interstitial") {
    format = AdFormat::Interstitial;
    return true;
  }
  if (text == "rewarded") {
    format = AdFormat::Rewarded;
    return true;
  }
  return false;
}

bool SimulatedMediation::ParseEventKind(const std::string& text, AdEventKind& kind) {
  // A new event kind has to be added to this list too, or its name will not be recognised.
  for (AdEventKind k : {AdEventKind::Loaded, AdEventKind::LoadFailed, AdEventKind::Displayed,
                        AdEventKind::DisplayFailed, AdEventKind::Clicked, AdEventKind::Hidden,
                        AdEventKind::RewardReceived, AdEventKind::RevenuePaid}) {
    if (text == AdEventKindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

}  // namespace sdk
