// The ad-mediation service. Its stand-in shows placeholders of our own, from the templates in "Ads/": an interstitial
// that can be closed at once, a video that rewards after a few seconds, and a banner. Game time stands still behind the
// first two. Main thread only; every notice comes in a later frame.
#pragma once

#include "platform/base/enum.h"
#include "platform/host/engine.h"
#include "platform/scene/node.h"
#include "platform/time/routine.h"

namespace tessaly {

/// How the stand-in behaves; the setting `ads.behaviour`. `Silent` has ads but never opens one, and `Cancels` closes
/// each as soon as it has opened.
NAMED_ENUM(AdBehaviour, Normal, NoAds, FailsToShow, Silent, Cancels);

/// What a failure or a reward carries, as the service's error and placement records do.
struct AdNoticeInfo {
  int errorCode = 0;
  std::string errorDescription;
  int rewardAmount = 0;
  std::string rewardName;
};

class AdMediation : public System {
 public:
  enum class Unit { Interstitial, RewardedVideo, Banner };
  enum class Notice {
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialOpened,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialClosed,
    VideoAvailable,
    VideoUnavailable,
    VideoOpened,
    VideoRewarded,
    VideoShowFailed,
    VideoClicked,
    VideoClosed,
    BannerLoaded,
    BannerClicked,
    BannerLeftApplication,
    BannerScreenDismissed,
    BannerScreenPresented,
  };

  using NoticeInfo = AdNoticeInfo;

  static constexpr char kVersion[] = "1.0";

  AdMediation();
  static AdMediation& Instance() { return Engine::Use<AdMediation>(); }

  /// Throws without a key. From then on the unit gives notices, and videos load by themselves.
  void Init(std::string_view appKey, Unit unit);
  /// Checks that the ads it shows are there to be shown, and logs the outcome. Answers whether all are.
  bool ValidateIntegration() const;
  void SetUserId(std::string id) { userId = std::move(id); }
  /// A video's time stands still while the app is paused.
  void SetPaused(bool on) { paused = on; }

  void LoadInterstitial();
  bool IsInterstitialLoaded() const { return interstitialLoaded; }
  void ShowInterstitial();
  bool IsVideoAvailable() const { return videoAvailable; }
  void ShowVideo();

  /// The size is in the pixels of a screen 360 wide. A placement may be named; the stand-in has one banner for all.
  void LoadBanner(Vec2 size, bool atTop, std::string placement = {});
  /// That of the banner last loaded; empty for none.
  const std::string& BannerPlacement() const { return bannerPlacement; }
  void HideBanner();
  void DestroyBanner();

  Event<Notice, const NoticeInfo&> Noticed;
  AdBehaviour behaviour;

 private:
  void Notify(Unit unit, Notice notice, NoticeInfo info = {});
  void LoadVideo();
  bool HasAds() const;
  /// False when the ad does not open, which has then been dealt with.
  bool CanOpen(Unit unit, bool& loaded, Notice failure);
  Routine RunInterstitial();
  Routine RunVideo();
  void Open(std::string_view templateName, Unit unit, Notice click);
  void Close();

  std::string userId;
  unsigned initializedUnits = 0;
  bool interstitialLoaded = false;
  bool videoAvailable = false;
  bool paused = false;
  bool closeWanted = false;
  float timeScaleBefore = 1;
  Ref<Node> fullScreen;
  Ref<Node> banner;
  std::string bannerPlacement;
};

}  // namespace tessaly
