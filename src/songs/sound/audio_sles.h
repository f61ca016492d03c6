// The native sample player, an alternative to audio sources for short samples.
#pragma once

#include <string>

/// Failed loads and plays give -1. Nothing plays before InitSdk or after ClearSdk.
namespace tessaly::songs::AudioSLES {

/// The library that holds the entry points. It is linked into the game, so nothing is looked up by name at run time.
inline constexpr const char* IMPORT = "nvel";

void InitSdk(int streams);
/// Also unloads every sound.
void ClearSdk();

/// A sound's id.
int LoadOgg(const std::string& fullPath);
void Unload(int id);

/// A stream's index.
int Play(int id, float volume, float rate);
void SetVolume(int index, float volume);
void Stop(int index);
void StopAll();
void Pause();
void Resume();

float GetMaxRate();
float GetCurrentRate();

}  // namespace tessaly::songs::AudioSLES
