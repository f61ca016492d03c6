// The menu of the scene "ServiceDemo" and its two panels, in which each button makes one call for an ad or an event.
#include "ads/ad_helper.h"
#include "core/files/file_utilities.h"
#include "core/localization/localization_manager.h"
#include "platform/canvas/label.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "telemetry/kit/vel_gdk.h"
#include "telemetry/user_properties_tracker.h"

namespace tessaly::devtools {

using ads::AdHelper;
using ads::AdsBannerPosition;
using telemetry::ANALYTIC_MODULE;
using telemetry::AnalyticService;

class UIDemoSceme : public Component {
 public:
  static void Reflect(Type<UIDemoSceme>& type) {
    type.Field("adsDemo", &UIDemoSceme::adsDemo)
        .Field("analyticsDemo", &UIDemoSceme::analyticsDemo)
        .Method("OnClickAdsScene", &UIDemoSceme::OnClickAdsScene)
        .Method("OnClickAnalyticScene", &UIDemoSceme::OnClickAnalyticScene);
  }

 private:
  // Hides both panels first, so that a click is what opens them, then leaves the services to a
  // routine that may wait over many frames.
  void OnStarted() override {
    adsDemo->SetActive(false);
    analyticsDemo->SetActive(false);
    StartRoutine(StartServices());
  }

  /// No start-up runs in this scene, and the ads need the texts and the identity service.
  static Routine StartServices() {
    using core::FileUtilities;
    // The resource holds encoded text, so DecodeData has to come before the parser.
    const std::string texts = FileUtilities::LoadFileFromResource(state::FileName::LOCALIZATION_CONFIG_FILE);
    core::LocalizationManager::ParseLocalization(FileUtilities::DecodeData(texts));
    // The ads start only after this wait. It is given no time limit: until isReady holds,
    // Initialize is not called, while the menu's buttons still open the panels.
    co_await Until(telemetry::VelGDK::isReady);
    AdHelper::Instance()->Initialize(state::Configs().KeyAndroidIronSource,
                                     telemetry::UserPropertiesTracker::Instance());
  }

  void OnClickAdsScene() { adsDemo->SetActive(true); }
  void OnClickAnalyticScene() { analyticsDemo->SetActive(true); }

  Ref<Node> adsDemo, analyticsDemo;
};

// Requests one ad per click and keeps a local count of rewards. A video or interstitial request
// turns loadingObj on, and either outcome turns it off; success also adds 100 to gem. The banner
// handlers are static, since their outcomes go to the log and touch no field.
class AdsManagerDemo : public Component {
  using Self = AdsManagerDemo;

 public:
  static void Reflect(Type<Self>& type) {
    type.Field("txtGem", &Self::txtGem)
        .Field("loadingObj", &Self::loadingObj)
        .Method("OnClickVideoAds", &Self::OnClickVideoAds)
        .Method("OnClickIntertitialAds", &Self::OnClickIntertitialAds)
        .Method("OnClickBannerAdsBottom", &ShowBanner<AdsBannerPosition::BOTTOM>)
        .Method("OnClickBannerAdsTop", &ShowBanner<AdsBannerPosition::TOP>)
        .Method("OnClickBannerAdsPlacement", &OnClickBannerAdsPlacement)
        .Method("OnClickBannerAdsHide", &OnClickBannerAdsHide)
        .Method("OnClickBannerAdsDestroy", &OnClickBannerAdsDestroy)
        .Method("OnWatchVideoFinish", &Self::OnWatchVideoFinish)
        .Method("OnClickBack", &Self::OnClickBack);
  }

 private:
  void OnEnabled() override { OnActivated(); }
  void OnDisabled() override { OnDeactivated(); }

  /// The panel hears every ad's outcome while it is active.
  void OnActivated() {
    // The callbacks are bound to this object, so joining has to be paired with LeaveRequests(this)
    // in OnDeactivated, or the helper would go on calling a closed panel.
    AdHelper::Instance()->JoinInterstitial({this, &Self::OnCompleteIntertitialAds}, {this, &Self::OnCompleteFail});
    AdHelper::Instance()->JoinRewardVideo({this, &Self::OnCompleteVideoAds}, {this, &Self::onCompleteFailed});
  }

  void OnDeactivated() {
    // The helper may already be gone when the panel is disabled, so it is asked for only while it
    // exists.
    if (AdHelper::IsInstanceValid()) AdHelper::Instance()->LeaveRequests(this);
  }

  void OnClickVideoAds() {
    // Turned on before the request: if an outcome arrived during the call, turning it on
    // afterwards would leave it showing.
    loadingObj->SetActive(true);
    AdHelper::Instance()->ShowRewardVideo(false, ads::RewardType::Ruby, {this, &Self::OnCompleteVideoAds},
                                          {this, &Self::onCompleteFailed});
  }

  void OnClickIntertitialAds() {
    loadingObj->SetActive(true);
    AdHelper::Instance()->ShowInterstitial({this, &Self::OnCompleteIntertitialAds}, {this, &Self::OnCompleteFail});
  }

  // The position is a template argument, so each instance is a function without parameters that
  // the method table can bind to a button.
  template <AdsBannerPosition kPosition>
  static void ShowBanner() {
    AdHelper::Instance()->ShowBannerAds(ads::RewardType::Ruby, kPosition, &OnCompleteBannerAds, &OnBannerFail);
  }

  static void OnClickBannerAdsPlacement() {
    AdHelper::Instance()->ShowBannerAdsPlacement(ads::RewardType::Ruby, AdsBannerPosition::BOTTOM, "Show banner test",
                                                 &OnCompleteBannerAds, &OnBannerFail);
  }

  static void OnClickBannerAdsHide() { AdHelper::Instance()->HideBannerAds(); }
  /// The ad mechanism keeps its banner for the run, so there is nothing to call.
  static void OnClickBannerAdsDestroy() { Log::Info("[AdsManager ] Destroy"); }
  static void OnCompleteBannerAds() { Log::Info("[AdsManager ] show banner success"); }
  static void OnBannerFail() { Log::Info("[AdsManager ] show banner fail"); }
  // Closes the parent node, so this component has to sit directly below the node that is to
  // disappear. The analytics panel closes its own node instead.
  void OnClickBack() { GetNode().Parent()->SetActive(false); }

  // A finished video logs its own line and then ends like an interstitial, with 100 more gems and
  // loadingObj off.
  void OnCompleteVideoAds() {
    Log::Info("Ads reward success");
    OnCompleteIntertitialAds();
  }

  void onCompleteFailed() {
    Log::Info("Ads reward fail");
    OnCompleteFail();
  }

  void OnCompleteIntertitialAds() {
    OnWatchVideoFinish(0);
    loadingObj->SetActive(false);
  }

  void OnCompleteFail() { loadingObj->SetActive(false); }
  // Adds first and shows the new total: from 0 the label reads "100", then "200". The argument is
  // ignored, and the count lives only in this component.
  void OnWatchVideoFinish(int) { txtGem->SetText(std::to_string(gem += 100)); }

  int gem = 0;
  Ref<Label> txtGem;
  Ref<Node> loadingObj;
};

// Each send button logs one event. The event names differ from button to button, so the arrival of
// each can be told apart at the receiving end.
class AnalyticsManagerDemo : public Component {
 public:
  static void Reflect(Type<AnalyticsManagerDemo>& type) {
    type.Method("OnClickSendAll", &OnClickSendAll)
        .Method("OnClickSendEngine", &OnClickSendEngine)
        .Method("OnClickSendFirebase", &OnClickSendFirebase)
        .Method("OnClickSendFacebook", &OnClickSendFacebook)
        .Method("OnClickSendAppFlyer", &OnClickSendAppFlyer)
        .Method("OnClickOneParam", &OnClickOneParam)
        .Method("OnClickNoParams", &OnClickNoParams)
        .Method("OnClickAllParams", &OnClickAllParams)
        .Method("OnClickBack", &AnalyticsManagerDemo::OnClickBack);
  }

 private:
  // The same pair, Value and success, goes with each event sent this way; only the name and the
  // route vary.
  static void Send(const char* name, ANALYTIC_MODULE route) {
    AnalyticService::LogEvent(name, {{"Value", "success"}}, route);
  }

  static void OnClickSendAll() { Send("LogEventSendAll", ANALYTIC_MODULE::ALL_EXCLUDE_APPSFLYER); }
  static void OnClickSendEngine() { Send("LogEventSendEngine", ANALYTIC_MODULE::ENGINE); }
  static void OnClickSendFirebase() { Send("LogEventSendFirebase", ANALYTIC_MODULE::FIREBASE); }
  static void OnClickSendFacebook() { Send("LogEventSendFacebook", ANALYTIC_MODULE::FACEBOOK); }
  static void OnClickSendAppFlyer() { Send("LogEventSendAppFlyer", ANALYTIC_MODULE::APPSFLYER); }
  static void OnClickOneParam() { Send("LogEventOneParam", ANALYTIC_MODULE::ALL_EXCLUDE_APPSFLYER); }
  // Gives neither parameters nor a route, and so relies on the defaults of LogEvent.
  static void OnClickNoParams() { AnalyticService::LogEvent("LogEventNoParams"); }
  static void OnClickAllParams() {
    // Mixes a text and a number in one event, and leaves the route to the default.
    AnalyticService::LogEvent("LogEventAllParams", {{"IsTest", "Success"}, {"Params", 1}});
  }
  void OnClickBack() { GetNode().SetActive(false); }
};

REGISTER_CLASS(UIDemoSceme);
REGISTER_CLASS(AdsManagerDemo);
REGISTER_CLASS(AnalyticsManagerDemo);

}  // namespace tessaly::devtools
