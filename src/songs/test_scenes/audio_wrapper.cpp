/*
 * Plays piano samples by key number from its own sound pool. The samples are loaded at the start,
 * and a key still missing is tried again when pressed. Each key remembers its latest stream, which
 * releasing the key fades out.
 */
#include "songs/test_scenes/audio_wrapper.h"

#include "songs/midi/midi_notes_name.h"

namespace tessaly::songs {

using MidiNotesName::kHighestKey;
using MidiNotesName::kLowestKey;

REGISTER_CLASS(AudioWrapper);

void AudioWrapper::Reflect(Type<AudioWrapper>& type) {
  type.Method("OnPointerDownDelegate", &AudioWrapper::PlaySound)
      .Method("OnPointerUpDelegate", &AudioWrapper::PauseSound);
}

void AudioWrapper::OnStarted() {
  InitPool(16);
  LoadSoundBuffer(kLowestKey, kHighestKey);
}

void AudioWrapper::InitPool(int maxStreams) {
  // A running fade holds a stream index of the old pool and would otherwise change a stream of the
  // new one.
  StopAllRoutines();
  pool = SoundPool(maxStreams);
  soundBank.clear();
  soundStream.clear();
}

void AudioWrapper::LoadSoundBuffer(int from, int to) {
  // A range that is partly outside the keyboard is refused whole.
  if (from < kLowestKey || to > kHighestKey) return Log::Info("Sound file is not exist");
  for (int key = from; key <= to; ++key) LoadSoundAndroid(key);
}

int AudioWrapper::LoadSoundAndroid(int key) {
  const int sound = pool.LoadResource(fmt::format("PianoMidiKeys/{}.ogg", key));
  if (sound == SoundPool::kNone) {
    Log::Info("Sound file is not exist");
  } else {
    soundBank[key] = sound;
  }
  return sound;
}

void AudioWrapper::PlaySound(int key) {
  const int sound = soundBank.contains(key) ? soundBank[key] : LoadSoundAndroid(key);
  if (sound == SoundPool::kNone) return Log::Info("Cannot load sound file, stop play this sound");
  if (const int stream = pool.Play(sound, {}); stream != SoundPool::kNone) soundStream[key] = stream;
}

void AudioWrapper::PauseSound(int key) {
  if (soundStream.contains(key)) StartRoutine(decreaseVolume(soundStream[key]));
}

Routine AudioWrapper::decreaseVolume(int stream) {
  for (float elapsed = 0; elapsed < 0.25f;) {
    co_await NextFrame();
    elapsed += Time::Delta();
    // Falls from 0.9 to 0.5 after 0.1 s and reaches 0 at 0.225 s, just before the loop ends.
    pool.SetVolume(stream, std::max(0.9f - 4 * elapsed, 0.0f));
  }
}

}  // namespace tessaly::songs
