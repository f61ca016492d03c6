// The picker of server, access key and playlist. Two shared sheets list the games; they give only the first part of a
// key, and the user types the rest.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content_sdk/sample/popups/popup.h"
#include "platform/canvas/controls/dropdown.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/reflect/reflect.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class Popup_Server : public Popup {
 public:
  /// The server's base address, the whole access key and the playlist's id.
  using Choice = Callback<const std::string&, const std::string&, const std::string&>;

  static void Reflect(Type<Popup_Server>& type);

  static void ShowPopup(Choice onChosen);

  void OnChange_Server(int index);
  void OnChange_GameKey(int index);
  void OnChange_Playlist(int index);
  /// Does nothing until four characters of the key have been typed.
  void OnClick_Ok();
  void OnClick_Cancel() { Close(); }
  void OnClick_Copy();
  void OnClick_Expand() { targetRation = EXPAND_RATIO; }
  void OnClick_Collapse() { targetRation = COLLAPSE_RATIO; }

 private:
  static constexpr float EXPAND_RATIO = 0.63f, COLLAPSE_RATIO = 0.3f;

  struct Playlist {
    std::string name, id;
  };
  struct ServerData {
    std::string id, gameName, accessKey;
    std::vector<Playlist> playlists;
  };

  void OnCreated() override;
  void OnShow() override;
  void OnStarted() override;
  void OnFrame() override;
  Routine GetGameConfig(std::function<void()> onDone);
  /// Each calls back once, with the sheet's text or "" when it could not be had.
  static Routine DownloadAccessKey(std::function<void(std::string)> onText);
  static Routine DownloadPlaylistConfig(std::function<void(std::string)> onText);
  void ParseServer(std::string_view keySheet, std::string_view serverSheet);
  void ReadGames(std::string_view keySheet);
  void ReadPlaylists(std::string_view serverSheet);
  ServerData* FindGame(const std::string& id);
  int FindLastAccessKey() const;
  int FindLastPlaylist() const;
  void OnValueChange(const std::string& text);
  void ExpandCollapse(float ratio);

  // Set by the template.
  Ref<Dropdown> droServer, droGameKey, droPlaylist;
  Ref<InputField> ipfEndpoint, ipfGameKey, ipfGameKey2, ipfPlaylist;
  std::vector<Ref<Node>> leftColumn, rightColumn;

  Choice callback;
  std::vector<ServerData> serverDatas;
  std::vector<Playlist> playlists;
  /// Where the columns meet, as a fraction of the width. It starts off target so that the first frames lay them out.
  float expandRatio = COLLAPSE_RATIO - 0.01f;
  float targetRation = COLLAPSE_RATIO;
};

}  // namespace tessaly::content_sdk::sample
