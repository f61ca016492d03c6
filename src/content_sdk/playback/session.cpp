/*
 * Follows the playback of one song and reports its start, pause, resume, end and threshold hits to
 * the SDK's log service. The player is either an `AudioSource` or a native player, chosen by the
 * constructor. Starting or resuming also prepares the threshold event in advance, and
 * `Thredshold_Hit` uses it if it is ready. Each report looks the SDK up anew and is dropped when
 * there is none.
 */
#include "content_sdk/playback/session.h"

#include "content_sdk/analytics/log_service.h"
#include "content_sdk/lumo_sdk.h"
#include "platform/audio/audio_source.h"
#include "platform/crypto/secure_random.h"

namespace tessaly::content_sdk {
namespace {

/// The game may end a session while it quits, after the SDK has gone.
template <class Detail>
void Report(void (LogService::*send)(const Session&, Detail) const, const Session& session,
            std::type_identity_t<Detail> detail) {
  if (const Ref<LumoSDK> sdk = LumoSDK::FindInstance()) (sdk->LogService().*send)(session, detail);
}

}  // namespace

// The offset is kept in whole milliseconds, with the fraction cut off: 1.5 seconds become 1500.
Session::Session(std::string lumoId, std::string contentUrl, std::string songName, float startTime)
    : guid(NewGuid()),
      lumoId(std::move(lumoId)),
      contentUrl(std::move(contentUrl)),
      songName(std::move(songName)),
      startOffset(int(startTime * 1000)) {}

Session::Session(std::string lumoId, std::string contentUrl, std::string songName, Ref<tessaly::AudioSource> source,
                 float startTime)
    : Session(std::move(lumoId), std::move(contentUrl), std::move(songName), startTime) {
  audioSource = std::move(source);
  // Without a source or a clip the length keeps its initial value.
  if (audioSource && audioSource->Clip()) length = audioSource->Clip()->Length();
}

// The cast to a reference throws `std::bad_cast` for a player that is not also an `Object`.
Session::Session(std::string lumoId, std::string contentUrl, std::string songName, INativePlayer& player,
                 float startTime)
    : Session(std::move(lumoId), std::move(contentUrl), std::move(songName), startTime) {
  nativePlayer = &dynamic_cast<Object&>(player);
  length = player.ClipLength();
}

// The position is refreshed first, so that the session handed to the start event is up to date.
void Session::StartSession(const std::string& startType) {
  UpdatePlaybackPosition();
  Report(&LogService::SendEvent_Session_Start, *this, startType);
  PrepareThresholdHit();
}

void Session::EndSession(const std::string& reason) const { Report(&LogService::SendEvent_Session_End, *this, reason); }

void Session::PauseSession(const std::string& reason) const {
  Report(&LogService::SendEvent_Session_Pause, *this, reason);
}

void Session::ResumeSession(const std::string& reason) {
  Report(&LogService::SendEvent_Session_Resume, *this, reason);
  PrepareThresholdHit();
}

// Replaces what an earlier start or resume prepared. Without the SDK an empty `PreparedLog` takes
// its place.
void Session::PrepareThresholdHit() {
  const Ref<LumoSDK> sdk = LumoSDK::FindInstance();
  thresholdHit = sdk ? sdk->LogService().Prepare_Session_ThresholdHit(*this) : PreparedLog();
}

void Session::Thredshold_Hit(int milliseconds) {
  const Ref<LumoSDK> sdk = LumoSDK::FindInstance();
  if (!sdk) return;
  // Sends the event without the prepared log when that is not ready, so the hit is still reported.
  if (!thresholdHit.IsReady()) return sdk->LogService().SendEvent_Session_ThresholdHit(*this, milliseconds);
  sdk->LogService().SendEvent_Session_ThresholdHit(*this, milliseconds, thresholdHit);
}

// Keeps the furthest point reached: after 30 seconds, a jump back to 12 still returns 30. While
// nothing plays, the last value stands.
float Session::UpdatePlaybackPosition() {
  if (IsPlaying()) {
    // The native player needs no null check here, since without an audio source `IsPlaying` is
    // true only if there is one.
    playbackPosition = std::max(playbackPosition, audioSource ? audioSource->Position() : NativePlayer()->Position());
  }
  return playbackPosition;
}

bool Session::IsPlaying() const {
  if (audioSource) return audioSource->IsPlaying();
  const INativePlayer* player = NativePlayer();
  return player && player->IsPlaying();
}

}  // namespace tessaly::content_sdk
