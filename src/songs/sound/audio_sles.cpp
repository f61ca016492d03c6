#include "songs/sound/audio_sles.h"

#include "core/base/singleton.h"
#include "platform/audio/sound_pool.h"

namespace tessaly::songs::AudioSLES {
namespace {

struct Player : core::Singleton<Player> {
  SoundPool pool{0};
};

SoundPool& Pool() { return Player::Instance()->pool; }

}  // namespace

void InitSdk(int streams) { Pool() = SoundPool(streams); }
void ClearSdk() { InitSdk(0); }
int LoadOgg(const std::string& fullPath) { return Pool().LoadFile(fullPath); }
void Unload(int id) { Pool().Unload(id); }
int Play(int id, float volume, float rate) { return Pool().Play(id, {.left = volume, .rate = rate}); }
void SetVolume(int index, float volume) { Pool().SetVolume(index, volume); }
void Stop(int index) { Pool().Stop(index); }
void StopAll() { Pool().StopAll(); }
void Pause() { Pool().PauseAll(); }
void Resume() { Pool().ResumeAll(); }
float GetMaxRate() { return SoundPool::kMaxRate; }
float GetCurrentRate() { return Pool().CurrentRate(); }

}  // namespace tessaly::songs::AudioSLES
