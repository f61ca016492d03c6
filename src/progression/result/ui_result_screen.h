// The screen that closes a song. The run's rewards are already paid when it opens; it reads the session, counts them
// up, reports the run to the quests, and offers a video that multiplies them, a replay and the next songs.
#pragma once

#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/controls/toggle.h"
#include "platform/canvas/scroll/scroll_view.h"
#include "progression/cards/song_cards.h"
#include "ui/binders/text_effect_binders.h"
#include "ui/host/ui_host_base.h"

namespace tessaly::progression {

class UIResultScreen : public ui::UIHostScreen {
 public:
  static void Reflect(Type<UIResultScreen>& type);

  // The show: ui_result_screen.cpp.
  void OnShow(const Values& args) override;
  void OnShowComplete() override;
  void OnHideComplete() override;

  // What the player can do: result_actions.cpp.
  bool CanBackFunction() override;
  void OnClickMainMenu();
  void OnClickReplayButton();
  void OnClickDoubleCoin();
  void OnFavouriteToggleChanged(bool value);
  void OnShareFb();
  void OnReportButtonClicked();
  /// Multiplies the gains shown, and with `isUpdate` pays the difference.
  void AddBonusScore(float coinPct, float expPct, bool isUpdate);

 private:
  void OnCreated() override;
  void OnWatched();

  void ResetEffects();
  void ShowSongData();
  void ShowStarKind();
  void ReportQuests() const;
  void ShowRecommendations();
  void Offer(const SongCard& card);
  void StartSequence();
  void ShowCoins();
  void ShowExperience();
  void FillExpBar();
  void StartPulse();
  void EndSequence();
  void PlayCounting(float from);

  std::string SongNameValue;
  std::string SubtitleValue;  ///< The author and the difficulty.
  int ScoreValue = 0;
  int BestScoreValue = 0;
  int StarValue = 0;  ///< Stars and crowns together, 0 to 6.
  bool IsShowCrown = false;
  int CoinPlusValue = 0;
  int ExpPlusValue = 0;
  int LevelValue = 0;
  int CoinNormalRate = 2;
  bool IsFavouriteValue = false;
  bool CanReport = false;  ///< An address for reports is configured.
  Color ColorChange;

  // Seconds.
  float timeScore = 1;
  float timeCoin = 1;
  float timeRecommend = 0.5f;

  Ref<AudioSource> countingSound;
  Ref<Node> ParticleContinuing, firework, inputBlocker;
  Ref<Animator> starAnimator;
  /// The three empty places, and then the three stars that the animator's clips bring in.
  std::vector<Ref<Image>> starImages;
  std::vector<Ref<Image>> starLights;
  std::shared_ptr<Sprite> starSprite, crownSprite, starLight, crownLight;
  Ref<Node> coinRow, expRow, doubleCoinButton;
  Ref<Image> doubleCoinPulse, expBar;
  Ref<ScrollView> scrollView;
  Ref<ui::NumberAnimationBinder> scoreCounter, coinCounter, expCounter;
  Ref<Toggle> favouriteToggle;
  Ref<Node> recommendPanel, tryNewSongCaption, nextLevelCaption;
  Ref<SongModuleNextLevel> nextLevelCard;
  std::vector<Ref<SongModuleInLevelPopup>> recommendCards;
  Color normalColor;

  /// The cards that slide in.
  std::vector<Ref<Node>> recommendSongModules;
  /// It runs on when the Back key hides the screen, so that the levels reached are still celebrated.
  Tween screenAnim;
  Tween pulseScale, pulseFade;
  bool firstReplay = false;
};

}  // namespace tessaly::progression
