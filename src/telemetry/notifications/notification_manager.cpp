/*
 * Describes the notification payload by field name, works out its delay in seconds, and passes on
 * the payload of a notification that opened the app. On start, VelmoraPushAction asks the
 * messaging service for that payload and raises OpenFromPushCallBack with the raw JSON;
 * NotificationConsole listens there and parses it. Registering only fills in after_second and logs
 * it.
 */
#include "telemetry/notifications/notification_manager.h"

#include "platform/device/device.h"
#include "platform/services/push_messaging.h"

namespace tessaly::telemetry {

REGISTER_CLASS(VelmoraPushAction);

void VelNotificationData::Reflect(Type<VelNotificationData>& type) {
  // The strings are the JSON names, so changing one changes the exchanged format. time_push is
  // left out; the moment travels as after_second.
  type.Field("notification_id", &VelNotificationData::notification_id)
      .Field("type", &VelNotificationData::type)
      .Field("title", &VelNotificationData::title)
      .Field("content", &VelNotificationData::content)
      .Field("extra_info", &VelNotificationData::extra_info)
      .Field("event_name", &VelNotificationData::event_name)
      .Field("url_image", &VelNotificationData::url_image)
      .Field("url_image_logo", &VelNotificationData::url_image_logo)
      .Field("sound", &VelNotificationData::sound)
      .Field("is_vibrate", &VelNotificationData::is_vibrate)
      .Field("url_redirect", &VelNotificationData::url_redirect)
      .Field("button_name", &VelNotificationData::button_name)
      .Field("icon_button", &VelNotificationData::icon_button)
      .Field("channel_id", &VelNotificationData::channel_id)
      .Field("group", &VelNotificationData::group)
      .Field("is_touch_all", &VelNotificationData::is_touch_all)
      .Field("layout_small", &VelNotificationData::layout_small)
      .Field("layout_big", &VelNotificationData::layout_big)
      .Field("extra_text_1", &VelNotificationData::extra_text_1)
      .Field("extra_text_2", &VelNotificationData::extra_text_2)
      .Field("extra_text_3", &VelNotificationData::extra_text_3)
      .Field("app_icon", &VelNotificationData::app_icon)
      .Field("after_second", &VelNotificationData::after_second);
}

// channel_id is declared before group and so is initialised first, which lets group copy it. A
// later InitChannel leaves group as it was.
VelNotificationData::VelNotificationData() : channel_id(Device::App().productName), group(channel_id) {}

void NotificationForAndroid::RegisterNotification(VelNotificationData& notification) {
  // Computed at registration and written into the caller's object, since a value from planning
  // time would be out of date by now. A moment that has passed gives a negative number, or 0
  // within the last second.
  notification.after_second = getSecondsFromNow(notification.time_push);
  Log::Info("after_second = {}", notification.after_second);
}

void NotificationManager::CheckFirstTimeComeFrom() const {
  VelmoraPushAction::Instance()->CheckFirstTimeAppLauchFrom();
}

void VelmoraPushAction::OnOpenFromNotification(const std::string& jsonData) {
  Log::Info("Velmora Engine OnOpenFromNotification:{}", jsonData);
  OpenFromPushCallBack.Raise(jsonData);
}

void VelmoraPushAction::CheckFirstTimeAppLauchFrom() {
  const std::string payload = NotificationManager::Instance()->CheckFirstTimeAppLaunch();
  // NotificationBase answers with an empty text, for which nothing is raised; payloads of up to
  // five characters are ignored as well.
  if (payload.size() > 5) OpenFromPushCallBack.Raise(payload);
}

void VelmoraPushAction::OnStarted() {
  GetNode().KeepAcrossScenes();
  if (const std::string payload = PushMessaging::LaunchNotification(); !payload.empty())
    OnOpenFromNotification(payload);
}

}  // namespace tessaly::telemetry
