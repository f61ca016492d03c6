// The sample player's plain C entry points, as a native build of the game would export them. `AudioSLES` is their one
// caller. Main thread only.
#pragma once

extern "C" {

void nvel_initAndroidAudio(int maxPlayers);
void nvel_shutdownAndroidAudio();
/// A sound id, or -1.
int nvel_loadOggPath(const char* path);
int nvel_unloadSound(int sound);
/// A stream index, or -1.
int nvel_playAudio(int sound, float volume, float rate);
int nvel_setVolume(int index, float volume);
int nvel_stopSound(int index);
int nvel_stopAll();
int nvel_pause();
int nvel_resume();
float nvel_getMaxRate();
float nvel_getCurrentRate();
}
