/*
 * Answers where this machine is, lists the countries that ICU knows, and serves a badge for each.
 * The list is built once, on first use, and then only read, so pointers from `FindCountry` stay
 * valid. `LocalCountry` and the badge route both look codes up in it, so neither yields a country
 * outside the list.
 */
#include "backend/places.h"

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>

#include "backend/kit/json.h"
#include "backend/pictures/pictures.h"
#include "backend/routes.h"

namespace tessaly::backend {
namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string bytes;
  return text.toUTF8String(bytes);
}

/// In the order of their names.
std::vector<Country> AllCountries() {
  std::vector<Country> countries;
  for (const char* const* code = icu::Locale::getISOCountries(); *code; ++code) {
    icu::UnicodeString name;
    countries.push_back({*code, ToUtf8(icu::Locale("", *code).getDisplayCountry(icu::Locale::getEnglish(), name))});
  }
  // Sorted by bytes, not by a language's rules, so "Åland Islands" comes after every name that
  // starts with a plain letter.
  std::ranges::sort(countries, {}, &Country::name);
  return countries;
}

const std::vector<Country>& Countries() {
  static const std::vector<Country> countries = AllCountries();
  return countries;
}

const Country* FindCountry(std::string_view code) {
  // The list is in order of names, not codes, so this has to be a linear search. Case counts: "de"
  // does not find "DE".
  const auto country = std::ranges::find(Countries(), code, &Country::code);
  return country == Countries().end() ? nullptr : &*country;
}

icu::UnicodeString TimeZoneName() {
  icu::UnicodeString name;
  // `createDefault` hands over ownership; the temporary owner lives until the name has been copied
  // out.
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault())->getID(name);
}

HttpReply LookUp(const ServerConfig& config, const Call& call) {
  RequireKey(call.request.Query("pass"), config.lookupPassword, "lookup password");
  const Country country = LocalCountry(config);
  Json answer = {{"status", "success"},
                 {"country", country.name},
                 {"countryCode", country.code},
                 {"timezone", ToUtf8(TimeZoneName())},
                 {"query", "127.0.0.1"},
                 {"lat", 0},
                 {"lon", 0}};
  // These keys are still sent, as empty texts, so that a reader finds them present.
  for (const char* unknown : {"city", "isp", "org", "region", "regionName"}) answer[unknown] = "";
  return Reply(answer);
}

HttpReply ListCountries(const Call&) {
  Json results = Json::array();
  for (const Country& country : Countries()) {
    results.push_back({{"Name", country.name}, {"CountryCodes", {{"iso2", country.code}}}});
  }
  return Reply({{"Results", results}});
}

HttpReply Flag(const Call& call) {
  // Checked before drawing, so the wildcard can only be a listed code by the time it reaches the
  // picture.
  if (!FindCountry(call.wildcard)) throw Refusal(404, "There is no country " + call.wildcard);
  return HttpReply::Of(DrawCountryBadge(call.wildcard), "image/png");
}

}  // namespace

Country LocalCountry(const ServerConfig& config) {
  char zoneRegion[8] = "";
  UErrorCode unknownZone = U_ZERO_ERROR;
  // One byte is held back so that the text stays terminated. The error code needs no check: a
  // failed lookup, or "001" for a zone without a country, matches nothing in the list and the
  // locale is tried next.
  icu::TimeZone::getRegion(TimeZoneName(), zoneRegion, sizeof zoneRegion - 1, unknownZone);
  for (const char* code :
       {config.country.c_str(), static_cast<const char*>(zoneRegion), icu::Locale::getDefault().getCountry()}) {
    // A configured code that is misspelt or in small letters is passed over silently in favour of
    // the time zone's.
    if (const Country* country = FindCountry(code)) return *country;
  }
  return {};
}

void AddPlaces(Router& router, ServerState& state) {
  // Holds `state` by reference, so it must outlive the router.
  router.Get("/geoip", [&state](const Call& call) { return LookUp(state.config, call); });
  router.Get("/countries", ListCountries);
  router.Get("/flags/*.png", Flag);
}

}  // namespace tessaly::backend
