// The popups of the main screen that do one small thing.
/// Opens the other sample scenes.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/records.h"
#include "content_sdk/sample/main/song_item.h"
#include "content_sdk/sample/popups/popup.h"
#include "platform/base/event.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

class Popup_OtherDemo : public ScenePopup {
 public:
  static void Reflect(Type<Popup_OtherDemo>& type);

  void OnClick_LoadScene(const std::string& sceneName);
};

/// Shows song ids, and searches for them as they were given: editing the text changes nothing.
class Popup_SearchListId : public ScenePopup {
 public:
  static void Reflect(Type<Popup_SearchListId>& type);

  void Show(std::vector<std::string> ids);
  void OnClick_Search();

  Event<const std::vector<std::string>&> OnSearchSongIds;

 private:
  // Set by the template.
  Ref<InputField> ipfSongIds;

  std::vector<std::string> songIds;
};

/// Shows song-parameter overrides as JSON.
class PopupConfigInfo : public ScenePopup {
 public:
  static void Reflect(Type<PopupConfigInfo>& type);

  void Show(const SongParamConfig* config);

 private:
  // Set by the template.
  Ref<Label> txtContent;
};

/// Lists the files that a song row has fetched, and deletes them.
class Popup_SongCache : public ScenePopup {
 public:
  static void Reflect(Type<Popup_SongCache>& type);

  void Show(std::shared_ptr<DownloadRecords> records);
  /// Empties the row's records too, unless a file could not be deleted.
  void OnClick_Clear();

 private:
  // Set by the template.
  Ref<Label> txtContent;
  Ref<Button> btnClearCache;

  std::shared_ptr<DownloadRecords> downloadInfos;
};

}  // namespace tessaly::content_sdk::sample
