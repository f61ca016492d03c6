// The country lookup's answer about the device's network address.
#pragma once

#include <string>

#include "platform/reflect/reflect.h"

namespace tessaly::core {

struct CountryCodeModel {
  static void Reflect(Type<CountryCodeModel>& type);

  std::string city;
  std::string country;
  std::string countryCode;
  std::string isp;
  float lat = 0;
  float lon = 0;
  std::string org;
  std::string query;
  std::string region;
  std::string regionName;
  std::string status;
  std::string timezone;
};

}  // namespace tessaly::core
