// Sparks, bursts and drifting lights. It works under a camera and under a canvas alike, in its node's space.
#pragma once

#include <vector>

#include "platform/graphics/sprite.h"
#include "platform/graphics/visual.h"

namespace tessaly {

/// What a particle without a sprite looks like.
NAMED_ENUM(ParticleShape, Glow, Dot, Ring, Square, Sparkle);

class ParticleSystem : public Visual {
 public:
  /// Each particle draws its own value. As text: "low high", or one number.
  struct Range {
    static Range FromText(std::string_view text);

    float low = 0, high = 0;
  };

  static void Reflect(Type<ParticleSystem>& type);

  /// These three also reach the systems on descendants, so that an effect may be built of several.
  void Play();   ///< Starts a run from its beginning; living particles stay.
  void Stop();   ///< Ends the run; living particles live on.
  void Clear();  ///< Removes the living particles.

  /// While it emits or has particles.
  bool IsPlaying() const { return emitting || !particles.empty(); }
  int ParticleCount() const { return static_cast<int>(particles.size()); }

  void Draw(DrawList& list, const DrawState& state) override;
  void Prepare(const DrawState& state, float low, float high,
               std::span<const std::shared_ptr<Sprite>> others) const override;

  float duration = 1;  ///< Seconds of one run.
  bool loop = false;
  bool playOnEnable = true;
  bool prewarm = false;  ///< Starts as if it had been running for a lifetime.
  int maxParticles = 200;
  int burst = 0;   ///< Particles at the start of each run.
  float rate = 0;  ///< Particles a second during a run.

  Vec2 area{};           ///< The box around the node in which particles are born.
  float direction = 90;  ///< Degrees counter-clockwise from the right.
  float spread = 360;    ///< Degrees, centred on `direction`.
  Range lifetime{1, 1};
  Range speed{200, 400};
  Range size{24, 24};
  Range spin{};  ///< Degrees a second.
  Vec2 gravity{};
  float drag = 0;  ///< The rate at which speed dies away, per second.

  float endScale = 1;  ///< The size at the end of life, as a factor.
  float fadeIn = 0;    ///< Fractions of the lifetime.
  float fadeOut = 0.5f;
  Color color;
  std::vector<Color> colors;  ///< Each particle takes one of these, multiplied by `color`.
  std::shared_ptr<Sprite> sprite;
  ParticleShape shape = ParticleShape::Glow;
  Blend blend = Blend::Normal;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size, angle, spin;
    Color color;
  };

  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  void Begin();
  void Advance(float delta);
  void Emit(int count);
  float TextureScale(const Sprite& picture, const Affine& toPixels) const;

  std::vector<Particle> particles;
  bool emitting = false;
  float elapsed = 0;
  float owed = 0;  ///< The fraction of a particle that `rate` has not paid out yet.
};

}  // namespace tessaly
