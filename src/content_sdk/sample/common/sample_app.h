// What all scenes of the sample app agree on: its settings, its stored keys, and how one scene leads to the next.
/// The main scene. The names of the others begin with it too.
#pragma once

#include <string>

#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

constexpr char kMainScene[] = "Demo";

/// The server, key and playlist in force. The key is in the secure store, the others in the preferences.
constexpr char KEY_ENDPOINT[] = "key_endpoint";
constexpr char KEY_GAMEKEY[] = "key_gamekey";
constexpr char KEY_PLAYLIST[] = "key_playlist";

/// The section `sample` of the settings. A sheet is given by the address of its document.
struct SampleSettings {
  static SampleSettings Load();
  static void Reflect(Type<SampleSettings>& type);

  std::string accessKey;
  std::string paramDemoUrl;
  std::string paramDemoKey;
  std::string csvDemoKey;
  std::string csvDemoPlaylist;
  std::string keySheet;
  std::string playlistSheet;
  std::string notesSheet;
  std::string overrideSheet;
  std::string songSheet;
  std::string countriesUrl;
  std::string flagBaseUrl;
};

/// Destroys the SDK, so that the next scene starts with a fresh one, and loads that scene.
void LeaveForScene(const std::string& name);

}  // namespace tessaly::content_sdk::sample
