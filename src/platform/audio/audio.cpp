#include "platform/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <array>

#include "platform/audio/mixer.h"
#include "platform/audio/voice.h"
#include "platform/base/log.h"
#include "platform/time/time.h"

namespace tessaly {
namespace {

void SDLCALL FillDevice(void* mixer, Uint8* stream, int bytes) {
  static_cast<Mixer*>(mixer)->Render({reinterpret_cast<float*>(stream), bytes / sizeof(float)});
}

}  // namespace

Audio::Audio() : wantsDevice(!Host::Current().IsHeadless()) {
  // The mixer outlives an engine, and it moves only when it is rendered: the fades that began as an earlier engine of
  // this process ended would sound on in this engine's first block.
  Mixer::Get().PlayOutFades();
  Engine::Current().Paused.Add(this, &Audio::OnPaused);
}

Audio::~Audio() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (muted) Mixer::Get().SetGain(1);
}

void Audio::SetMuted(bool muted) {
  Engine::Use<Audio>().muted = muted;
  Mixer::Get().SetGain(muted ? 0 : 1);
}

void Audio::Run(Phase phase) {
  if (phase == Phase::Input) {
    // Reaching a sound server can take a tenth of a second, which the first frame should not wait for.
    if (wantsDevice && Time::FrameCount() > 1) OpenDevice();
    if (device == 0 && !wantsDevice) MixToMemory(Time::UnscaledDelta());
  } else if (phase == Phase::Animate) {
    Voice::FeedAll();
    if (!wantsDevice) Mixer::Get().Sweep();
  }
}

void Audio::OpenDevice() {
  wantsDevice = false;
  SDL_AudioSpec format{};
  format.freq = kMixRate;
  format.format = AUDIO_F32SYS;
  format.channels = 2;
  format.samples = kMixBlockFrames;
  format.callback = FillDevice;
  format.userdata = &Mixer::Get();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  if (device == 0) return Log::Warning("No sound device, so the game runs silently: {}", SDL_GetError());
  SDL_PauseAudioDevice(device, 0);
}

void Audio::OnPaused(bool paused) {
  if (device != 0) SDL_PauseAudioDevice(device, paused);
}

void Audio::MixToMemory(float seconds) {
  std::array<float, kMixBlockFrames * 2 * 8> buffer;
  for (framesOwed += static_cast<double>(seconds) * kMixRate; framesOwed >= 1;) {
    const auto frames = static_cast<std::size_t>(std::min<double>(framesOwed, buffer.size() / 2));
    const std::span<float> stereo(buffer.data(), frames * 2);
    Voice::FeedAll();
    Mixer::Get().Render(stereo);
    Mixed.Raise(stereo);
    framesOwed -= static_cast<double>(frames);
  }
}

}  // namespace tessaly
