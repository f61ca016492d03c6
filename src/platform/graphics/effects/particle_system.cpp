/*
 * Simulates particles in their node's space and draws them as tinted quads. Begin starts a run;
 * from then on the late frame drives Advance, which moves and ages the living, removes the expired
 * and then emits the burst and the steady flow. Draw derives size and opacity from age over
 * lifetime and changes no particle. Stopping ends just the emission, so what is alive plays out,
 * while disabling removes that too.
 */
#include "platform/graphics/effects/particle_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace tessaly {
namespace {

constexpr float kPrewarmStep = 1 / 20.0f;

/// Effects have random numbers of their own, so that they do not change what a seeded game does.
float Pick(float low, float high) {
  static std::minstd_rand generator;
  return Lerp(low, high, std::generate_canonical<float, 24>(generator));
}

float Pick(ParticleSystem::Range range) { return Pick(range.low, range.high); }

const Sprite& SpriteOf(ParticleShape shape) {
  // Built at the first call and kept. The order must follow ParticleShape, whose value is the
  // index, and the white lets the particle's own colour come through.
  static const auto sprites = [] {
    const auto make = [](std::string_view body) {
      return Sprite::FromSvg(fmt::format(R"(<svg viewBox="0 0 64 64" fill="#fff">{}</svg>)", body));
    };
    return std::array{make(R"svg(<radialGradient id="g"><stop offset="0" stop-color="#fff"/>
                   <stop offset=".25" stop-color="#fff" stop-opacity=".7"/>
                   <stop offset=".6" stop-color="#fff" stop-opacity=".16"/>
                   <stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>
                   <circle cx="32" cy="32" r="32" fill="url(#g)"/>)svg"),
                      make(R"(<circle cx="32" cy="32" r="31"/>)"),
                      make(R"(<circle cx="32" cy="32" r="29.5" fill="none" stroke="#fff" stroke-width="2.5"/>)"),
                      make(R"(<rect x="4" y="4" width="56" height="56" rx="8"/>)"),
                      make(R"(<path d="M32 1Q35 29 63 32Q35 35 32 63Q29 35 1 32Q29 29 32 1Z"/>)")};
  }();
  return *sprites.at(static_cast<size_t>(shape));
}

template <class Action>
void ForEachSystem(const Node& node, Action action) {
  if (const Ref<ParticleSystem> system = node.Get<ParticleSystem>()) action(*system);
  for (int index = 0; index < node.ChildCount(); ++index) ForEachSystem(node.Child(index), action);
}

}  // namespace

ParticleSystem::Range ParticleSystem::Range::FromText(std::string_view text) {
  const std::vector<float> numbers = ParseNumbers(text);
  if (numbers.empty() || numbers.size() > 2) throw Error("\"{}\" is not one or two numbers", text);
  // With a single number front and back are the same, so "300" becomes 300 to 300.
  return {numbers.front(), numbers.back()};
}

REGISTER_CLASS(ParticleSystem);

void ParticleSystem::Reflect(Type<ParticleSystem>& type) {
  using P = ParticleSystem;
  type.Field("duration", &P::duration).Field("loop", &P::loop).Field("playOnEnable", &P::playOnEnable);
  type.Field("prewarm", &P::prewarm).Field("maxParticles", &P::maxParticles);
  type.Field("burst", &P::burst).Field("rate", &P::rate);
  type.Field("area", &P::area).Field("direction", &P::direction).Field("spread", &P::spread);
  type.Field("lifetime", &P::lifetime).Field("speed", &P::speed).Field("size", &P::size).Field("spin", &P::spin);
  type.Field("gravity", &P::gravity).Field("drag", &P::drag);
  type.Field("endScale", &P::endScale).Field("fadeIn", &P::fadeIn).Field("fadeOut", &P::fadeOut);
  type.Field("color", &P::color).Field("colors", &P::colors).Field("sprite", &P::sprite).Field("shape", &P::shape);
  type.Field("blend", &P::blend).Field("order", &P::order);
  type.Method("Play", &P::Play).Method("Stop", &P::Stop).Method("Clear", &P::Clear);
}

void ParticleSystem::Play() {
  ForEachSystem(GetNode(), [](ParticleSystem& system) { system.Begin(); });
}

void ParticleSystem::Stop() {
  ForEachSystem(GetNode(), [](ParticleSystem& system) { system.emitting = false; });
}

void ParticleSystem::Clear() {
  ForEachSystem(GetNode(), [](ParticleSystem& system) { system.particles.clear(); });
}

void ParticleSystem::OnEnabled() {
  particles.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  if (playOnEnable) Begin();
}

void ParticleSystem::OnDisabled() {
  emitting = false;
  particles.clear();
}

void ParticleSystem::OnLateFrame() { Advance(Time::Delta()); }

void ParticleSystem::Begin() {
  emitting = true;
  elapsed = owed = 0;
  if (prewarm) {
    // Runs through the longest lifetime at once, so that the first picture has particles of many
    // ages. Particles left from an earlier run age along with it.
    for (float warmed = 0; warmed < lifetime.high; warmed += kPrewarmStep) Advance(kPrewarmStep);
  }
}

void ParticleSystem::Advance(float delta) {
  // The exponential makes the loss of speed independent of the frame rate: two steps of 0.01 slow
  // as much as one of 0.02.
  const float slowing = std::exp(-drag * delta);
  for (Particle& particle : particles) {
    particle.age += delta;
    particle.velocity = (particle.velocity + gravity * delta) * slowing;
    particle.position += particle.velocity * delta;
    particle.angle += particle.spin * delta;
  }
  // The expired go before the emission, which frees their places under maxParticles.
  std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  // A step of no time must end here: `elapsed` would stay 0 and the burst would be repeated.
  if (!emitting || delta <= 0) return;

  if (elapsed == 0) Emit(burst);
  elapsed += delta;
  // At a rate of 50 and a step of 0.05, 2.5 are owed: 2 come out and 0.5 waits for the next step.
  // What Emit turns away at the maximum is not made up later.
  owed += rate * delta;
  Emit(FloorToInt(owed));
  owed -= std::floor(owed);
  if (elapsed < duration) return;
  // An `elapsed` of 0 marks the start of a run, so a looping system bursts again in the next step.
  elapsed = 0;
  emitting = loop;
}

void ParticleSystem::Emit(int count) {
  for (; count > 0 && ParticleCount() < maxParticles; --count) {
    const float heading = Radians(direction + spread * Pick(-0.5f, 0.5f));
    // Without colours the choice is 0, which is not below a size of 0, and the particle is white.
    // The same test catches a pick that rounds up to the size.
    const size_t choice = static_cast<size_t>(Pick(0, static_cast<float>(colors.size())));
    particles.push_back({.position = area * Vec2(Pick(-0.5f, 0.5f), Pick(-0.5f, 0.5f)),
                         .velocity = Vec2(std::cos(heading), std::sin(heading)) * Pick(speed),
                         .age = 0,
                         .lifetime = std::max(Pick(lifetime), 0.001f),
                         .size = Pick(size),
                         .angle = spin.low != 0 || spin.high != 0 ? Pick(0, 360) : 0,
                         .spin = Pick(spin),
                         .color = choice < colors.size() ? colors[choice] : Color::White()});
  }
}

float ParticleSystem::TextureScale(const Sprite& picture, const Affine& toPixels) const {
  // One texture, made for the largest particle, keeps them all in one batch.
  const Vec2 outline = picture.Size() / picture.Size().x;
  // The picture counts as one unit wide, as in Draw: 64 by 32 becomes 1 by 0.5. Shrinking
  // particles are largest at birth, hence the least factor of 1.
  return StretchedScale(picture, toPixels, outline * size.high * std::max(endScale, 1.0f));
}

void ParticleSystem::Prepare(const DrawState& state, float low, float high,
                             std::span<const std::shared_ptr<Sprite>>) const {
  const Sprite& picture = sprite ? *sprite : SpriteOf(shape);
  const float scale = TextureScale(picture, state.toPixels);
  picture.Prepare(scale * low, scale * high);
}

void ParticleSystem::Draw(DrawList& list, const DrawState& state) {
  if (particles.empty()) return;
  const Sprite& picture = sprite ? *sprite : SpriteOf(shape);
  const Vec2 outline = picture.Size() / picture.Size().x;
  Paint paint = picture.Textured({}, TextureScale(picture, state.toPixels));
  list.SetBlend(blend);
  for (const Particle& particle : particles) {
    const float life = particle.age / particle.lifetime;
    // A life of 0.8 with a fadeOut of 0.5 gives 0.2 / 0.5 = 0.4. A fade of 0 fails its comparison,
    // so nothing is divided by it.
    const float fade = std::min({life < fadeIn ? life / fadeIn : 1, 1 - life < fadeOut ? (1 - life) / fadeOut : 1});
    // The change is fastest at the start: at half the life 3/4 of the way to endScale is done.
    const float scale = particle.size * Lerp(1.0f, endScale, 1 - (1 - life) * (1 - life));
    paint.color = color * particle.color * Color::White().WithAlpha(fade * state.alpha);
    DrawQuad(list, state.toPixels * Affine::From(particle.position, particle.angle, Vec2(scale)),
             Rect::Around({0, 0}, outline), paint);
  }
}

}  // namespace tessaly
