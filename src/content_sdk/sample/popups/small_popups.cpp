/*
 * Holds four small popups that share little beyond their base: one leaves for another scene, one
 * lists song ids and raises them as a search, one prints a configuration as JSON, and one lists
 * downloaded files and deletes them. Their Show methods take the data to display, and the buttons
 * act on what was last shown.
 */
#include "content_sdk/sample/popups/small_popups.h"

#include "content_sdk/base/utils.h"
#include "content_sdk/sample/common/sample_app.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/reflect/reflect.h"
#include "platform/storage/files.h"

namespace tessaly::content_sdk::sample {

namespace {

namespace fs = std::filesystem;

/// Throws when the file stays, its folder is missing, or the address is too short to hold the scheme (a failed file's
/// record has none). Kept against unsafe input: what lies outside the SDK's folder is no cache, whatever a download
/// record names, and is kept.
void DeleteCachedFile(const std::string& address) {
  if (address.size() < kFileScheme.size() && !FileExists(address)) throw FileError("No file address");
  // An address that names an existing file is taken as it stands; otherwise the scheme in front is
  // cut off. Links and ".." are resolved before the comparison, even for a file that is already
  // gone. With a data folder /data/sdk, /data/sdk/songs/a gives "songs/a", while /data/other/a
  // gives "../other/a".
  const fs::path path = fs::weakly_canonical(FileExists(address) ? address : address.substr(kFileScheme.size()));
  if (!IsSafeRelativePath(path.lexically_relative(fs::canonical(Utils::GetDataPath())).string())) {
    return Log::Warning("{} is not in the data folder, and is kept", address);
  }
  // Removing returns false when there was nothing to remove. That counts as done while the folder
  // exists, so a repeated clearing does not fail on files deleted the first time.
  if (!fs::remove(path) && !fs::is_directory(path.parent_path())) throw FileError("Its folder is missing");
}

}  // namespace

REGISTER_CLASS(Popup_OtherDemo);

void Popup_OtherDemo::Reflect(Type<Popup_OtherDemo>& type) {
  type.Base<ScenePopup>().Method("OnClick_LoadScene", &Popup_OtherDemo::OnClick_LoadScene);
}

void Popup_OtherDemo::OnClick_LoadScene(const std::string& sceneName) {
  Log::Info("Load scene name: {}", sceneName);
  LeaveForScene(sceneName);
}

REGISTER_CLASS(Popup_SearchListId);

void Popup_SearchListId::Reflect(Type<Popup_SearchListId>& type) {
  type.Base<ScenePopup>()
      .Field("ipfSongIds", &Popup_SearchListId::ipfSongIds)
      .Method("OnClick_Search", &Popup_SearchListId::OnClick_Search);
}

void Popup_SearchListId::Show(std::vector<std::string> ids) {
  ScenePopup::Show();
  songIds = std::move(ids);
  ipfSongIds->SetText(songIds.empty() ? "---Have no songId----" : "\n" + Join(songIds, "\n"));
}

void Popup_SearchListId::OnClick_Search() {
  OnSearchSongIds.Raise(songIds);
  Hide();
}

REGISTER_CLASS(PopupConfigInfo);

void PopupConfigInfo::Reflect(Type<PopupConfigInfo>& type) {
  type.Base<ScenePopup>().Field("txtContent", &PopupConfigInfo::txtContent);
}

void PopupConfigInfo::Show(const SongParamConfig* config) {
  // Without a configuration the popup is not opened and its text stays unchanged.
  if (!config) return;
  txtContent->SetText(ToJson(*config, {.indent = 2}));
  ScenePopup::Show();
}

REGISTER_CLASS(Popup_SongCache);

void Popup_SongCache::Reflect(Type<Popup_SongCache>& type) {
  type.Base<ScenePopup>()
      .Field("txtContent", &Popup_SongCache::txtContent)
      .Field("btnClearCache", &Popup_SongCache::btnClearCache)
      .Method("OnClick_Clear", &Popup_SongCache::OnClick_Clear);
}

void Popup_SongCache::Show(std::shared_ptr<DownloadRecords> records) {
  ScenePopup::Show();
  // The records are shared with the caller, not copied, so clearing them in OnClick_Clear empties
  // the caller's records too.
  downloadInfos = std::move(records);
  std::string text;
  if (downloadInfos && !downloadInfos->empty()) {
    btnClearCache->interactable = true;
    for (const auto& [slot, file] : *downloadInfos) {
      text += fmt::format("{}:   {} bytes\n{}\n\n", file.fileType, file.fileSize, file.localPath);
    }
  }
  txtContent->SetText(text);
}

void Popup_SongCache::OnClick_Clear() {
  if (!downloadInfos) return;
  bool complete = true;
  for (const auto& [slot, file] : *downloadInfos) {
    // A failure is caught per file, so the remaining files are still tried. A file kept for lying
    // outside the data folder raises nothing and does not count as a failure.
    try {
      DeleteCachedFile(file.localPath);
    } catch (const std::exception& failure) {
      Log::Error("Cannot delete {}: {}", file.localPath, failure.what());
      complete = false;
    }
  }
  // After a failure the records stay and the button remains usable, so the user can try again.
  if (!complete) return;
  btnClearCache->interactable = false;
  downloadInfos->clear();
}

}  // namespace tessaly::content_sdk::sample
