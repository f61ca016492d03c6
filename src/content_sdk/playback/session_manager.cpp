#include "content_sdk/playback/session_manager.h"

#include <array>

namespace tessaly::content_sdk {
namespace {

constexpr std::array kThresholdSeconds = {15, 30, 50};

}  // namespace

REGISTER_CLASS(SessionManager);

std::shared_ptr<Session> SessionManager::NewSession(std::string lumoId, std::string contentUrl, std::string songName,
                                                    Ref<AudioSource> source, float from) {
  return Follow({std::move(lumoId), std::move(contentUrl), std::move(songName), std::move(source), from}, from);
}

std::shared_ptr<Session> SessionManager::NewSession(std::string lumoId, std::string contentUrl, std::string songName,
                                                    INativePlayer& nativePlayer, float from) {
  return Follow({std::move(lumoId), std::move(contentUrl), std::move(songName), nativePlayer, from}, from);
}

std::shared_ptr<Session> SessionManager::Follow(Session next, float from) {
  startTime = from;
  lastTime = 0;
  return session = std::make_shared<Session>(std::move(next));
}

void SessionManager::OnFrame() {
  if (!session || !session->IsPlaying()) return;
  const float position = session->UpdatePlaybackPosition();
  if (position - lastTime < 1) return;
  lastTime = position;

  const size_t next = session->ThresholdIndex;
  if (next >= kThresholdSeconds.size() || int(position - startTime) < kThresholdSeconds[next]) return;
  ++session->ThresholdIndex;
  session->Thredshold_Hit(kThresholdSeconds[next] * 1000);
}

}  // namespace tessaly::content_sdk
