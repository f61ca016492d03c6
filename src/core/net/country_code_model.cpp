/*
 * Lists the members under keys of the same spelling, letter case included, for the reflection
 * layer. `GeoLocationManager` reads the lookup's JSON into this struct, so the keys have to follow
 * the names in that answer.
 */
#include "core/net/country_code_model.h"

namespace tessaly::core {

void CountryCodeModel::Reflect(Type<CountryCodeModel>& type) {
  type.Field("city", &CountryCodeModel::city)
      .Field("country", &CountryCodeModel::country)
      .Field("countryCode", &CountryCodeModel::countryCode)
      .Field("isp", &CountryCodeModel::isp)
      .Field("lat", &CountryCodeModel::lat)
      .Field("lon", &CountryCodeModel::lon)
      .Field("org", &CountryCodeModel::org)
      .Field("query", &CountryCodeModel::query)
      .Field("region", &CountryCodeModel::region)
      .Field("regionName", &CountryCodeModel::regionName)
      .Field("status", &CountryCodeModel::status)
      .Field("timezone", &CountryCodeModel::timezone);
}

}  // namespace tessaly::core
