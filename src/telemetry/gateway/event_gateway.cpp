/*
 * Stamps events with a name, date, time and ids, and delivers them to Firebase and to the event
 * back end, each behind its own configuration switch. Typed and prepared events both run through
 * `AddCommon`, `Deliver` and `Send`. `OnStarted` begins the client and settles `initialized` or
 * `declined`; back-end events sent earlier wait in routines of their own. `CustomHeader` fills the
 * request headers later, when the passport has an id. `converted` and `json` are working buffers
 * shared by all events, overwritten each time.
 */
#include "telemetry/gateway/event_gateway.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "platform/crypto/secure_random.h"
#include "platform/device/device.h"
#include "platform/services/analytics.h"
#include "platform/services/event_client.h"
#include "platform/storage/preferences.h"
#include "telemetry/gateway/event_gateway_configuration.h"
#include "telemetry/kit/analytics.h"

namespace tessaly::telemetry {
namespace {

using core::VelSDK;

// Seconds east of UTC: an offset of +5:30 gives 19800, and places west of it give negative
// numbers.
int UtcOffsetSeconds() { return int(DateTime::UtcOffset().TotalSeconds()); }

bool HasControlCharacter(std::string_view text) {
  // The bytes are taken as unsigned so that UTF-8 text passes: 0xC3 is 195 here, but would be -61
  // as a signed char and count as below a space.
  return std::ranges::any_of(text, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

/// The text held under `key`, emptied; added at the end, or put in place of a value of another kind.
std::string& EmptyText(ValueMap& parameters, std::string_view key) {
  const auto entry = parameters.find(key);
  if (entry != parameters.end()) {
    if (std::string* held = entry->second.Peek<std::string>()) {
      // Clearing keeps the string's storage, which lets a prepared event be refilled without
      // allocating again.
      held->clear();
      return *held;
    }
  }
  // A value of another kind is overwritten in its own entry, so the key keeps its place.
  Value& value = entry != parameters.end() ? entry->second : parameters[std::string(key)];
  value = std::string();
  return *value.Peek<std::string>();
}

}  // namespace

REGISTER_CLASS(EventGateway);

namespace Utility {

// For 7 March 2024 the result is "20240307".
std::string ChangeDateFormat(const DateTime& time) {
  std::string text;
  ChangeDateFormat(time, text);
  return text;
}

// Appends to `into` without clearing it, so the caller passes an empty text, as `AddCommon` does
// through `EmptyText`.
void ChangeDateFormat(const DateTime& time, std::string& into) {
  // The year as a plain number, so not always of four digits.
  fmt::format_to(std::back_inserter(into), "{}{:02}{:02}", time.Year(), time.Month(), time.Day());
}

std::string GetMicrosecond() {
  std::string text;
  GetMicrosecond(text);
  return text;
}

// The whole count of microseconds since the Unix epoch, not the fraction of the current second. It
// appends too.
void GetMicrosecond(std::string& into) {
  fmt::format_to(std::back_inserter(into), "{}", DateTime::UtcNow().UnixMicroseconds());
}

ValueMap ConvertDictoList(const ValueMap& parameters) { return ToServiceParameters(parameters); }

const ValueMap& ConvertDictoList(const ValueMap& parameters, ValueMap& converted) {
  return ToServiceParameters(parameters, converted);
}

// The qualifier is needed: without it the call would find this function itself and recurse without
// end.
std::string ValidateFirebaseName(std::string_view name) { return telemetry::ValidateFirebaseName(name); }

}  // namespace Utility

const std::string& EventGateway::Platform() const {
  // Worked out once and then kept; callers get a reference to the kept text.
  if (platform.empty()) platform = GetPlatform();
  return platform;
}

std::string EventGateway::GetPlatform() {
  const std::string platform = Device::App().platform;
  // Anything but these two exact spellings is reported as "Engine".
  return platform == "Android" || platform == "iOS" ? platform : "Engine";
}

ValueMap EventGateway::AppInfo() const {
  return {{"id", Device::App().identifier},
          {"firebase_app_id", AnalyticsSdk::AppId()},
          {"install_source", installSource},
          {"version", Device::App().version}};
}

ValueMap EventGateway::DeviceInfo() const {
  // Without a passport the ids and language are empty and ad tracking is reported as limited, the
  // more cautious answer.
  const auto* passport = VelSDK::GetService<IVelPassport>();
  return {{"mobile_model_name", Device::Facts().model},
          {"mobile_os_hardware_model", Device::Facts().processorType},
          {"operating_system", Platform()},
          {"operating_system_version", Device::Facts().operatingSystem},
          {"advertising_id", passport ? passport->ADVERTISING_ID : ""},
          {"language", passport ? passport->LANGUAGE() : ""},
          {"is_limited_ad_tracking", !(passport && passport->IS_TRACKING_ENABLED)},
          {"time_zone_offset_seconds", UtcOffsetSeconds()}};
}

void EventGateway::OnCreated() {
  // The first gateway stays for the whole run; a later one, such as from a scene loaded again,
  // removes its own node and leaves `instance` alone.
  if (instance) return GetNode().Destroy();
  instance = this;
  GetNode().KeepAcrossScenes();
}

void EventGateway::OnStarted() {
  const EventGatewayConfiguration* config = EventGatewayConfiguration::Current();
  // Neither flag is set on this path, but `Send` also returns when there is no configuration, so
  // no events pile up.
  if (!config) return Log::Error("The event gateway's configuration was not found");
  EventClient& client = EventClient::Instance();
  // Begun by someone else, it is not ours to begin: the gateway stays unbegun and drops its back-end events, which
  // would otherwise wait for it without end.
  if (client.IsInitialized()) {
    declined = true;
    return Log::Warning("The event client was begun elsewhere; the gateway sends it nothing");
  }
  client.Init({.appKey = config->AppKey,
               .deviceId = Preferences::GetString(IVelPassport::VEL_DEVICE_ID_KEY),
               .serverUrl = config->ServerUrl,
               .options = {.salt = config->Salt,
                           .enablePost = config->EnablePost,
                           .enableTestMode = config->EnableTestMode,
                           .enableConsoleErrorLogging = config->EnableConsoleErrorLogging,
                           .ignoreSessionCooldown = config->IgnoreSessionCooldown,
                           .enableManualSessionHandling = config->EnableManualSessionHandling,
                           .sessionDuration = config->SessionDuration,
                           .eventQueueThreshold = config->EventQueueThreshold,
                           .storedRequestLimit = config->StoredRequestLimit,
                           .totalBreadcrumbsAllowed = config->TotalBreadcrumbsAllowed,
                           .notificationMode = config->NotificationMode,
                           .enableAutomaticCrashReporting = config->EnableAutomaticCrashReporting}});
  // Handed over while still empty; the routine started next adds the entries.
  client.UseHeaders(*this, customHeaders);
  StartRoutine(CustomHeader());
  // Set last, because from here `Send` calls the client directly and the waiting routines go on.
  initialized = true;
}

Routine EventGateway::CustomHeader() {
  co_await Seconds(1);
  const IVelPassport* passport = nullptr;
  // The condition stores the passport as it tests it, so the pointer is set once the wait ends.
  // Until an id arrives none of the headers below are added.
  co_await Until([&] { return (passport = VelSDK::GetService<IVelPassport>()) && !passport->VEL_ID.empty(); });

  const auto add = [this](std::string name, const std::string& value) {
    // Kept against unsafe input: the ids and the install source come from servers, and a line break stops every
    // request.
    if (HasControlCharacter(value)) return Log::Warning("Leaving out the header {}: its value is not plain text", name);
    customHeaders.Add(std::move(name), value);
  };
  add("mobile-model-name", Device::Facts().model);
  add("mobile-os-hardware-model", Device::Facts().processorType);
  add("operating-system", Platform());
  add("operating-system-version", Device::Facts().operatingSystem);
  add("advertising-id", passport->ADVERTISING_ID);
  add("language", passport->LANGUAGE());
  // The header asks the opposite of the flag, so tracking enabled becomes "false".
  add("is-limited-ad-tracking", passport->IS_TRACKING_ENABLED ? "false" : "true");
  add("time-zone-offset-seconds", std::to_string(UtcOffsetSeconds()));
  add("bundle-id", Device::App().identifier);
  add("firebase-app-id", AnalyticsSdk::AppId());
  add("install-source", installSource);
  add("app-version", Device::App().version);
  add("vel-id", passport->VEL_ID);
  add("vel-device-id", passport->VEL_DEVICE_ID);
  add("device-platform", Platform());
}

// Overwrites any parameter of the caller's that uses one of these six names.
void EventGateway::AddCommon(const std::string& eventName, ValueMap& parameters) {
  EmptyText(parameters, "event_name") = eventName;
  // The date follows local time while the timestamp counts from UTC, so around midnight the two
  // can fall on different days.
  Utility::ChangeDateFormat(DateTime::Now(), EmptyText(parameters, "event_date"));
  Utility::GetMicrosecond(EmptyText(parameters, "event_timestamp"));
  EmptyText(parameters, "ep_vel_device_id") = Preferences::PeekString(IVelPassport::VEL_DEVICE_ID_KEY);
  EmptyText(parameters, "ep_vel_id") = Preferences::PeekString(IVelPassport::VEL_ID_KEY);
  // A new id on each call, so a prepared event logged twice is delivered as two distinct events.
  NewGuidTo(EmptyText(parameters, "ep_event_id"));
}

void EventGateway::LogTypedEvent(const std::string& eventName, ValueMap parameters, const CustomParams& customParams) {
  AddCommon(eventName, parameters);
  // Applied after the common values, so a custom parameter wins over one of the same name. The
  // event is still delivered under `eventName`, even if "event_name" is replaced here.
  for (const auto& [name, value] : customParams) parameters[name] = value;
  Deliver(eventName, parameters);
}

PreparedEvent EventGateway::Prepare(std::string eventName, ValueMap parameters) {
  PreparedEvent event;
  // Filled once now, so that each text has the room that it will take.
  AddCommon(eventName, parameters);
  // Moved only now, since `AddCommon` above still reads the name.
  event.name = std::move(eventName);
  event.parameters = std::move(parameters);
  return event;
}

void EventGateway::LogPrepared(PreparedEvent& event) {
  // Refreshes date, time and ids in place; the values from `Prepare` would otherwise be sent
  // again.
  AddCommon(event.name, event.parameters);
  Deliver(event.name, event.parameters);
}

void EventGateway::Deliver(const std::string& eventName, const ValueMap& parameters) {
  const EventGatewayConfiguration* config = EventGatewayConfiguration::Current();
  // Independent of the back end: Firebase still gets its events when the client was declined.
  if (config && config->EnableFirebaseEvent)
    AnalyticsSdk::Instance().LogEvent(eventName, Utility::ConvertDictoList(parameters, converted));
  Send(eventName, &parameters);
}

void EventGateway::Send(const std::string& eventName, const ValueMap* parameters) {
  const EventGatewayConfiguration* config = EventGatewayConfiguration::Current();
  if (!config || !config->EnableSendEvent || declined) return;
  // `AppendJson` adds to the text, so what the previous event left must go first. With no
  // parameters the text stays empty.
  json.clear();
  if (parameters) AppendJson(json, *parameters);
  Log::Info("{} {}", eventName, json);
  // Events wait for the client only until it has begun; from then on they go to it at once, in their order.
  if (initialized)
    return void(Guarded("recording an event", [&] { EventClient::Instance().RecordEvent(eventName, parameters); }));
  // The parameters are copied because the pointer belongs to the caller, whose map may be gone or
  // changed by the time the client begins.
  StartRoutine(LazyLogEvent(eventName, parameters ? std::make_optional(*parameters) : std::nullopt));
}

Routine EventGateway::LazyLogEvent(std::string eventName, std::optional<ValueMap> parameters) {
  co_await Until([this] { return initialized || declined; });
  // The wait also ends when the client is declined, and the event is then dropped.
  if (declined) co_return;
  // Points into the routine's own copy, or is null when the event came without parameters.
  EventClient::Instance().RecordEvent(eventName, parameters ? &*parameters : nullptr);
}

}  // namespace tessaly::telemetry
