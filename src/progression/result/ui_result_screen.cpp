/*
 * Presents a finished run as a timed show. OnShow clears what the last result left, copies the
 * session into the bound properties, reports to the quests, lays out the offered songs and then
 * builds one timeline that reveals it all step by step. ShowSongData must come before ReportQuests
 * and StartSequence, which read the values it sets, and ShowRecommendations before StartSequence,
 * which animates the cards it collects. Input stays blocked until the last step. Hiding the screen
 * does not kill the timeline; the next show or the start of a session does.
 */
#include "progression/result/ui_result_screen.h"

#include "player/config_user_level.h"
#include "player/player_data_service.h"
#include "progression/quests/daily_quest_service.h"
#include "progression/rewards/ui_level_up_popup.h"
#include "songs/catalog/song_config_data.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/game_manager.h"
#include "ui/host/ui_host.h"

namespace tessaly::progression {

using player::PlayerDataService;
using state::GameManager;
using state::Session;

REGISTER_CLASS(UIResultScreen);

namespace {

constexpr int kStars = 3;
/// Scores above this take longer to count.
constexpr int kLongCount = 350;
constexpr float kCoinRowY = 295;
constexpr float kExpRowY = 180;
// Cards wait at this x and slide to 0.
constexpr float kCardEntryX = 1400;
// Seconds between the starts of two cards, and also the length of the panel's fade.
constexpr float kCardStagger = 0.25f;

}  // namespace

void UIResultScreen::Reflect(Type<UIResultScreen>& type) {
  using Self = UIResultScreen;
  type.Base<UIHostScreen>()
      .Property("SongNameValue", &Self::SongNameValue)
      .Property("SubtitleValue", &Self::SubtitleValue)
      .Property("ScoreValue", &Self::ScoreValue)
      .Property("BestScoreValue", &Self::BestScoreValue)
      .Property("StarValue", &Self::StarValue)
      .Property("IsShowCrown", &Self::IsShowCrown)
      .Property("CoinPlusValue", &Self::CoinPlusValue)
      .Property("ExpPlusValue", &Self::ExpPlusValue)
      .Property("LevelValue", &Self::LevelValue)
      .Property("CoinNormalRate", &Self::CoinNormalRate)
      .Property("IsFavouriteValue", &Self::IsFavouriteValue)
      .Property("CanReport", &Self::CanReport)
      .Property("ColorChange", &Self::ColorChange)
      .Field("timeRecommend", &Self::timeRecommend)
      .Field("countingSound", &Self::countingSound)
      .Field("ParticleContinuing", &Self::ParticleContinuing)
      .Field("firework", &Self::firework)
      .Field("inputBlocker", &Self::inputBlocker)
      .Field("starAnimator", &Self::starAnimator)
      .Field("starImages", &Self::starImages)
      .Field("starLights", &Self::starLights)
      .Field("starSprite", &Self::starSprite)
      .Field("crownSprite", &Self::crownSprite)
      .Field("starLight", &Self::starLight)
      .Field("crownLight", &Self::crownLight)
      .Field("coinRow", &Self::coinRow)
      .Field("expRow", &Self::expRow)
      .Field("doubleCoinButton", &Self::doubleCoinButton)
      .Field("doubleCoinPulse", &Self::doubleCoinPulse)
      .Field("expBar", &Self::expBar)
      .Field("scrollView", &Self::scrollView)
      .Field("scoreCounter", &Self::scoreCounter)
      .Field("coinCounter", &Self::coinCounter)
      .Field("expCounter", &Self::expCounter)
      .Field("favouriteToggle", &Self::favouriteToggle)
      .Field("recommendPanel", &Self::recommendPanel)
      .Field("tryNewSongCaption", &Self::tryNewSongCaption)
      .Field("nextLevelCaption", &Self::nextLevelCaption)
      .Field("nextLevelCard", &Self::nextLevelCard)
      .Field("recommendCards", &Self::recommendCards)
      .Field("normalColor", &Self::normalColor)
      .Method("OnClickMainMenu", &Self::OnClickMainMenu)
      .Method("OnClickReplayButton", &Self::OnClickReplayButton)
      .Method("OnClickDoubleCoin", &Self::OnClickDoubleCoin)
      .Method("OnFavouriteToggleChanged", &Self::OnFavouriteToggleChanged)
      .Method("OnShareFb", &Self::OnShareFb)
      .Method("OnReportButtonClicked", &Self::OnReportButtonClicked);
}

void UIResultScreen::OnCreated() {
  // Kept so that the level-up dialog never opens over the next song and hides its tiles (a plainly wrong result: a run
  // lost under a dialog). Levels that go unshown stay in `cacheLvlRes` for the next result.
  GameManager::SessionStarted().Add({this, [this] { screenAnim.Kill(); }});
}

void UIResultScreen::OnShow(const Values& args) {
  UIHostScreen::OnShow(args);
  // The timeline of the previous result may still be running, and its remaining steps would act on
  // the views being filled for this one.
  screenAnim.Kill();
  ResetEffects();
  inputBlocker->SetActive(true);
  // ResetEffects has just switched this node off, so it has to be switched on after it.
  starAnimator->GetNode().SetActive(true);
  ShowSongData();
  ReportQuests();

  Set(CoinNormalRate, TruncateToInt(state::Configs().coinNormalRate));
  Set(ColorChange, normalColor);
  Set(CanReport, !state::Configs().reportURL.empty());
  scrollView->content->place.position = {0, 0};
  coinRow->place.position.y = kCoinRowY;
  expRow->place.position.y = kExpRowY;
  ShowRecommendations();
  StartSequence();
  ParticleContinuing->SetActive(true);
}

void UIResultScreen::OnShowComplete() {
  UIHostScreen::OnShowComplete();
  songs::AudioEffectManager::Instance()->PlayBG(0);
}

void UIResultScreen::OnHideComplete() {
  UIHostScreen::OnHideComplete();
  ResetEffects();
}

void UIResultScreen::ResetEffects() {
  for (const auto& counter : {scoreCounter, coinCounter, expCounter}) {
    // A count still in progress is killed first, or it could write over the zero set next.
    Tween::KillAll(&*counter);
    counter->ResetText(0);
    if (counter->textCompareDifference) counter->textCompareDifference->GetNode().SetActive(false);
  }
  starAnimator->Stop();
  for (const Ref<Node>& node : {Ref(&starAnimator->GetNode()), ParticleContinuing, firework}) node->SetActive(false);
  // Starts at 3 so that the empty places stay visible and only the stars brought in by the
  // animator are hidden.
  for (size_t i = kStars; i < starImages.size(); ++i) starImages[i]->GetNode().SetActive(false);
  pulseScale.Kill();
  pulseFade.Kill();
}

void UIResultScreen::ShowSongData() {
  const state::ResultDataModel& result = Session().result;
  const songs::SongDataModel& song = *Session().song;
  const bool isLong = result.CurrentScore > kLongCount;
  // A score of 350 still counts for 0.5 seconds, and 351 takes 1. The value is kept in timeScore
  // too, because StartSequence holds its first step back until the score has been counted.
  timeScore = scoreCounter->Duration = isLong ? 1 : 0.5f;
  timeCoin = coinCounter->Duration = expCounter->Duration = isLong ? 0.5f : 0.2f;
  // A score of 0 makes no sound. A short count enters the clip further in, which leaves less of it
  // to play.
  if (result.CurrentScore > 0) PlayCounting(isLong ? 0.6f : 1.2f);

  const auto record = PlayerDataService::Instance()->GetPlayerSongData(song.ID);
  const bool isEndless = GameManager::Instance()->IsEndlessMode();
  const std::string mode = DifficultyName(isEndless ? state::SONG_DIFFICULTY::ENDLESS : Session().difficulty);
  Set(SongNameValue, song.name);
  Set(SubtitleValue, song.author.empty() ? mode : song.author + " · " + mode);
  Set(ScoreValue, result.CurrentScore);
  Set(BestScoreValue, result.BestScore);
  // A song without a player record counts as not a favourite.
  Set(IsFavouriteValue, record && record->isFavourite);
  // Set without notifying, so that filling the screen does not run OnFavouriteToggleChanged, with
  // its click sound and its write to the player's data.
  favouriteToggle->SetOnWithoutNotify(IsFavouriteValue);
  Set(StarValue, result.Crown + result.Star);
  Set(IsShowCrown, result.Crown > 0);
  // Reads IsShowCrown, so it has to follow the line that sets it.
  ShowStarKind();

  coinRow->SetActive(false);
  expRow->SetActive(false);
  doubleCoinButton->SetActive(true);
  // Active but scaled to nothing, ready for StartSequence to grow it. After a run without coins it
  // simply stays at this size.
  doubleCoinButton->place.scale = {0, 0};
}

void UIResultScreen::ShowStarKind() {
  // The kind is chosen for all places at once: a single crown turns every star image into a crown.
  for (const Ref<Image>& image : starImages) image->sprite = IsShowCrown ? crownSprite : starSprite;
  for (const Ref<Image>& image : starLights) image->sprite = IsShowCrown ? crownLight : starLight;
}

void UIResultScreen::PlayCounting(float from) {
  countingSound->Stop();
  countingSound->SetPosition(from);
  countingSound->Play();
}

void UIResultScreen::ReportQuests() const {
  using enum DAILYQUEST_PARAM;
  DailyQuestService& quests = *DailyQuestService::Instance();
  state::SessionDataModel& session = Session();
  std::vector<ReportQuestModel> reports{
      {STAR_SONG, StarValue}, {HIT_PERFECT, session.result.Perfects}, {SCORE, ScoreValue}};
  if (state::AbtestController::Instance()->IsIn(state::ABName::ABTEST_DAILY_QUEST_WITH_SONG)) {
    const QuestElementModel* quest = quests.GetCurrentQuest();
    // The run counts for the current quest if the quest names this song, or if it names none (id
    // 0) and the session is marked as a quest song.
    if (quest && (quest->songId == session.song->ID || (quest->songId == 0 && session.questSong))) {
      // The mark is used up here, so it cannot count again for a quest that names no song.
      session.questSong = false;
      reports.push_back({STAR_QUEST, StarValue});
    }
  }
  quests.ReportDailyQuest(reports, false);
}

void UIResultScreen::ShowRecommendations() {
  const bool isOn = state::Configs().EnableSongRecommend;
  // Cleared even when recommendations are off, since StartSequence takes an empty list as the sign
  // to skip the cards.
  recommendSongModules.clear();
  recommendPanel->SetActive(isOn);
  scrollView->vertical = !isOn;
  if (!isOn) return;

  nextLevelCard->GetNode().SetActive(false);
  // All cards start hidden. Those offered are switched on by their step in the timeline, and the
  // ones left without a song stay hidden.
  for (const auto& card : recommendCards) card->GetNode().SetActive(false);

  const state::SessionDataModel& session = Session();
  const bool hasNextLevel = !GameManager::Instance()->IsEndlessMode() && session.result.Star == kStars;
  if (hasNextLevel) {
    nextLevelCard->SetDataFromSongModel(*session.song, 0);
    nextLevelCard->SetDifficulty(state::SONG_DIFFICULTY(int(session.difficulty) + 1));
    Offer(*nextLevelCard);
  }

  // The next level takes the first place, and the song that would have stood there is left out.
  const songs::SongList offers = GameManager::Instance()->songData->GetSongsForRecommend(session.song->ID);
  // The slot picks both the song and the card. With five offers and four cards, slots 0 to 3 are
  // filled, or 1 to 3 when the next level has taken the first place.
  for (int slot = hasNextLevel ? 1 : 0; slot < int(std::min(offers.size(), recommendCards.size())); ++slot) {
    const songs::SongDataModel& song = *offers[slot];
    recommendCards[slot]->SetDataFromSongModel(song, slot);
    // The player's data is asked only for trial songs; any other song is shown unlocked here.
    recommendCards[slot]->SetLockStat(song.isTrial && PlayerDataService::Instance()->CheckSongIsLock(song.ID));
    Offer(*recommendCards[slot]);
  }
  nextLevelCaption->SetActive(hasNextLevel);
  tryNewSongCaption->SetActive(!hasNextLevel);
}

void UIResultScreen::Offer(const SongCard& card) {
  card.GetNode().place.position.x = kCardEntryX;
  // The order of the Offer calls is the order in which the cards slide in.
  recommendSongModules.emplace_back(&card.GetNode());
}

void UIResultScreen::StartSequence() {
  screenAnim = Tween::Sequence(this);
  float now = timeScore;
  // Places a step at the running time `now` and moves that time on by the seconds the step needs.
  // It may capture by reference because it is called only while this method runs; the steps
  // themselves run later and must hold their values by copy.
  const auto then = [&](Callback<> step, float seconds) {
    screenAnim.Insert(now, Tween::Sequence(this).AppendCallback(std::move(step)).AppendInterval(seconds));
    now += seconds;
  };

  if (StarValue > 0) {
    // Brings 1 to 6 down to the three triggers: 3 gives star3, 4 gives star1 and 6 gives star3.
    // Crowns reuse the star clips because ShowStarKind has swapped the sprites. Two lit stars hold
    // the timeline for 1.5 seconds.
    const int lit = (StarValue - 1) % kStars + 1;
    then({this, [this, lit] { starAnimator->SetTrigger(fmt::format("star{}", lit)); }}, 0.5f + 0.5f * lit);
  }
  then({this, &UIResultScreen::ShowCoins}, timeCoin);
  then({this, &UIResultScreen::ShowExperience}, timeCoin);
  // Without coins there is nothing to multiply, so the button is not grown and takes no time.
  if (Session().result.CoinPlus > 0) {
    const Tween grow = Tween::Scale(doubleCoinButton, {1, 1}, timeScore * 0.4f).SetEase(Ease::OutBack);
    screenAnim.Insert(now, grow.OnComplete({this, &UIResultScreen::StartPulse}));
    now += timeScore * 0.4f;
  }
  if (!recommendSongModules.empty()) {
    const Ref<CanvasGroup> panel = recommendPanel->Get<CanvasGroup>();
    panel->alpha = 0;
    screenAnim.Insert(now, Tween::Fade(panel, 1, kCardStagger));
    for (const Ref<Node>& card : recommendSongModules) {
      screenAnim.Insert(now, Tween::MoveX(card, 0, timeRecommend).SetEase(Ease::OutExpo));
      const auto enter = [card] {
        card->SetActive(true);
        // The timeline can run on after the screen is hidden, so the sound is tied to the card
        // being really visible.
        if (card->IsActiveInHierarchy()) card->Get<AudioSource>()->Play();
      };
      then({this, enter}, kCardStagger);
    }
    // Lets the last card land before the end. With the default half second, three cards start at
    // 0, 0.25 and 0.5, the last arrives at 1, and the end step falls at 1.25.
    now += timeRecommend;
  }
  then({this, &UIResultScreen::EndSequence}, 0);
}

void UIResultScreen::ShowCoins() {
  coinRow->SetActive(true);
  Set(CoinPlusValue, Session().result.CoinPlus);
}

void UIResultScreen::ShowExperience() {
  const player::PlayerDataModel& record = player::Record();
  const int gained = Session().result.ExpPlus;
  expRow->SetActive(true);
  Set(ExpPlusValue, gained);
  // The record already includes the gain, so it is taken off to start the bar where it stood
  // before the run: 70 in exp_next_level, 30 gained and 100 for the level give 0.4. A gain that
  // crossed a level goes below zero and is clamped to an empty bar. The maximum keeps the divisor
  // from being 0.
  expBar->fillAmount =
      Clamp01((float(record.exp_next_level) - gained) / std::max(1, player::ExpToLeaveLevel(record.level)));
  FillExpBar();
}

void UIResultScreen::FillExpBar() {
  Set(LevelValue, player::Record().level);
  // Moves from whatever the bar shows now. ShowExperience therefore sets the old fill first, while
  // the bonus carries on from the current one.
  Tween::Property(expBar, "fillAmount", player::Record().GetExpPercent(), 0.6f);
}

void UIResultScreen::StartPulse() {
  constexpr float kSeconds = 1.2f;
  const Ref<Node> halo = &doubleCoinPulse->GetNode();
  halo->place.scale = {1, 1};
  doubleCoinPulse->SetAlpha(0.5f);
  // Both loops last equally long, so the halo is fully faded when it jumps back to its first size.
  // ResetEffects kills them.
  pulseScale = Tween::Scale(halo, {1.12f, 1.4f}, kSeconds).SetLoops(-1);
  pulseFade = Tween::Fade(doubleCoinPulse, 0, kSeconds).SetLoops(-1);
}

void UIResultScreen::EndSequence() {
  coinCounter->IsUsingNumberDifference = expCounter->IsUsingNumberDifference = true;
  inputBlocker->SetActive(false);
  const std::vector<int>& levels = PlayerDataService::Instance()->cacheLvlRes;
  // Shows the levels cached in the player service, whereas AddBonusScore passes on those its own
  // payment has just returned.
  if (!levels.empty()) ui::UIHost::Instance()->ShowDialog<UILevelUpPopup>({levels, true});
}

}  // namespace tessaly::progression
