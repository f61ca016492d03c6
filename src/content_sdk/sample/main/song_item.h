// A row of the main screen's list. It fetches every file of its song and shows how that went; the screen plays it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content_sdk/records.h"
#include "platform/audio/audio_source.h"
#include "platform/base/event.h"
#include "platform/base/ordered_map.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

enum class PlayState { Playing, Pause, Stop };

/// How the fetch of one content file ended.
struct ContentDownloadInfo {
  std::string slotId;
  bool isSuccess = false;
  std::string fileType;
  int fileSize = 0;
  int downloadTime = 0;   ///< Milliseconds.
  std::string localPath;  ///< A "file://" address; empty after a failure.
};

using DownloadRecords = OrderedMap<std::string, ContentDownloadInfo>;

class SongItem : public Component {
 public:
  static void Reflect(Type<SongItem>& type);

  const std::shared_ptr<SongData>& GetSongData() const { return songData; }
  void SetSongData(SongData song);
  void SetNumber(int number) { txtNumber->SetText("#" + std::to_string(number)); }

  /// By slot. The cache popup empties this very map.
  const std::shared_ptr<DownloadRecords>& DownloadInfoById() const { return downloadInfoById; }
  const std::string& Mp3Path() const { return mp3Path; }
  const std::string& Mp3Url() const { return mp3Url; }
  PlayState State() const { return state; }

  /// Fetches the files, and raises `OnContentDownloaded` once all have answered, well or not.
  void OnPrepareMp3();
  void OnPlayMp3() { SetState(PlayState::Playing, "||"); }
  void OnPauseMp3() { SetState(PlayState::Pause, "|>"); }
  void OnStopMp3() { SetState(PlayState::Stop, ">"); }
  void UpdatePlayTime(const AudioSource& source);

  void OnClick_Play() { OnItemPlay.Raise(*this); }
  void OnClick_Info() { OnItemInfo.Raise(*this); }
  void OnClick_Cache() { OnItemShowCache.Raise(*this); }
  void OnClick_SongId();

  Event<SongItem&> OnContentDownloaded, OnItemPlay, OnItemInfo, OnItemShowCache;

 private:
  void OnCreated() override;
  void SetState(PlayState next, std::string_view caption);
  Routine DownloadContent();
  void DownloadFile(const Content& content);
  void OnContentFetch(const std::vector<Content>& contents);
  void OnFileDownloadProgress(const std::string& slotId, float progress);
  void OnFileDownloaded(const ContentDownloadInfo& info);
  /// Every file of the song has answered.
  void OnDownloadFinished();

  // Set by the template.
  Ref<Label> txtNumber, txtName, txtArtists, txtId, txtPlay, txtPlayTime, txtOnlineOnly;
  Ref<Button> btnCache;
  Ref<Node> progressArea, badgeArea;
  Ref<Image> progressRef, badgeRef;
  Color contentFileSuccess = Color::Rgb(0x00FF00);
  Color contentFileFail = Color::Rgb(0xFF0000);

  std::shared_ptr<SongData> songData;
  std::optional<SingleSongResponse> songResponse;
  std::string mp3Path, mp3Url;
  PlayState state = PlayState::Stop;
  RoutineHandle cDownloadContent;
  int filesUnderWay = 0;
  std::map<std::string, Ref<Node>> progressImages;
  std::shared_ptr<DownloadRecords> downloadInfoById = std::make_shared<DownloadRecords>();
  std::vector<Ref<Image>> typeObjs;
};

}  // namespace tessaly::content_sdk::sample
