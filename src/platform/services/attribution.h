// The attribution service, which tells where an installation came from. Its stand-in writes to
// "analytics/attribution.jsonl" in the data folder and answers with the setting `services.conversionData`.
#pragma once

#include "platform/host/engine.h"
#include "platform/services/event_file.h"

namespace tessaly {

class AttributionSdk : public System {
 public:
  using Texts = OrderedMap<std::string, std::string>;

  static AttributionSdk& Instance() { return Engine::Use<AttributionSdk>(); }

  /// May be called again. The conversion data comes once, in a later frame, after a start with a listener.
  void Init(std::string_view devKey, std::string appId, Callback<const std::string&> onConversionData = {});
  void Start();

  /// Made for this installation, and known before the start.
  std::string AttributionId() const;
  void SetCustomerUserId(std::string id) { customerUserId = std::move(id); }
  void SetAdditionalData(const Texts& data);
  void SendEvent(std::string_view name, const Texts& values);

 private:
  EventFile file{"attribution"};
  bool hasKey = false;
  std::string appId;
  std::string customerUserId;
  ValueMap additionalData;
  Callback<const std::string&> listener;
};

}  // namespace tessaly
