// The local notifications that invite a player back to the saga event, in a friend's name.
#pragma once

namespace tessaly::progression {

/// Plans them from the nine numbers of `ListDataReminder`. It needs the event, a signed-in player and a friend.
void CheckNotificationReminderSaga();

}  // namespace tessaly::progression
