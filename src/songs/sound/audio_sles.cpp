#include "songs/sound/audio_sles.h"

#include "songs/sound/nvel.h"

namespace tessaly::songs::AudioSLES {

// The library's own answers of the calls below that give nothing are not passed on.

void InitSdk(int streams) { nvel_initAndroidAudio(streams); }
void ClearSdk() { nvel_shutdownAndroidAudio(); }
int LoadOgg(const std::string& fullPath) { return nvel_loadOggPath(fullPath.c_str()); }
void Unload(int id) { nvel_unloadSound(id); }
int Play(int id, float volume, float rate) { return nvel_playAudio(id, volume, rate); }
void SetVolume(int index, float volume) { nvel_setVolume(index, volume); }
void Stop(int index) { nvel_stopSound(index); }
void StopAll() { nvel_stopAll(); }
void Pause() { nvel_pause(); }
void Resume() { nvel_resume(); }
float GetMaxRate() { return nvel_getMaxRate(); }
float GetCurrentRate() { return nvel_getCurrentRate(); }

}  // namespace tessaly::songs::AudioSLES
