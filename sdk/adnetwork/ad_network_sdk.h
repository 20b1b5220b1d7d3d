// AdNetworkSdk: the second ad network as its users see it: initialisation with a completion,
// banner views of every size (standard, medium rectangle, full banner, leaderboard, anchored
// adaptive, custom) with load / show / hide / destroy, their events, and app-open ads.
//
// Completions and events arrive on a thread of the SDK's own, never inside the call that caused
// them; users hand what they cause to the main thread. A destroyed view raises nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace sdk {

enum class AdSizeKind {
  Banner,
  MediumRectangle,
  FullBanner,
  Leaderboard,
  AnchoredAdaptive,
  Custom
};

struct AdSize {
  AdSizeKind kind = AdSizeKind::Banner;
  int width = 320;  // dp; kFullWidth for the anchored adaptive width
  int height = 50;  // dp

  static constexpr int kFullWidth = -1;
  static AdSize Standard() { return {AdSizeKind::Banner, 320, 50}; }
  static AdSize MediumRectangle() { return {AdSizeKind::MediumRectangle, 300, 250}; }
  static AdSize IABBanner() { return {AdSizeKind::FullBanner, 468, 60}; }
  static AdSize Leaderboard() { return {AdSizeKind::Leaderboard, 728, 90}; }
  // The anchored adaptive size for the current orientation at that width.
  static AdSize AnchoredAdaptive(int width);
  static AdSize Custom(int width, int height) { return {AdSizeKind::Custom, width, height}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct ResponseInfo {
  std::string text;
  std::string adapterClassName;
};

struct AdError {
  int code = 0;
  std::string domain;
  std::string message;
  bool hasResponseInfo = false;
  ResponseInfo responseInfo;
  std::string ToString() const;
};

struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void(int64_t valueMicros, const std::string& currency)> paid;
  std::function<void()> impression, clicked, opened, closed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetEvents(BannerEvents events) = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual float GetHeightInPixels() const = 0;
  virtual bool IsCollapsible() const = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
};

struct AppOpenEvents {
  std::function<void(int64_t valueMicros, const std::string& currency)> paid;
  std::function<void()> impression, clicked, opened, closed;
  std::function<void(const AdError&)> failedToOpen;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void SetEvents(AppOpenEvents events) = 0;
  virtual bool CanShowAd() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual ResponseInfo GetResponseInfo() const = 0;
};

class AdNetworkSdk {
 public:
  virtual ~AdNetworkSdk() = default;
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize size,
                                                       AdPosition position) = 0;
  // The completion gets the ad, or null and an error.
  virtual void LoadAppOpenAd(
      const std::string& unit, const AdRequest& request,
      std::function<void(std::shared_ptr<AppOpenAd>, const AdError*)> completion) = 0;
};

AdNetworkSdk& AdNetwork();
void SetAdNetwork(AdNetworkSdk* sdk);

}  // namespace sdk
