/*
 * Looks up the device's country over the web and keeps the answer for later runs. `Initialize`
 * starts an attempt, whose routine polls the request until it succeeds or stalls; a stall calls
 * `Initialize` again later, and a usable answer goes to `OnCompletedRequest`. Once `countryCode`
 * is set, no further attempt starts.
 */
#include "core/net/geo_location_manager.h"

#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/storage/preferences.h"
#include "platform/web/web_request.h"

namespace tessaly::core {
namespace {

/// Names both the preference and the built-in resource.
constexpr std::string_view kGeolocationKey = "geolocation";
constexpr int kMaxTry = 3;
// The first 30 idle rounds in a row wait 0.1 seconds each and the 31st gives up, so a stall takes
// about 3 seconds plus the frames between.
constexpr int kStallRounds = 31;
constexpr float kRoundSeconds = 0.1f;
constexpr float kRetrySeconds = 60;

}  // namespace

REGISTER_CLASS(GeoLocationManager);

void GeoLocationManager::Initialize() {
  // The count rises on every call, so the call scheduled after the third failure finds 4 and ends
  // the chain.
  if (++countInit <= kMaxTry && !countryCode) StartRoutine(IEGetGeoLocation());
}

std::string GeoLocationManager::GetCountryCode() const {
  return ToLower(!countryCode && PlayerCountry ? PlayerCountry() : FoundCountryCode());
}

Routine GeoLocationManager::IEGetGeoLocation() {
  Log::Info("IEGetGeoLocation : {}", countInit);
  const WebRequest request = WebRequest::Get(Settings::Text("geoIpUrl"));
  float progress = 0;
  int stalled = 0;
  // A failed request makes no more progress, and so ends like a stalled one.
  while (request.Outcome() != WebOutcome::Success) {
    if (std::exchange(progress, request.Progress()) != request.Progress()) {
      stalled = 0;
    } else if (++stalled < kStallRounds) {
      co_await Seconds(kRoundSeconds);
    } else {
      Log::Info("Loi lay IP: {}", request.Error());
      CallAfter(kRetrySeconds, {this, &GeoLocationManager::Initialize});
      co_return;
    }
    co_await NextFrame();
  }

  const std::string answer = request.Text();
  if (!Contains(answer, "country")) co_return;
  Log::Info("Lay xong IP:{}", answer);
  OnCompletedRequest(true, answer);
}

void GeoLocationManager::OnCompletedRequest(bool succeeded, const std::string& json) {
  countryCode = succeeded ? TryFromJson<CountryCodeModel>(json) : std::nullopt;
  if (countryCode) {
    Log::Info("SAVE LOCATION");
    // Saved only after the text was parsed, so an unreadable answer cannot replace the last good
    // one.
    Preferences::SetString(kGeolocationKey, json);
    Preferences::SaveSoon();
  } else {
    // Falls back to an empty model, so `countryCode` holds a value from here on, even if its code
    // is empty.
    countryCode = TryFromJson<CountryCodeModel>(GetLocalLocation()).value_or(CountryCodeModel());
  }
  Log::Info("Lay vi tri xong: {}", countryCode->countryCode);
}

std::string GeoLocationManager::GetLocalLocation() {
  const std::string stored = Preferences::GetString(kGeolocationKey);
  return stored.empty() ? Resources::Read(kGeolocationKey).value_or("") : stored;
}

}  // namespace tessaly::core
