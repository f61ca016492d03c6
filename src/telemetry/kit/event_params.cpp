/*
 * Each builder call edits one shared EventParams in place and returns another handle to it, so a
 * chain of calls and a handle kept by the caller shape the same event. Except and OnlyTo both go
 * through Restrict, which fills one of two adapter lists; IsAdapterForbidden later decides from
 * whichever list was filled.
 */
#include "telemetry/kit/event_params.h"

#include <fmt/core.h>

#include <algorithm>

#include "platform/base/text.h"
#include "telemetry/kit/kit_config.h"

namespace tessaly::telemetry {

// With both lists empty this answers true for every adapter, so ask OverridesConfig first. With
// allowAdapterIds = {"a"}, "a" is found and passes, while "b" counts 0 and is forbidden.
bool EventParams::IsAdapterForbidden(const std::string& adapterId) const {
  return ignoreAdapterIds.empty() ? std::ranges::count(allowAdapterIds, adapterId) == 0
                                  : std::ranges::count(ignoreAdapterIds, adapterId) > 0;
}

EventParamsExtension EventParamsExtension::AddParam(const std::string& key, Value value) const {
  if (!event) return *this;
  // Trim serves only this test; an accepted key is stored with any spaces it has.
  if (Trim(key).empty()) {
    Logging::LogWarning("Param key is empty. Event name: " + event->eventName + "!");
  } else if (value.IsNone()) {
    Logging::LogWarning("Param value is null. Event name: " + event->eventName + "!");
  } else if (event->parameters.contains(key)) {
    Logging::LogWarning("Duplicated key: " + key + "!");
  } else {
    event->parameters[key] = std::move(value);
  }
  return *this;
}

EventParamsExtension EventParamsExtension::AddParam(const ValueMap& parameters) const {
  // Each entry passes the same checks on its own, so one bad entry doesn't stop the rest.
  for (const auto& [key, value] : parameters) AddParam(key, value);
  return *this;
}

EventParamsExtension EventParamsExtension::SetAsFunnel(std::string signature) const {
  if (event) event->funnelSignature = signature.empty() ? event->eventName : std::move(signature);
  return *this;
}

EventParamsExtension EventParamsExtension::SetAsAccumulated(bool withinSession) const {
  if (!event) return *this;
  event->accumulated = true;
  event->withinSession = withinSession;
  return *this;
}

EventParamsExtension EventParamsExtension::Except(std::vector<std::string> adapterIds) const {
  return Restrict("Except", &EventParams::ignoreAdapterIds, std::move(adapterIds));
}

EventParamsExtension EventParamsExtension::OnlyTo(std::vector<std::string> adapterIds) const {
  return Restrict("OnlyTo", &EventParams::allowAdapterIds, std::move(adapterIds));
}

EventParamsExtension EventParamsExtension::Restrict(const char* operation, std::vector<std::string> EventParams::*list,
                                                    std::vector<std::string> adapterIds) const {
  if (!event) return *this;
  // An empty list must be refused because OverridesConfig reads empty lists as no restriction.
  if (adapterIds.empty()) {
    Logging::LogWarning(fmt::format("{}() expect at least one analytics id!", operation));
  } else if (event->OverridesConfig()) {
    Logging::LogWarning(fmt::format("{}() can only be set once!", operation));
  } else {
    (*event).*list = std::move(adapterIds);
  }
  return *this;
}

}  // namespace tessaly::telemetry
