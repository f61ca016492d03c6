#include "platform/audio/voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/audio/spectrum.h"

namespace tessaly {
namespace {

constexpr int kChunkFrames = 8192;
/// Seconds queued ahead of the mixer: the longest stall of the main thread that leaves no gap. A start queues less, to
/// stay cheap on the frame of a tap, and stretched sound is costly enough to stay at that. Above the short lead the
/// queue grows by a chunk a call, so that the rest of a long sound is read over the frames after its start.
constexpr float kLead = 2;
constexpr float kFirstLead = 0.3f;

constinit std::vector<Voice*> voices;

/// Also turns NaN into `low`.
float Limit(float value, float low, float high) { return value > low ? std::min(value, high) : low; }

}  // namespace

Voice::Voice() { voices.push_back(this); }

Voice::~Voice() {
  Detach(0);
  std::erase(voices, this);
}

void Voice::SetClip(std::shared_ptr<AudioClip> value) {
  if (value == clip) return;
  if (clip) Stop();
  clip = std::move(value);
}

void Voice::SetGain(float value) {
  gain = Limit(value, 0, 1);
  if (channel) channel->SetGain(gain);
}

void Voice::SetPitch(float value) {
  pitch = Limit(value, 0.01f, 8);
  if (channel) channel->SetPitch(pitch);
}

void Voice::SetPlayback(const Playback& value) {
  if (std::exchange(playback, value) == value || !channel || HasEnded()) return;
  Detach(Time());
  Feed();
}

void Voice::Play() {
  if (!clip) return;
  Engine::Use<Audio>();
  if (state != State::Paused) Detach(cue);
  cue = 0;
  state = State::Playing;
  Feed();
}

void Voice::Pause() {
  if (!IsPlaying()) return;
  Detach(Time());
  state = State::Paused;
}

void Voice::UnPause() {
  if (state == State::Paused) Play();
}

void Voice::Stop() {
  Detach(0);
  cue = 0;
  state = State::Stopped;
}

double Voice::Time() const {
  if (!channel) return restingTime;
  return HasEnded() ? 0 : static_cast<double>(reader->FrameAfter(channel->Played())) / clip->Rate();
}

void Voice::SetTime(double seconds) {
  if (HasEnded()) state = State::Stopped;
  cue = seconds > 0 ? seconds : 0;
  if (clip && clip->IsReady()) cue = std::min(cue, clip->Seconds());
  Detach(cue);
  Feed();
}

void Voice::GetSpectrum(std::span<float> bins, int side) const {
  std::ranges::fill(bins, 0.0f);
  if (!channel || HasEnded()) return;
  const int rate = clip->Rate();
  MeasureSpectrum(*reader, side, Time() * rate, static_cast<double>(pitch) * rate / kMixRate, bins);
  for (float& bin : bins) bin *= gain;
}

void Voice::FeedAll() {
  for (Voice* voice : voices) voice->Feed();
}

bool Voice::HasEnded() const { return channel && readToEnd && channel->Played() >= channel->Queued(); }

void Voice::Feed() {
  if (state != State::Playing) return;
  if (clip->HasFailed() || HasEnded()) return Stop();
  if (!clip->IsReady()) return;

  const int rate = clip->Rate();
  const float lead = channel && playback.tempo == 1 ? kLead : kFirstLead;
  if (!channel) {
    clip->Read(reader, std::llround(std::min(restingTime, clip->Seconds()) * rate), playback);
    readToEnd = false;
    channel = Mixer::Get().NewChannel();
    channel->SetGain(gain);
    channel->SetPitch(pitch);
  }
  const auto ahead = [&](float seconds) { return channel->Played() + std::llround(seconds * pitch * float(rate)); };
  const std::int64_t wanted = ahead(lead), needed = ahead(kFirstLead);
  for (bool first = true; !readToEnd && channel->Queued() < wanted && (first || channel->Queued() < needed);
       first = false) {
    std::array<float, kChunkFrames * 2> chunk;
    const std::span<float> read = reader->Read(chunk);
    // A streamed clip's next frames may still be on their way.
    readToEnd = read.size() < chunk.size() && !reader->IsWaiting();
    if (!read.empty()) channel->Queue(read, rate);
    if (reader->IsWaiting()) break;
  }
  channel->Run();
}

void Voice::Detach(double seconds) {
  restingTime = seconds;
  if (channel) Mixer::Get().FadeOut(std::move(channel));
  reader.reset();
}

}  // namespace tessaly
