// The two scenes that download: one song's MP3 on a tap, and every file of a list of songs.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/records.h"
#include "platform/base/event.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class SimpleSongItem_DownloadMp3 : public Component {
 public:
  static void Reflect(Type<SimpleSongItem_DownloadMp3>& type);

  /// Shown with the name, so it is set before the song.
  void Number(int value) { number = value; }
  const content_sdk::SongData& SongData() const { return songData; }
  void SongData(content_sdk::SongData song);
  /// From 0 to 1.
  void Progress(float progress);
  void FinishStatus(std::string_view text) { txtStatus->SetText(text); }
  void OnDownloadClick() { OnItemClick.Raise(*this); }

  Event<SimpleSongItem_DownloadMp3&> OnItemClick;

 private:
  // Set by the template.
  Ref<Label> txtName, txtId, txtStatus;

  content_sdk::SongData songData;
  int number = 0;
};

/// The shortest way to an MP3, with the server and key that the SDK has by default.
class DownloadMp3Demo : public Component {
 public:
  static void Reflect(Type<DownloadMp3Demo>& type);

  void OnClick_LoadMore();
  void OnClick_Back();

 private:
  using Row = SimpleSongItem_DownloadMp3;

  void OnStarted() override;
  Routine ListWhenInitialized();
  Routine GetSongList();
  void OnItemClick(Row& row) { StartRoutine(cDownloadMp3(&row)); }
  Routine cDownloadMp3(Ref<Row> row);

  // Set by the template.
  Ref<Node> content;
  Ref<Row> itemRef;
  Ref<Label> txtTotalSong, txtServer, txtGameKey;

  std::vector<Ref<Row>> items;
  RoutineHandle pageRequest;
  std::string pageToken;
  bool listedAll = false;
};

class SongItem_Status : public Component {
 public:
  enum class Result { Error = -1, Downloading, Success, Normal };

  static void Reflect(Type<SongItem_Status>& type);

  const SongData& GetSongData() const { return songData; }
  void SetSongData(SongData song, int index);
  void SetProgress(const std::string& text);
  void AddStatus(const std::string& text) { txtStatus->SetText(txtStatus->Text() + text + "\n"); }
  void SetResult(Result result);

 private:
  static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

  // Set by the template.
  Ref<Label> txtName, txtStatus, txtProgress;
  Ref<Image> imgBackground;
  Color colorNormal = kGrey;
  Color colorDownloading = kGrey;
  Color colorError = kGrey;
  Color colorSuccess = kGrey;

  SongData songData;
};

/// Downloads the songs whose ids are typed in, one file at a time, from the server that the main screen last used.
class DownloadSongsDemo : public Component {
 public:
  static void Reflect(Type<DownloadSongsDemo>& type);

  /// Ignored during a run.
  void OnClick_Download();
  void OnClick_Back(const std::string& sceneName);

 private:
  void OnStarted() override;
  Routine DownloadServerConfig();
  Routine DownloadAll(std::vector<std::string> songIds);
  /// True when every file arrived.
  Task<bool> DownLoad(Ref<SongItem_Status> row);

  // Set by the template.
  Ref<InputField> ipfSongIds;
  Ref<Node> content;
  Ref<SongItem_Status> itemRef;
  Ref<Label> txtServer, txtGameKey;

  std::vector<Ref<SongItem_Status>> songItems;
  RoutineHandle run;
};

}  // namespace tessaly::content_sdk::sample
