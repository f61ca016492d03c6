// A song's row in the catalog and among the search results. Its template decides which of the actions are on offer.
#pragma once

#include "platform/canvas/image.h"
#include "progression/cards/song_actions.h"
#include "progression/cards/song_model.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::home {

class SongModule : public ui::UIHostModule<progression::SongModel> {
 public:
  static void Reflect(Type<SongModule>& type);

  /// These two fit the sleeping template to the configuration, and so every row that is copied from it.
  void Init();
  void Init6StarAbtest();

  void SetDataInstance(std::shared_ptr<progression::SongModel> model) override;

  void OnClickPlayButtonClick();
  void OnClickPlayButtonAtLevelUpPopup();
  /// Starts the row's song. The difficulty dialogs answer the callback with [song, difficulty].
  void ChooseSong(const progression::Song& song, state::SONG_DIFFICULTY difficulty) const;
  void ChooseLevelCallBack(const Values& chosen) const;
  /// The same after a watched video, for a trial song.
  void PlaySongTrialMode() const;
  void ChooseTrialSong(const progression::Song& song, state::SONG_DIFFICULTY difficulty) const;
  void ChooseLevelTrialCallBack(const Values& chosen) const;
  /// The price button: pays for the song, or shows the video for one try of a trial song.
  void BuyPremium();
  void OnClickWatchVideo();
  /// The button of a locked event or bonus song.
  void OnLockBtnClicked();
  void OnEnableFavoriteButtonClick() { SetFavourite(true); }
  void OnDisableFavoriteButtonClick() { SetFavourite(false); }
  /// Reads the favourite mark again from the record.
  void OnClickFavoriteButton();
  void OnMySongRankingButtonClicked();

  /// Reports the row as seen, if it is in sight and has not been reported on this visit.
  void TrackingSongSession();
  /// The same, for the bus.
  void RecheckTracking() { TrackingSongSession(); }
  /// Stores the catalog position to scroll back to.
  static void RegisterLastIndex(int row);
  /// For analytics: the name of the row's tab, or "songlist".
  std::string GetSongPlacement() const;

 private:
  /// A list hands its views to other songs at any time, so whatever answers later is told what it is about.
  struct Choice {
    int songId = 0;
    std::string songName;
    std::optional<int> row;
    const char* playSource = "";
  };

  void OnStarted() override;

  progression::SongModel& Model() const { return *DataInstance(); }
  Choice Choose(const char* playSource) const;
  static void PlaySongTrialMode(const Choice& choice);
  static void OfferDifficulties(const progression::Song& song, const Choice& choice);
  static void ChooseSong(const progression::Song& song, state::SONG_DIFFICULTY difficulty, const Choice& choice);
  static void ChooseLevelCallBack(const Values& chosen, const Choice& choice);
  void SetFavourite(bool isFavourite);
  void UpdateBgByIndex();

  Ref<Image> bgImage;
  Ref<Node> songNameRect, singerNameRect, playButtonRect;
  /// Stars or crowns; three of each; stars for each difficulty. One of them shows.
  Ref<Node> starCrownNormal, starCrownAbtest, difficultyStar;
  bool hasSixStarLayout = false;
};

}  // namespace tessaly::home
