// What the sample app keeps from scene to scene: the keys used so far, where the device is, and the countries.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/reflect/reflect.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

struct IpInfo {
  static void Reflect(Type<IpInfo>& type);

  std::string country;
  std::string countryCode;
  std::string regionName;
};

struct CountryInfo {
  static void Reflect(Type<CountryInfo>& type);

  std::string name;
  std::string code;  ///< Two letters, if the server is honest.
  std::string flag;  ///< The address of its picture.
};

struct CountryList {
  static void Reflect(Type<CountryList>& type);

  std::vector<CountryInfo> countries;
};

/// The class-wide side of `DemoLayer`, apart so that the popups which it opens can read it.
class DemoSharedData {
 public:
  /// Reloads `sKeys` from the secure store.
  static const std::vector<std::string>& ReadAccessKey();
  static void SaveAccessKey(std::string_view key);

  /// "Vietnam (VN), Hanoi"; empty until the lookup has answered.
  static std::string Location();
  static const std::optional<CountryList>& Countries() { return sCountryList; }

  /// A failure leaves what was known before.
  static Routine cFetchCountry();
  /// From the data folder, or else from the server.
  static Routine cFetchCountryList();

  /// The app's class-wide data, for the whole process. The access keys go oldest first.
  static inline std::vector<std::string> sKeys;
  static inline std::optional<IpInfo> sIpInfo;
  static inline std::optional<CountryList> sCountryList;
};

}  // namespace tessaly::content_sdk::sample
