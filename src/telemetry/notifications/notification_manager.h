// The layer between the game and the device's notification service. This build hands the service nothing; it only
// hears of the notification that opened the app.
#pragma once

#include "core/base/singleton.h"
#include "platform/time/date_time.h"

namespace tessaly::telemetry {

enum class VelNotificationType {
  NONE,
  PUSH_NORMAL,
  PUSH_IMAGE_INSIDE,
  CUSTOM_UI,
  CUSTOM_UI_EXPAND,
  CUSTOM_UI_2,
  CUSTOM_BY_APP = 7,
  CUSTOM_BY_APP_EXPAND,
};

/// The payload exchanged with the device, as JSON by field name.
struct VelNotificationData {
  static void Reflect(Type<VelNotificationData>& type);

  VelNotificationData();
  void InitChannel(std::string channelId) { channel_id = std::move(channelId); }

  int notification_id = 0;
  VelNotificationType type = VelNotificationType::NONE;
  std::string title;
  std::string content;
  std::string extra_info;
  std::string event_name;
  std::string url_image;
  std::string url_image_logo;
  std::string sound;
  bool is_vibrate = false;
  std::string url_redirect;
  std::string button_name;
  int icon_button = -1;
  std::string channel_id;
  std::string group;
  bool is_touch_all = true;
  std::string layout_small = "custom_notification_small";
  std::string layout_big = "custom_notification_big";
  std::string extra_text_1;
  std::string extra_text_2;
  std::string extra_text_3;
  std::string app_icon;
  int64_t after_second = 0;
  /// Local time. The device gets it as `after_second`.
  DateTime time_push = DateTime::Now();
};

/// Whole seconds, cut towards zero.
inline int64_t getSecondsFromNow(DateTime moment) { return int64_t((moment - DateTime::Now()).TotalSeconds()); }

/// What a device can do. As it stands, it is the variant that does nothing.
class NotificationBase {
 public:
  virtual ~NotificationBase() = default;
  virtual void InitialLocalNotification() {}
  virtual void RegisterNotification(VelNotificationData&) {}
  virtual void CancelNotification(int /*id*/) {}
  virtual void SetActiveLog(bool) {}
  virtual void ClearAllShowingNotification() {}
  virtual int GetMinSDKSupport() const { return 16; }
  virtual std::string CheckFirstTimeAppLaunch() const { return {}; }
};

using NotificationForIOS = NotificationBase;

class NotificationForAndroid : public NotificationBase {
 public:
  void RegisterNotification(VelNotificationData& notification) override;
};

/// The run's one variant, on every device.
class NotificationManager : public NotificationForAndroid, public core::push::Singleton<NotificationManager> {
 public:
  NotificationBase& GetNotification() { return *this; }
  void CheckFirstTimeComeFrom() const;
};

/// Where the device reports that a notification opened the app.
class VelmoraPushAction : public core::push::SingletonMono<VelmoraPushAction> {
 public:
  void OnOpenFromNotification(const std::string& jsonData);
  void CheckFirstTimeAppLauchFrom();

  static inline Event<const std::string&> OpenFromPushCallBack;

 private:
  void OnStarted() override;
};

}  // namespace tessaly::telemetry
