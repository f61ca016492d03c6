// Follows the current playback session, and reports when 15, 30 and 50 seconds of it have been heard.
#pragma once

#include "content_sdk/playback/session.h"
#include "platform/scene/component.h"

namespace tessaly::content_sdk {

class SessionManager : public Component {
 public:
  /// Replaces the current session without an event; call `StartSession` next. `startTime` is in seconds.
  std::shared_ptr<Session> NewSession(std::string lumoId, std::string contentUrl, std::string songName,
                                      Ref<AudioSource> source, float startTime);
  std::shared_ptr<Session> NewSession(std::string lumoId, std::string contentUrl, std::string songName,
                                      INativePlayer& nativePlayer, float startTime);

 private:
  void OnFrame() override;
  std::shared_ptr<Session> Follow(Session next, float from);

  std::shared_ptr<Session> session;
  float startTime = 0;
  float lastTime = 0;  ///< The position at which the thresholds were last looked at.
};

}  // namespace tessaly::content_sdk
