/*
 * Shows one song record as raw JSON and as a tree, with a row for the song's id and one per
 * artist. When the record has no contents, a button offers to fetch the full song; the answer is
 * written into the same record and Show runs again to redraw everything from it.
 */
#include "content_sdk/sample/popups/popup_song_info.h"

#include <string>

#include "content_sdk/lumo_sdk.h"
#include "content_sdk/sample/common/console_layer.h"
#include "content_sdk/sample/common/sample_steps.h"
#include "platform/data/json.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

REGISTER_CLASS(Popup_SongInfo);

void Popup_SongInfo::Reflect(Type<Popup_SongInfo>& type) {
  type.Base<ScenePopup>()
      .Field("txtContent", &Popup_SongInfo::txtContent)
      .Field("itemIdContent", &Popup_SongInfo::itemIdContent)
      .Field("songContentRaw", &Popup_SongInfo::songContentRaw)
      .Field("btnGetFullContent", &Popup_SongInfo::btnGetFullContent)
      .Field("itemIdRef", &Popup_SongInfo::itemIdRef)
      .Field("songContentUI", &Popup_SongInfo::songContentUI)
      .Method("OnToggle_JsonUI", &Popup_SongInfo::OnToggle_JsonUI)
      .Method("OnClick_GetFullContent", &Popup_SongInfo::OnClick_GetFullContent);
}

// The song must not be null, as it is dereferenced at once.
void Popup_SongInfo::Show(std::shared_ptr<SongData> song) {
  ScenePopup::Show();
  songData = std::move(song);
  const std::string json = ToJson(*songData, {.indent = 2});
  txtContent->SetText(json);
  btnGetFullContent->SetActive(songData->contents.empty());
  songContentUI->SetJsonData(json);

  // Show runs again after a fetch, so the earlier rows have to go or the ids would be listed
  // twice.
  DestroyRows(itemIds);
  AddRow(itemIdRef, itemIdContent, itemIds)->SetData(songData->id, songData->name);
  for (const Artist& artist : songData->artists)
    AddRow(itemIdRef, itemIdContent, itemIds)->SetData(artist.id, artist.name);
}

void Popup_SongInfo::OnToggle_JsonUI(bool isOn) {
  songContentUI->GetNode().SetActive(isOn);
  songContentRaw->SetActive(!isOn);
}

void Popup_SongInfo::OnClick_GetFullContent() {
  CanvasLoading::Show();
  // Both outcomes must hide the loading screen: the error callback does so here, and OnFullSong
  // does so after redrawing.
  LumoSDK::Instance()->GetSong(songData->id, [](const std::string&) { CanvasLoading::Hide(); },
                               {this, &Popup_SongInfo::OnFullSong});
}

void Popup_SongInfo::OnFullSong(const SingleSongResponse& response) {
  songData->contents = response.ContentList();
  // Passing the member is fine, because the parameter is a separate shared pointer that Show moves
  // back into it.
  Show(songData);
  CanvasLoading::Hide();
}

}  // namespace tessaly::content_sdk::sample
