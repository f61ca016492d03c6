// What a playback session needs to know of a player other than an `AudioSource`.
#pragma once

namespace tessaly::content_sdk {

/// An implementer must also be an `Object` (a component is one), so that a session notices when it has gone.
class INativePlayer {
 public:
  virtual ~INativePlayer() = default;

  virtual float ClipLength() const = 0;  ///< Seconds.
  virtual bool IsPlaying() const = 0;
  virtual float Position() const = 0;  ///< Seconds into the clip.
};

}  // namespace tessaly::content_sdk
