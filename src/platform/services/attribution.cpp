#include "platform/services/attribution.h"

#include "platform/crypto/secure_random.h"
#include "platform/data/settings.h"
#include "platform/host/background.h"
#include "platform/storage/preferences.h"

namespace tessaly {

void AttributionSdk::Init(std::string_view devKey, std::string id, Callback<const std::string&> onConversionData) {
  hasKey |= !devKey.empty();
  if (!id.empty()) appId = std::move(id);
  if (onConversionData) listener = std::move(onConversionData);
}

void AttributionSdk::Start() {
  const std::string data = Settings::Get<RawJson>("services.conversionData").text;
  if (hasKey && !data.empty()) Background::Post({this, [this, data] { listener.Take()(data); }});
}

std::string AttributionSdk::AttributionId() const {
  constexpr char kKey[] = "attribution_id";
  if (!Preferences::HasKey(kKey)) Preferences::SetString(kKey, NewGuid());
  return Preferences::GetString(kKey);
}

void AttributionSdk::SetAdditionalData(const Texts& data) {
  for (const auto& [name, value] : data) additionalData[name] = value;
}

void AttributionSdk::SendEvent(std::string_view name, const Texts& values) {
  file.Append({{"event", name},
               {"parameters", RawJson{ToJson(values)}},
               {"app", appId},
               {"id", AttributionId()},
               {"customer", customerUserId},
               {"data", additionalData}});
}

}  // namespace tessaly
