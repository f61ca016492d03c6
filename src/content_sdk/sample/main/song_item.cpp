/*
 * Fills a list row from a song and fetches that song's files when the screen asks. OnPrepareMp3
 * starts DownloadContent, which gets the song's file list and then makes one request per file;
 * every answer, good or bad, goes through OnFileDownloaded, which lowers filesUnderWay. At zero
 * the row raises OnContentDownloaded and leaves the playing to its listener. SetSongData must come
 * before OnPrepareMp3, since the fetch reads the song without a check.
 */
#include "content_sdk/sample/main/song_item.h"

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "content_sdk/sample/common/sample_text.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr char kNoTime[] = "-- / --";

}  // namespace

REGISTER_CLASS_AS(SongItem, "SampleSongItem");

void SongItem::Reflect(Type<SongItem>& type) {
  type.Field("txtNumber", &SongItem::txtNumber)
      .Field("txtName", &SongItem::txtName)
      .Field("txtArtists", &SongItem::txtArtists)
      .Field("txtId", &SongItem::txtId)
      .Field("txtPlay", &SongItem::txtPlay)
      .Field("txtPlayTime", &SongItem::txtPlayTime)
      .Field("txtOnlineOnly", &SongItem::txtOnlineOnly)
      .Field("btnCache", &SongItem::btnCache)
      .Field("progressArea", &SongItem::progressArea)
      .Field("badgeArea", &SongItem::badgeArea)
      .Field("progressRef", &SongItem::progressRef)
      .Field("badgeRef", &SongItem::badgeRef)
      .Field("contentFileSuccess", &SongItem::contentFileSuccess)
      .Field("contentFileFail", &SongItem::contentFileFail)
      .Method("OnClick_Play", &SongItem::OnClick_Play)
      .Method("OnClick_Info", &SongItem::OnClick_Info)
      .Method("OnClick_Cache", &SongItem::OnClick_Cache)
      .Method("OnClick_SongId", &SongItem::OnClick_SongId);
}

void SongItem::OnCreated() {
  OnStopMp3();
  txtOnlineOnly->SetText("");
  // There is nothing to show yet; the first recorded file, even a failed one, switches the button
  // on.
  btnCache->interactable = false;
}

void SongItem::SetSongData(SongData song) {
  songData = std::make_shared<SongData>(std::move(song));
  txtName->SetText(songData->name);
  txtId->SetText(songData->id);
  txtOnlineOnly->SetText(songData->disable_offline_cache ? "Required" : "");
  std::vector<std::string> names;
  for (const Artist& artist : songData->artists) names.push_back(artist.name);
  if (!names.empty()) txtArtists->SetText(Join(names, ", "));
}

// Every change of state passes through here, so that the state, the button's caption and the time
// label agree.
void SongItem::SetState(PlayState next, std::string_view caption) {
  state = next;
  txtPlay->SetText(caption);
  txtPlayTime->GetNode().SetActive(state != PlayState::Stop);
}

void SongItem::OnPrepareMp3() {
  // The state is Playing from the start of the fetch, though nothing sounds yet; only the caption
  // "o" tells the two apart.
  SetState(PlayState::Playing, "o");
  txtPlayTime->SetText(kNoTime);
  // Kept against a plainly wrong result: chosen again before its files have come, a row would fetch them a second
  // time, show each file twice and start its preview twice, over two playback sessions of which one never ends.
  if (cDownloadContent.IsRunning()) return;
  // Comes after the guard, as the badges of a fetch still running have to stay.
  DestroyRows(typeObjs);
  cDownloadContent = StartRoutine(DownloadContent());
}

void SongItem::UpdatePlayTime(const AudioSource& source) {
  const auto& clip = source.Clip();
  txtPlayTime->SetText(clip ? FormatTime(source.Position()) + " / " + FormatTime(clip->Length()) : kNoTime);
}

void SongItem::OnClick_SongId() {
  Device::SetClipboard(songData->id);
  Log::Info("Copy: {}", songData->id);
}

Routine SongItem::DownloadContent() {
  // A song answer is kept for later plays, so only the files are asked for again. After a failure
  // it stays empty and the next play asks once more.
  if (!songResponse) {
    const auto song = RequestSong(songData->id);
    co_await song;
    if (song.Succeeded()) {
      Log::Info("Get song successfully, songName: {}", songData->name);
      songResponse = song.Data();
    } else {
      ConsoleLayer::Error(fmt::format("Get song, songName: {}, error: {}", songData->name, song.ErrorText()));
    }
  }
  if (songResponse) {
    // The bars have to exist before the first request, or early progress would find none and be
    // dropped.
    OnContentFetch(songResponse->ContentList());
    for (const Content& content : songResponse->ContentList()) DownloadFile(content);
  }
  // Three files raise the count to 3 and their answers bring it back to 0. If the song itself
  // could not be had, the count is 0 already and the row reports at once, with nothing fetched.
  co_await Until([&] { return filesUnderWay == 0; });
  OnDownloadFinished();
  Log::Info("Download song content finished, songName: {}", songData->name);
}

void SongItem::DownloadFile(const Content& content) {
  const std::string slot = content.slot_id, type = content.file_type;
  const bool isMp3 = EqualsIgnoreCase(type, "mp3");
  // A failed file of any type takes the MP3 with it: the row plays a song only when every file of it has come.
  const auto failed = [=, this](const std::string& error) {
    mp3Path = mp3Url = "";
    OnFileDownloaded({.slotId = slot, .fileType = type});
    ConsoleLayer::Error(fmt::format("Download {}, songName: {}, error: {}", type, songData->name, error));
  };
  const auto arrived = [=, this](const DownloadInfo& file) {
    Log::Info("Download {} successfully, songName: {}", type, songData->name);
    const std::string address = ToFileAddress(file.LocalPath);
    if (isMp3) {
      mp3Path = address;
      mp3Url = file.Url;
    }
    OnFileDownloaded({slot, true, type, int(file.Bytes.size()), file.DownloadedTime, address});
  };
  const auto advanced = [=, this](float progress) { OnFileDownloadProgress(slot, progress); };
  ++filesUnderWay;
  LumoSDK::Instance()->DownloadContent(slot, songData->id, {this, failed}, {this, arrived}, {this, advanced});
}

void SongItem::OnDownloadFinished() { OnContentDownloaded.Raise(*this); }

void SongItem::OnContentFetch(const std::vector<Content>& contents) {
  progressArea->SetActive(!contents.empty());
  // Bars and map are emptied together, so that no slot points to a destroyed bar.
  progressArea->DestroyChildren();
  progressImages.clear();
  for (const Content& content : contents) {
    const Ref<Node> bar = progressRef->GetNode().Clone(progressArea);
    // A bar grows from scale 0 to 1: progress 0.25 draws a quarter of its full width.
    bar->place.scale = {0, 1};
    bar->SetActive(true);
    progressImages[content.slot_id] = bar;
  }
}

// The lookup comes first because the index operator would add a null bar for an unknown slot.
void SongItem::OnFileDownloadProgress(const std::string& slotId, float progress) {
  if (GetNode().IsActive() && progressImages.contains(slotId)) progressImages[slotId]->place.scale = {progress, 1};
}

// Both the success and the failure callback of DownloadFile end here; one that did not would leave
// the count above 0 and DownloadContent waiting for ever.
void SongItem::OnFileDownloaded(const ContentDownloadInfo& info) {
  --filesUnderWay;
  const Ref<Image> badge = AddRow(badgeRef, badgeArea, typeObjs);
  badge->color = info.isSuccess ? contentFileSuccess : contentFileFail;
  badge->GetNode()
      .GetInChildren<Label>(Search::All)
      ->SetText(
          fmt::format("{} | {} | {}", info.fileType, FormatSize(info.fileSize), FormatMilliseconds(info.downloadTime)));
  (*downloadInfoById)[info.slotId] = info;
  btnCache->interactable = true;
}

}  // namespace tessaly::content_sdk::sample
