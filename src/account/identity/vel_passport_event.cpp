/*
 * Builds the session events and hands them to the analytics services. `Report` adds a session, a
 * time and a fresh event id to a name, and `LogEvent` sends the result on. A pause leaves its time
 * and session in the preferences, from which a later run makes the close event of the earlier
 * session.
 */
#include "account/identity/vel_passport_event.h"

#include "platform/base/text.h"
#include "platform/crypto/secure_random.h"
#include "platform/storage/preferences.h"
#include "telemetry/gateway/event_gateway.h"
#include "telemetry/kit/analytics.h"
#include "telemetry/services/hub_services.h"

namespace tessaly::account::VelPassportEvent {
namespace {

constexpr char FIRST_OPEN_KEY[] = "FIRST_OPEN_KEY";
/// Holds microseconds, despite its name.
constexpr char kPauseTimeKey[] = "vel_pause_ms";
constexpr char kLastSessionKey[] = "vel_last_session_id";

// Made once by the engine and then shared, so the id holds for the whole run: a first use at
// 1700000000123456 microseconds gives "1700000000".
struct RunSession : System {
  std::string id = std::to_string(GetMicrosecond() / 1'000'000);
};

// The defaults are evaluated anew at each call. The close event replaces session and time with
// those of the earlier run.
void Report(std::string_view name, const std::string& session = SessionId(), int64_t time = GetMicrosecond()) {
  LogEvent(name, {{"session_id", session}, {"timestamp_micros", time}, {"event_id", NewGuid()}});
}

}  // namespace

std::string SessionId() { return Engine::Use<RunSession>().id; }
int64_t GetMicrosecond() { return DateTime::UtcNow().UnixMicroseconds(); }

void FirstOpenEvent() {
  // The presence of the key decides, not its text.
  if (Preferences::HasKey(FIRST_OPEN_KEY)) return;
  Report("first_time_open");
  Preferences::SetString(FIRST_OPEN_KEY, "FIRST_OPEN");
}

void OpenAppEvent() { Report("app_open"); }
void LoginEvent() { Report("login_social"); }
void LogoutEvent() { Report("logout_social"); }

void CloseAppForLastSessionEvent() {
  const std::string session = Preferences::GetString(kLastSessionKey);
  const std::optional<int64_t> time = ParseInt64(Preferences::GetString(kPauseTimeKey));
  // A first run has no noted session and reports nothing. The comparison keeps a run from closing
  // its own session after a pause.
  if (time && !session.empty() && session != SessionId()) Report("app_close", session, *time);
}

void PauseApp() {
  Preferences::SetString(kPauseTimeKey, std::to_string(GetMicrosecond()));
  Preferences::SetString(kLastSessionKey, SessionId());
}

void LogEvent(std::string_view eventName, const ValueMap& parameters) {
  // Both receivers get the validated name, so an event is called the same in each.
  const std::string name = ValidateFirebaseName(eventName);
  auto* analytics = core::VelSDK::GetService<telemetry::IFirebaseAnalytics>();
  if (parameters.empty()) {
    if (analytics) analytics->LogEvent(name);
    return;
  }
  telemetry::IAnalytics* gateway = core::VelSDK::GetService<telemetry::EventGateway>();
  if (gateway) gateway->LogEvent(name, parameters);
  if (analytics) analytics->LogEvent(name, parameters);
}

std::string ValidateFirebaseName(std::string_view name) { return telemetry::ValidateFirebaseName(name); }

}  // namespace tessaly::account::VelPassportEvent
