// One logged event, and the builder through which its caller shapes it until the kit sends it in a later frame.
#pragma once

#include "platform/data/json.h"

namespace tessaly::telemetry {

struct EventParams {
  bool IsFunnelEvent() const { return !funnelSignature.empty(); }
  bool OverridesConfig() const { return !ignoreAdapterIds.empty() || !allowAdapterIds.empty(); }
  /// By the event's own restriction, when it has one.
  bool IsAdapterForbidden(const std::string& adapterId) const;

  std::string eventName;
  ValueMap parameters;
  /// A funnel event is sent once for each installation and signature.
  std::string funnelSignature;
  /// Adds the event's count as a parameter: for this run, or in total.
  bool accumulated = false;
  bool withinSession = false;
  std::vector<std::string> ignoreAdapterIds;
  std::vector<std::string> allowAdapterIds;
};

/// The builder operations of a logged event, which its caller holds until the kit sends it. Bad input is dropped with a
/// warning. The builder of a refused event does nothing.
class EventParamsExtension {
 public:
  explicit EventParamsExtension(std::shared_ptr<EventParams> event = nullptr) : event(std::move(event)) {}

  /// A key keeps its first value.
  EventParamsExtension AddParam(const std::string& key, Value value) const;
  EventParamsExtension AddParam(const ValueMap& parameters) const;
  /// The signature is the event's name unless given.
  EventParamsExtension SetAsFunnel(std::string signature = {}) const;
  EventParamsExtension SetAsAccumulated(bool withinSession) const;
  /// An event takes one of these two, once.
  EventParamsExtension Except(std::vector<std::string> adapterIds) const;
  EventParamsExtension OnlyTo(std::vector<std::string> adapterIds) const;

 private:
  EventParamsExtension Restrict(const char* operation, std::vector<std::string> EventParams::*list,
                                std::vector<std::string> adapterIds) const;

  std::shared_ptr<EventParams> event;
};

}  // namespace tessaly::telemetry
