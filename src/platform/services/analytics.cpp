#include "platform/services/analytics.h"

#include <fmt/format.h>

#include <iterator>

#include "platform/data/settings.h"
#include "platform/host/background.h"

namespace tessaly {

void AnalyticsSdk::CheckDependencies(Callback<DependencyStatus> done) {
  Background::Compute(CheckServiceDependencies, std::move(done));
}

std::string AnalyticsSdk::AppId() { return Settings::Text("services.analyticsAppId"); }

void AnalyticsSdk::LogEvent(std::string_view name, const ValueMap& parameters) {
  std::string* line = Begin();
  if (!line) return;
  *line += R"("event":)";
  AppendJson(*line, name);
  *line += R"(,"parameters":{)";
  for (bool first = true; const auto& [key, value] : parameters) {
    if (value.IsNone()) continue;
    if (!std::exchange(first, false)) *line += ',';
    AppendJson(*line, std::string_view(key));
    *line += ':';
    const bool isNumber = value.Peek<int64_t>() || value.Peek<float>() || value.Peek<double>();
    isNumber ? AppendJson(*line, value) : AppendJsonText(*line, value);
  }
  *line += "},";
  Commit(*line);
}

void AnalyticsSdk::SetUserId(std::string_view id) {
  std::string* line = Begin();
  if (!line) return;
  *line += R"("userId":)";
  AppendJson(*line, id);
  *line += ',';
  Commit(*line);
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
  std::string* line = Begin();
  if (!line) return;
  *line += R"("property":)";
  AppendJson(*line, name);
  *line += R"(,"value":)";
  AppendJson(*line, value);
  *line += ',';
  Commit(*line);
}

std::string* AnalyticsSdk::Begin() { return collecting ? &file.Begin() : nullptr; }

void AnalyticsSdk::Commit(std::string& line) {
  const DateTime now = DateTime::UtcNow();
  if (now - std::exchange(lastEvent, now) > sessionTimeout) session = now.UnixSeconds();
  fmt::format_to(std::back_inserter(line), R"("session":{},)", session);
  file.Commit();
}

}  // namespace tessaly
