/*
 * Implements the C entry points on one sound pool shared by the whole process. Starting and
 * shutting down both replace that pool, so ids and stream indexes from before either call must not
 * be used after it.
 */
#include "songs/sound/nvel.h"

#include "core/base/singleton.h"
#include "platform/audio/sound_pool.h"

namespace tessaly::songs {
namespace {

// Begins with no streams, so a sound needs nvel_initAndroidAudio before it can play.
struct Player : core::Singleton<Player> {
  SoundPool pool{0};
};

SoundPool& Pool() { return Player::Instance()->pool; }

}  // namespace
}  // namespace tessaly::songs

using tessaly::SoundPool;
using tessaly::songs::Pool;

// The answers other than ids and indexes mean nothing yet: 0 for done.

void nvel_initAndroidAudio(int maxPlayers) { Pool() = SoundPool(maxPlayers); }
void nvel_shutdownAndroidAudio() { nvel_initAndroidAudio(0); }
// A null path is answered here and does not reach the pool.
int nvel_loadOggPath(const char* path) { return path ? Pool().LoadFile(path) : SoundPool::kNone; }
int nvel_unloadSound(int sound) {
  Pool().Unload(sound);
  return 0;
}
int nvel_playAudio(int sound, float volume, float rate) { return Pool().Play(sound, {.left = volume, .rate = rate}); }
int nvel_setVolume(int index, float volume) {
  Pool().SetVolume(index, volume);
  return 0;
}
int nvel_stopSound(int index) {
  Pool().Stop(index);
  return 0;
}
int nvel_stopAll() {
  Pool().StopAll();
  return 0;
}
int nvel_pause() {
  Pool().PauseAll();
  return 0;
}
int nvel_resume() {
  Pool().ResumeAll();
  return 0;
}
float nvel_getMaxRate() { return SoundPool::kMaxRate; }
float nvel_getCurrentRate() { return Pool().CurrentRate(); }
