// Holds the local notifications that the game has planned, and routes a launch from a notification. Main thread only.
#pragma once

#include <array>

#include "platform/base/ordered_map.h"
#include "telemetry/notifications/notification_manager.h"

namespace tessaly::telemetry {

struct PendingNotification {
  bool isNeedDelay() const { return DelayOnExpried != 0; }

  VelNotificationData notification;
  /// Seconds by which a notification that is overdue at the flush is put off; 0 drops it.
  int DelayOnExpried = 0;
  bool isDelived = false;
};

class NotificationConsole : public core::push::SingletonMono<NotificationConsole> {
 public:
  /// Takes back the notifications that an earlier run cached.
  void Init();

  /// Replaces a pending notification of the same id.
  void PushDefaultNotification(int id, DateTime timePush, std::string title, std::string content, std::string eventName,
                               int delayFocus, std::array<std::string, 3> extras = {});
  /// Registers and caches the pending notifications, and empties the list.
  void SendAndCacheNotification();
  /// These two do nothing in this build, where no notification reaches the device.
  void CancelLocalPush(int /*id*/) {}
  void CheckNotfication() {}

  /// Sets the flags of `GameManager` that belong to the payload's id.
  void OnNotificationCallback(const std::string& json);

  OrderedMap<int, PendingNotification> PendingNotify;

 private:
  void OnEnabled() override;
  void OnAppPause(bool pause) override { hasPause = pause; }

  bool Restore(int id, const std::string& cached);

  /// The ids that the last reload found in the cache list.
  std::vector<int> listKeyPush;
  // Nothing reads these two.
  bool hasPause = false;
  bool isInit = false;
};

}  // namespace tessaly::telemetry
