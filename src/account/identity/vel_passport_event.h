// The analytics events of sessions and social logins. Each goes to the event gateway and then to the analytics service.
#pragma once

#include "platform/data/json.h"

namespace tessaly::account::VelPassportEvent {

/// The second of its first use in this run, since the Unix epoch.
std::string SessionId();
int64_t GetMicrosecond();

/// Once for each installation.
void FirstOpenEvent();
void OpenAppEvent();
/// A run cannot know that a pause is its last, so the next run reports it.
void CloseAppForLastSessionEvent();
void LoginEvent();
void LogoutEvent();
/// Notes the time and the session for `CloseAppForLastSessionEvent`.
void PauseApp();

/// An event without parameters reaches the analytics service alone.
void LogEvent(std::string_view eventName, const ValueMap& parameters = {});
std::string ValidateFirebaseName(std::string_view name);

}  // namespace tessaly::account::VelPassportEvent
