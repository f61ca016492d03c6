// Finds out, once in a run, in which country the device is.
#pragma once

#include "core/base/singleton.h"
#include "core/net/country_code_model.h"

namespace tessaly::core {

/// It asks the address of the setting "geoIpUrl", whose query holds a password and is never logged.
class GeoLocationManager : public SingletonMono<GeoLocationManager> {
 public:
  /// The country of the player's record, or empty before that is loaded. It stands in while no lookup has succeeded.
  static inline std::function<std::string()> PlayerCountry;

  /// Starts an attempt, unless there is an answer or three have been made. A failed one is followed by the next after
  /// a minute.
  void Initialize();

  bool IsInitialize() const { return countryCode.has_value(); }
  const std::optional<CountryCodeModel>& CountryCode() const { return countryCode; }
  /// The code as the server gave it; empty without an answer.
  std::string FoundCountryCode() const { return countryCode ? countryCode->countryCode : ""; }
  /// In lower case, and the player's own country without an answer.
  std::string GetCountryCode() const;

  /// Takes an answer, or the local copy when it failed or cannot be read.
  void OnCompletedRequest(bool succeeded, const std::string& json);
  /// The last good answer, or else the built-in one.
  static std::string GetLocalLocation();
  /// Logs a line of the lookup at information level.
  void DebugInfo(std::string_view message) const { Log::Info("{}", message); }

 private:
  Routine IEGetGeoLocation();

  std::optional<CountryCodeModel> countryCode;
  int countInit = 0;
};

}  // namespace tessaly::core
