/*
 * Shows a suggested artist and song, and reports what the player does with them.
 * SongSuggestionController supplies the two ids when the dialog opens; the artist is then looked
 * up in the game manager's table and the song in the main menu. Trying the song announces
 * TrySongSuggestion on the message bus, and whoever listens there acts on it, while this dialog
 * only logs the click and hides.
 */
#include "home/dialogs/ui_suggestion_popup.h"

#include <algorithm>

#include "core/bus/message_bus.h"
#include "home/intro/song_suggestion_controller.h"
#include "home/tables/config_choose_artist.h"
#include "home/ui_main_menu.h"
#include "platform/storage/preferences.h"
#include "player/song_reports.h"
#include "progression/cards/song_model.h"
#include "state/constants/tracking.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "telemetry/user_properties_tracker.h"
#include "ui/host/ui_host.h"

namespace tessaly::home {
namespace {

using namespace state;
using telemetry::AnalyticService;

constexpr char kLocation[] = "suggestion_popup";

/// The cover "AlbumCover/<name>". A name that climbs out of the folder finds nothing, since the assets refuse such
/// paths.
std::shared_ptr<Sprite> FindCover(const std::string& name) {
  if (auto sprite = Sprite::Find("AlbumCover/" + name)) return sprite;
  Log::Error("There is no album cover \"{}\"", name);
  return nullptr;
}

void ReportImpression() {
  telemetry::IEventGateway* gateway = telemetry::Gateway();
  // Nothing is reported without a gateway or without a song in the session. The song described is
  // the session's, and the stored impression count is read here but not changed.
  if (!gateway || !Session().song) return;
  gateway->LogSongImpression(player::DescribeImpression(*Session().song),
                             {kLocation, Preferences::GetInt("song_impression")});
}

}  // namespace

REGISTER_CLASS(UISuggestionPopup);

void UISuggestionPopup::Reflect(Type<UISuggestionPopup>& type) {
  type.Base<UIHostDialog>()
      .Field("singerName", &UISuggestionPopup::singerName)
      .Field("songName", &UISuggestionPopup::songName)
      .Field("cover", &UISuggestionPopup::cover)
      .Field("particleObj", &UISuggestionPopup::particleObj)
      .Method("CloseClicked", &UISuggestionPopup::CloseClicked)
      .Method("TryClicked", &UISuggestionPopup::TryClicked);
}

void UISuggestionPopup::OnShow(const Values& args) {
  UIHostDialog::OnShow(args);
  const auto suggestions = SongSuggestionController::Instance();
  suggestions->SetIsShown(true);
  particleObj->SetActive(true);

  // -1 stands for an id that was not supplied. The two are checked separately, so a song can be
  // named without an artist; a label without an id keeps its text.
  int artistId = -1;
  int songId = -1;
  suggestions->GetShownData(artistId, songId);
  if (artistId != -1) ShowArtist(artistId);
  if (songId != -1) ShowSong(songId);

  AnalyticService::LogEvent(TrackingName::SuggestionOpen);
  ReportImpression();
}

void UISuggestionPopup::OnHide() {
  // Undoes the activation in OnShow, so the particles do not outlast the dialog.
  particleObj->SetActive(false);
  UIHostDialog::OnHide();
}

void UISuggestionPopup::CloseClicked() {
  AnalyticService::LogEvent(TrackingName::SuggestionClose);
  HideMe();
}

void UISuggestionPopup::TryClicked() {
  core::MessageBus::Annouce({core::MessageBusType::TrySongSuggestion});
  AnalyticService::LogEvent(TrackingName::SuggestionClick);
  // Called ahead of the gateway check, so AddSongClick runs even when there is nobody to send the
  // click to.
  const int clicks = telemetry::UserPropertiesTracker::AddSongClick();
  if (telemetry::IEventGateway* gateway = telemetry::Gateway(); gateway && Session().song) {
    gateway->LogSongClick(player::DescribeSong(*Session().song), {kLocation, clicks});
  }
  HideMe();
}

void UISuggestionPopup::ShowArtist(int artistId) {
  const auto& artists = GameManager::Instance()->chooseArtist;
  if (!artists) return;
  for (const auto& artist : *artists) {
    // The loop does not stop at a match, so if two entries share an id, the later one is what
    // shows.
    if (artist->artistId != artistId) continue;
    singerName->SetText(artist->name);
    cover->sprite = FindCover(artist->cover);
    // Set both ways: a missing cover disables the image, and a cover found at a later showing
    // enables it again.
    cover->SetEnabled(cover->sprite != nullptr);
  }
}

void UISuggestionPopup::ShowSong(int songId) {
  const Ref<UIMainMenu> menu = ui::UIHost::Instance()->GetHandler<UIMainMenu>();
  // The title comes from the menu's own song model. If the menu or the song is not found, the
  // label stays as it is.
  if (const auto row = menu ? menu->GetSongModelFromId(songId) : nullptr) songName->SetText(row->SongName);
}

}  // namespace tessaly::home
