#include "platform/services/analytics.h"

#include "platform/data/settings.h"
#include "platform/host/background.h"

namespace tessaly {

void AnalyticsSdk::CheckDependencies(Callback<DependencyStatus> done) {
  Background::Compute(CheckServiceDependencies, std::move(done));
}

std::string AnalyticsSdk::AppId() { return Settings::Text("services.analyticsAppId"); }

void AnalyticsSdk::LogEvent(std::string_view name, const ValueMap& parameters) {
  ValueMap typed;
  for (const auto& [key, value] : parameters) {
    const bool isNumber = value.Peek<int64_t>() || value.Peek<float>() || value.Peek<double>();
    if (!value.IsNone()) typed[key] = isNumber ? value : value.ToText();
  }
  Record({{"event", name}, {"parameters", typed}});
}

void AnalyticsSdk::SetUserId(std::string_view id) { Record({{"userId", id}}); }

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
  Record({{"property", name}, {"value", value}});
}

void AnalyticsSdk::Record(ValueMap line) {
  if (!collecting) return;
  const DateTime now = DateTime::UtcNow();
  if (now - std::exchange(lastEvent, now) > sessionTimeout) session = now.UnixSeconds();
  line["session"] = session;
  file.Append(std::move(line));
}

}  // namespace tessaly
