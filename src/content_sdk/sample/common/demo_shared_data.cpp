#include "content_sdk/sample/common/demo_shared_data.h"

#include <algorithm>

#include "content_sdk/base/utils.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/reflect/reflect.h"
#include "platform/storage/files.h"
#include "platform/storage/secure_store.h"
#include "platform/web/web_request.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr char kKeyHistory[] = "key_accesskey";
constexpr char kCountryFile[] = "all_country.json";

std::optional<CountryList> ReadCountryFile() {
  try {
    return FromJson<CountryList>(ReadTextFile(Utils::ToSavablePath(kCountryFile)).value());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

/// None for an answer of another form.
std::optional<CountryList> ParseCountries(std::string_view answer) {
  const std::string flagBase = SampleSettings::Load().flagBaseUrl;
  try {
    CountryList list;
    for (const Value& entry : FromJson<ValueMap>(answer).at("Results").As<Values>()) {
      auto country = entry.As<ValueMap>();
      const std::string code = country.at("CountryCodes").As<ValueMap>()["iso2"].ToText();
      list.countries.push_back({country["Name"].ToText(), code, flagBase + code + ".png"});
    }
    return list;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

void IpInfo::Reflect(Type<IpInfo>& type) {
  type.Field("country", &IpInfo::country)
      .Field("countryCode", &IpInfo::countryCode)
      .Field("regionName", &IpInfo::regionName);
}

void CountryInfo::Reflect(Type<CountryInfo>& type) {
  type.Field("name", &CountryInfo::name).Field("code", &CountryInfo::code).Field("flag", &CountryInfo::flag);
}

void CountryList::Reflect(Type<CountryList>& type) { type.Field("countries", &CountryList::countries); }

const std::vector<std::string>& DemoSharedData::ReadAccessKey() {
  sKeys.clear();
  const std::string stored = SecureStore::GetString(kKeyHistory);
  if (Trim(stored).empty()) return sKeys;
  for (const std::string& key : Split(stored, ';')) sKeys.push_back(Trimmed(key));
  return sKeys;
}

void DemoSharedData::SaveAccessKey(std::string_view key) {
  if (std::ranges::find(sKeys, Trim(key)) == sKeys.end()) sKeys.push_back(Trimmed(key));
  SecureStore::SetString(kKeyHistory, Join(sKeys, ";"));
}

std::string DemoSharedData::Location() {
  return sIpInfo ? fmt::format("{} ({}), {}", sIpInfo->country, sIpInfo->countryCode, sIpInfo->regionName) : "";
}

Routine DemoSharedData::cFetchCountry() {
  const WebRequest request = RequestDocument(Settings::Text("geoIpUrl"));
  co_await request;
  if (request.Failed()) co_return;
  if (auto info = TryFromJson<IpInfo>(request.Text())) sIpInfo = std::move(info);
}

Routine DemoSharedData::cFetchCountryList() {
  if (auto stored = ReadCountryFile(); stored && !stored->countries.empty()) {
    sCountryList = std::move(stored);
    co_return;
  }
  const WebRequest request = RequestDocument(SampleSettings::Load().countriesUrl);
  co_await request;
  if (request.Failed()) co_return;
  if (auto fetched = ParseCountries(request.Text())) {
    sCountryList = std::move(fetched);
    ReplaceFile(Utils::ToSavablePath(kCountryFile), ToJson(*sCountryList), {.durable = false});
  }
}

}  // namespace tessaly::content_sdk::sample
