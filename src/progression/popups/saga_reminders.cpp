/*
 * Decides which saga reminders wait in the notification console, working from a stored mark day,
 * the player's last visit and what the console still holds. With no mark it begins afresh: a first
 * reminder plus the follow-up for a player who ignores it. Once a reminder has been delivered,
 * today becomes the mark and the follow-up that fits the player's reaction is queued. Otherwise a
 * waiting follow-up is moved according to the last visit. Each run builds its own planner, so
 * state passes between runs through the preferences and the console.
 */
#include "progression/popups/saga_reminders.h"

#include <algorithm>

#include "account/online_service.h"
#include "account/social/facebook_manager.h"
#include "core/localization/localization_manager.h"
#include "platform/storage/preferences.h"
#include "platform/time/random.h"
#include "player/player_data_service.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"
#include "telemetry/notifications/notification_console.h"

namespace tessaly::progression {
namespace {

using namespace state::IDNotification;
using state::PlayerPrefsName::PREF_LAST_TIME_OPEN_SAGA;
using state::PlayerPrefsName::PREF_SAGA_NOTIFY_MARK_TIME;
using telemetry::NotificationConsole;

constexpr int kBodyTextId = 10008;

/// The places of `ListDataReminder`. Each follow-up has three: its least days, its added days and its hour.
enum Setting { kFirstDays, kMarkHour, kDelayOnExpired, kAnswered, kIgnored = kAnswered + 3, kSettings = kIgnored + 3 };

/// The reminder that follows one which the player answered, or ignored.
struct FollowUp {
  // Reads three neighbouring settings, so the pointer must have at least three numbers after it.
  FollowUp(int id, const int* numbers) : id(id), leastDays(numbers[0]), addedDays(numbers[1]), hour(numbers[2]) {}

  int id, leastDays, addedDays, hour;
};

DateTime AtHour(DateTime day, int hour) { return day.Date() + TimeSpan::FromHours(hour); }

std::optional<DateTime> StoredTime(const char* key) { return DateTime::ParseIso(Preferences::GetString(key)); }

const telemetry::PendingNotification* Held(int id) {
  for (const auto& [heldId, pending] : NotificationConsole::Instance()->PendingNotify) {
    if (heldId == id) return &pending;
  }
  return nullptr;
}

bool WasDelivered(int id) { return Held(id) && Held(id)->isDelived; }

std::optional<std::string> AnyFriendName() {
  const auto& ranking = account::OnlineService::Instance()->GetListFriend();
  std::vector<std::string> names;
  for (const auto& entry : ranking) {
    if (entry.id != player::Record().facebook_id) names.push_back(entry.name);
  }
  // The ranking can hold the player's own entry, which is skipped above. Without another name
  // there is nobody to invite in the name of, and nothing is planned.
  if (ranking.size() < 2 || names.empty()) return std::nullopt;
  return names[Random::Range(0, int(names.size()))];
}

class Planner {
 public:
  // Keeps a reference to the settings, so the list must outlive the planner. If the friend's name
  // cannot be formatted into the text, the plain text is used.
  Planner(const std::vector<int>& settings, const std::string& friendName)
      : settings(settings),
        body(core::LocalizationManager::FormatTextByID(kBodyTextId, friendName)
                 .value_or(core::LocalizationManager::GetTextByID(kBodyTextId))) {}

  void Plan() {
    const std::optional<DateTime> mark = StoredTime(PREF_SAGA_NOTIFY_MARK_TIME);
    const bool firstIsWaiting = Held(ReminderSaga_FirstTime) && !WasDelivered(ReminderSaga_FirstTime);
    // A first reminder that still waits is queued again from today when the last visit equals
    // today, which is also the case when no visit is stored.
    if (!mark || (lastOpened == today && firstIsWaiting)) return Begin();
    // Tested before the follow-ups are put off, because a delivered reminder calls for a new mark
    // rather than a later date from the old one.
    if (WasDelivered(ReminderSaga_FirstTime) || WasDelivered(answered.id) || WasDelivered(ignored.id)) return React();
    if (!Held(answered.id) && !Held(ignored.id)) return Begin();
    PutOff(answered, *mark);
    PutOff(ignored, *mark);
  }

 private:
  // With 2 first days and a mark hour of 19, the first reminder falls on the day after tomorrow at
  // 19:00. The follow-up counts from today as well, at its own hour.
  void Begin() {
    Queue(ReminderSaga_FirstTime, MarkToday().AddDays(settings[kFirstDays]));
    QueueFollowUp(ignored, today, ignored.leastDays);
  }

  void React() {
    Log::Error("one of notification is delivered, reset marktime and fire notification depend on player react");
    MarkToday();
    const bool clicked = state::GameManager::IsSagaGameClick;
    Log::Error("{}", clicked ? "Notification is Fire Active, user clicked"
                             : "notification is Fire Deactive, user didn't click");
    const FollowUp& next = clicked ? answered : ignored;
    QueueFollowUp(next, today, next.leastDays);
  }

  /// Moves a waiting reminder past the player's last visit of the event.
  void PutOff(const FollowUp& reminder, DateTime mark) {
    if (!Held(reminder.id)) return;
    // Example with hour 18, least days 5 and added days 3: a mark on the 1st and a last visit on
    // the 5th at 20:00 are 4 days apart, so the reminder goes to day 4 + 3 = 7 after the mark, the
    // 8th at 18:00. A visit soon after the mark still leaves the least 5 days.
    const int sinceMark = (lastOpened - AtHour(mark, reminder.hour)).Days();
    QueueFollowUp(reminder, mark, std::max(reminder.leastDays, player::AddClamped(sinceMark, reminder.addedDays)));
  }

  DateTime MarkToday() const {
    // The stored mark carries the mark hour, but follow-ups take just its date and put their own
    // hour on it.
    const DateTime mark = AtHour(today, settings[kMarkHour]);
    Preferences::SetString(PREF_SAGA_NOTIFY_MARK_TIME, mark.Format("yyyy-MM-dd'T'HH:mm:ss"));
    Preferences::Save();
    return mark;
  }

  /// The two follow-ups exclude each other.
  void QueueFollowUp(const FollowUp& reminder, DateTime from, int days) {
    Queue(reminder.id, AtHour(from, reminder.hour).AddDays(days));
    NotificationConsole::Instance()->CancelLocalPush(reminder.id == answered.id ? ignored.id : answered.id);
  }

  void Queue(int id, DateTime when) {
    NotificationConsole::Instance()->PushDefaultNotification(id, when, "", body, "None", settings[kDelayOnExpired]);
  }

  const std::vector<int>& settings;
  const std::string body;
  // Pointing into the list relies on the size check made before a planner is built.
  const FollowUp answered{ReminderSaga_Active, &settings[kAnswered]};
  const FollowUp ignored{ReminderSaga_Deactive, &settings[kIgnored]};
  const DateTime today = DateTime::Now().Date();
  // Must stay declared after `today`: members are initialised in declaration order, and this one
  // falls back on it.
  const DateTime lastOpened = StoredTime(PREF_LAST_TIME_OPEN_SAGA).value_or(today);
};

}  // namespace

void CheckNotificationReminderSaga() {
  const state::GameConfigModel& configs = state::Configs();
  // The size is checked first, since the planner indexes all nine places without a test of its
  // own.
  if (configs.ListDataReminder.size() < kSettings || !configs.EnableABEventSaga) return;
  if (!account::FacebookManager::Instance()->IsLogin()) return;
  if (const std::optional<std::string> name = AnyFriendName()) Planner(configs.ListDataReminder, *name).Plan();
}

}  // namespace tessaly::progression
