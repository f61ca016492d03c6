/*
 * Keeps planned notifications in PendingNotify and carries them from one run to the next through
 * the preferences. A flush registers each one that is still due, writes its text under its own key
 * and lists the ids; Init reads that list in a later run and refills PendingNotify. Init therefore
 * belongs before the first flush, which overwrites the stored id list. Separately, the payload of
 * a notification that opened the app comes in through an event and ends as flags in GameManager.
 */
#include "telemetry/notifications/notification_console.h"

#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/storage/preferences.h"
#include "state/constants/game_constant.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::telemetry {
namespace {

using namespace state;

constexpr size_t kCachedFields = 7;

std::string CacheKey(int id) { return PlayerPrefsName::PREF_NOTIFICATION_DELIVER + std::to_string(id); }

// Restore reads these fields by position, so their order and number have to change together with
// it and with kCachedFields. event_name is not kept; it comes back empty.
std::string CacheText(const PendingNotification& pending) {
  const VelNotificationData& data = pending.notification;
  return Join({data.time_push.Format("yyyy-MM-dd'T'HH:mm:ss"), data.title, data.content,
               std::to_string(pending.DelayOnExpried), data.extra_text_1, data.extra_text_2, data.extra_text_3},
              "|");
}

}  // namespace

REGISTER_CLASS(NotificationConsole);

void NotificationConsole::OnEnabled() {
  VelmoraPushAction::OpenFromPushCallBack.Add(this, &NotificationConsole::OnNotificationCallback);
}

void NotificationConsole::Init() {
  isInit = true;
  listKeyPush.clear();
  for (const std::string& part : Split(Preferences::GetString(PlayerPrefsName::PREF_LIST_NOTIFICATIONS), ',')) {
    // The flush ends each id with a comma, as in "3,7,", so an empty part can follow the last one;
    // parts that are no number are skipped.
    if (const std::optional<int> id = ParseInt(part)) listKeyPush.push_back(*id);
  }
  for (const int id : listKeyPush) {
    if (!Restore(id, Preferences::GetString(CacheKey(id)))) Log::Info("Fail to get cache notification");
    // A restored entry now lives only in PendingNotify, until the next flush writes it again.
    Preferences::DeleteKey(CacheKey(id));
  }
}

bool NotificationConsole::Restore(int id, const std::string& cached) {
  const std::vector<std::string> fields = Split(cached, '|');
  // Anything but exactly seven fields is refused whole, which covers an empty text and one whose
  // title holds a '|'.
  if (fields.size() != kCachedFields) return false;
  const std::optional<DateTime> time = DateTime::ParseIso(fields[0]);
  const std::optional<int> delay = ParseInt(fields[3]);
  if (!time || !delay) return false;
  PushDefaultNotification(id, *time, fields[1], fields[2], "", *delay, {fields[4], fields[5], fields[6]});
  VelNotificationData& restored = PendingNotify.at(id).notification;
  // Overrides what PushDefaultNotification has just set; registration works out after_second anew
  // from time_push.
  restored.after_second = 0;
  restored.is_vibrate = false;
  return true;
}

void NotificationConsole::PushDefaultNotification(int id, DateTime timePush, std::string title, std::string content,
                                                  std::string eventName, int delayFocus,
                                                  std::array<std::string, 3> extras) {
  VelNotificationData data;
  data.notification_id = id;
  data.type = VelNotificationType::PUSH_NORMAL;
  data.time_push = timePush;
  data.after_second = getSecondsFromNow(timePush);
  data.title = std::move(title);
  data.content = std::move(content);
  data.event_name = std::move(eventName);
  data.extra_text_1 = std::move(extras[0]);
  data.extra_text_2 = std::move(extras[1]);
  data.extra_text_3 = std::move(extras[2]);
  data.is_vibrate = true;
  PendingNotify[id] = {std::move(data), delayFocus};
}

void NotificationConsole::SendAndCacheNotification() {
  std::string ids;
  for (auto& [id, pending] : std::exchange(PendingNotify, {})) {
    if (pending.notification.time_push < DateTime::Now()) {
      if (!pending.isNeedDelay()) {
        Log::Info("cancel notification: {}", id);
        continue;
      }
      // An overdue entry moves relative to the flush, not to its planned time: planned for 09:00
      // with a delay of 600 and flushed at 10:00, it becomes 10:10. The cached text is built
      // afterwards and carries the new time.
      pending.notification.time_push = DateTime::Now().AddSeconds(pending.DelayOnExpried);
    }
    NotificationManager::Instance()->RegisterNotification(pending.notification);
    const std::string text = CacheText(pending);
    Log::Info("Notification Send:{} data: {}", id, text);
    Preferences::SetString(CacheKey(id), text);
    ids += fmt::format("{},", id);
  }
  Preferences::SetString(PlayerPrefsName::PREF_LIST_NOTIFICATIONS, ids);
  Preferences::SaveSoon();
}

void NotificationConsole::OnNotificationCallback(const std::string& json) {
  constexpr size_t kShortestPayload = 11;
  if (json.size() < kShortestPayload) return;
  VelNotificationData data;
  try {
    FillFromJson(data, json);
  } catch (const std::exception& error) {
    return Log::Error("Velmora Push Engine OpenFromPushCallBack Exception:{}", error.what());
  }
  if (data.type < VelNotificationType::PUSH_NORMAL) return;

  using namespace IDNotification;
  const int id = data.notification_id;
  const bool sagaReminder = id >= ReminderSaga_FirstTime && id <= ReminderSaga_Deactive;
  // Or-ing leaves a flag set by an earlier payload as it is. Both ends of the id ranges count as
  // inside.
  GameManager::IsSagaGameClick |= sagaReminder;
  GameManager::IsAccessingSaga |= sagaReminder || id == KeySagaFilledTickets;
  GameManager::IsOffGameClick |= id >= ReminderOffGame_FirstTime && id <= ReminderOffGame_Deactive;
}

}  // namespace tessaly::telemetry
