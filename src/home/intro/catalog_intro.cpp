/*
 * Runs the paged introduction, from choosing its pages by A/B test to fading it out. Init settles
 * the page list, makes a dot for each page and starts the pager a frame later; from then on the
 * list's snap and drag events drive the dots, the music and the page reports. When the artist
 * picker is among the pages, ChooseArtist messages are counted, and the player can leave the
 * picker after enough choices. Buttons and flings both work by setting a snap target on the list,
 * which does the moving.
 */
#include "home/intro/catalog_intro.h"

#include <algorithm>

#include "home/intro/choose_artist.h"
#include "home/search/search_text.h"
#include "platform/animation/animator.h"
#include "platform/animation/tween.h"
#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/storage/preferences.h"
#include "songs/sound/audio_effect_manager.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"
#include "ui/host/ui_host.h"
#include "ui/widgets/rect_transform_extensions.h"

namespace tessaly::home {
namespace {

using core::MessageBus;
using core::MessageBusType;
using state::ABName;
using state::AbtestController;

constexpr SnapSettings kPageSnap{.finishThreshold = 0.65f, .speedThreshold = 999999, .smoothTime = 0.1f};
constexpr float kSlowestFling = 30;  // Units a second.
constexpr float kFadeSeconds = 0.1f;
constexpr int kSignInAfterIntro = 3;  // A value of `ULS`.

struct TextPlace {
  int textId;
  float height;
  Vec2 position;
};

// The text is chosen by id through the binder, while the height and position go to the label's
// node.
void Lay(Label& label, ui::LocalizeBinder& binder, const TextPlace& text) {
  binder.IDTextUpdate(text.textId);
  ui::RectTransformExtensions::SetHeight(label.GetNode(), text.height);
  label.GetNode().place.position = text.position;
}

void RespondToSwipe() {
  songs::AudioEffectManager::Instance()->PlaySwipe();
  Device::Vibrate(HapticType::Selection);
}

}  // namespace

REGISTER_CLASS(SetTextIntroPage);
REGISTER_CLASS(CatalogIntro);

void SetTextIntroPage::Reflect(Type<SetTextIntroPage>& type) {
  type.Field("title", &SetTextIntroPage::title)
      .Field("desc", &SetTextIntroPage::desc)
      .Field("titleBinder", &SetTextIntroPage::titleBinder)
      .Field("descBinder", &SetTextIntroPage::descBinder);
}

void SetTextIntroPage::SetTextToPage(int index) {
  // Both tables are indexed by the page's position in the row, not by its name, and the size of
  // this one is the limit for both. They must stay equally long; positions past the second keep
  // the texts of their template.
  static const TextPlace titles[] = {{1002, 150, {0, -156.5f}}, {1006, 270, {0, -290.5f}}};
  static const TextPlace descriptions[] = {{1003, 80, {0, -264.5f}}, {1007, 160, {-11, -425}}};
  if (!titleBinder || !descBinder || index < 0 || index >= std::ssize(titles)) return;
  Lay(*title, *titleBinder, titles[index]);
  Lay(*desc, *descBinder, descriptions[index]);
}

void CatalogIntro::Reflect(Type<CatalogIntro>& type) {
  type.Field("mRecyclingList", &CatalogIntro::mRecyclingList)
      .Field("scrollRect", &CatalogIntro::scrollRect)
      .Field("mDotsRootObj", &CatalogIntro::mDotsRootObj)
      .Field("dotTemplate", &CatalogIntro::dotTemplate)
      .Field("nextBtn", &CatalogIntro::nextBtn)
      .Field("canvas", &CatalogIntro::canvas)
      .Field("bgm", &CatalogIntro::bgm)
      .Field("bgAudio", &CatalogIntro::bgAudio)
      .Method("NextBtn", &CatalogIntro::NextBtn)
      .Method("PrevBtn", &CatalogIntro::PrevBtn)
      .Method("OnDotClicked", &CatalogIntro::OnDotClicked)
      .Method("AbSendClikNxt", &CatalogIntro::AbSendClikNxt)
      .Method("CloseMe", &CatalogIntro::CloseMe)
      .Method("CloseWithoutTracking", &CatalogIntro::CloseWithoutTracking);
}

void CatalogIntro::OnEnabled() {
  MessageBus::Subscribe(MessageBusType::ChooseArtist, {this, &CatalogIntro::OnChooseArtist});
}

void CatalogIntro::OnDisabled() {
  MessageBus::Unsubscribe(MessageBusType::ChooseArtist, {this, &CatalogIntro::OnChooseArtist});
}

void CatalogIntro::Init() {
  // The flag is set by the first call, so a second one neither adds dots nor starts another pager.
  if (std::exchange(isInit, true)) return;
  abtestBgm = AbtestController::Instance()->IsIn(ABName::AB_TEST_INTRO_BGM);
  if (abtestBgm) bgm->Play();
  // The pages must be settled first, because both the dots and the pager take their number from
  // them.
  ChoosePages();
  InitDots();
  StartRoutine(MakePager());
}

void CatalogIntro::ChoosePages() {
  const auto tests = AbtestController::Instance();
  abtestNewIntro = tests->IsIn(ABName::AB_TEST_OPTIMIZE_INTRO);
  // The first test wins: a player in both gets the pages of the intro test, and the picker's own
  // test is not read.
  if (abtestNewIntro) {
    const std::string data = tests->GetDataOptionAb(ABName::AB_TEST_OPTIMIZE_INTRO);
    abtestChooseArtist = Contains(data, kPickerPage);
    ParseDataAbtestIntro(data);
  } else if (tests->IsIn(ABName::AB_TEST_CHOOSE_ARTIST)) {
    abtestChooseArtist = true;
    CheckAbtestChooseArtist();
  }

  // Without a table the catalog stays empty, and the required number of artists falls to 0 below.
  if (const auto& table = state::GameManager::Instance()->chooseArtist; table && abtestChooseArtist) {
    artists.LoadSprites();
    artists.SetupArtistData(*table);
    // The index is made from the artists' names, so it has to follow the table.
    SetupSearchData(artists);
  }

  // A stuck screen: a minimum above the number of artists would keep the player on the picker for good.
  maxArtist = std::min(maxArtist, int(artists.allArtistData.size()));
  // A stuck screen: without pages, or without the closing page, nothing would lead out of the intro.
  if (!abtestChooseArtist || pages.empty()) pages.insert(pages.end(), {"Page1", "Page2", "Page3"});
  if (pages.back() != kClosingPage) pages.push_back(kClosingPage);
}

void CatalogIntro::SetupSearchData(ArtistCatalog& artists) {
  // A fresh index keeps a repeated call from adding the same words twice.
  artists.searchTool = SuffixTrie<Artist>();
  for (const auto& [artist, word] : GetWord(artists)) artists.searchTool.Add(word, artist);
}

std::vector<std::pair<Artist, std::string>> CatalogIntro::GetWord(const ArtistCatalog& artists) {
  std::vector<std::pair<Artist, std::string>> words;
  for (const Artist& artist : artists.allArtistData) {
    // An artist named "Red Moon" gives the words "red" and "moon", each paired with the same
    // artist. ArtistCatalog::Search splits its text with the same function, so both sides agree on
    // case. Artists who are not featured are included, which lets the search find those missing
    // from the grid.
    for (std::string& word : LowerCaseWords(artist->Name)) words.emplace_back(artist, std::move(word));
  }
  return words;
}

void CatalogIntro::CheckAbtestChooseArtist() {
  ParseDataAbtestIntro(AbtestController::Instance()->GetDataOptionAb(ABName::AB_TEST_CHOOSE_ARTIST));
}

void CatalogIntro::CheckAbTestHideIntroPage() {
  const auto tests = AbtestController::Instance();
  if (!tests->IsIn(ABName::AB_TEST_LIMIT_INTRO_CATALOG)) return;
  const std::string data = tests->GetDataOptionAb(ABName::AB_TEST_LIMIT_INTRO_CATALOG);
  for (const std::string& name : Split(data, ':')) {
    // A field that matches no page is passed over, and a match removes the first page of that
    // name.
    if (const auto page = std::ranges::find(pages, name); page != pages.end()) pages.erase(page);
  }
  // A plainly wrong result: the dots made for the whole list would count pages that are gone.
  InitDots();
}

void CatalogIntro::ParseDataAbtestIntro(std::string_view data) {
  const std::vector<std::string> fields = Split(data, ':');
  pages.clear();
  // The first field is a number and the rest are page names in order. "3:Page1:Page2" asks for 3
  // artists and lists two pages.
  for (const std::string& name : fields | std::views::drop(1)) {
    if (std::ranges::any_of(mRecyclingList->templates, [&](const Ref<Node>& page) { return page->Name() == name; })) {
      pages.push_back(name);
    } else {
      // A stuck screen: a page that has no template would be an empty gap in the row.
      Log::Warning("The intro has no page \"{}\"", name);
    }
  }
  // A number that cannot be read counts as 0, which makes no choice necessary.
  maxArtist = ParseInt(fields.front()).value_or(0);
  choseArtist = 0;
  // Leaving is free at first; OnSnapItemFinished restricts it when the player lands on the picker.
  AllowLeaving(true);
}

void CatalogIntro::InitDots() {
  // Old dots go first, since this runs again when pages are removed and dot n has to stand for
  // page n.
  mDotsRootObj->DestroyChildren();
  for (int page = 0; page < PageCount(); ++page) dotTemplate->Clone(mDotsRootObj)->SetActive(true);
}

Routine CatalogIntro::MakePager() {
  // The page count is read after this wait, so pages removed earlier in the frame are not counted.
  co_await EndOfFrame();
  // The listeners are added before Init, so that they also hear events raised while the list sets
  // itself up.
  mRecyclingList->NearestChanged.Add(this, &CatalogIntro::OnSnapNearestChanged);
  mRecyclingList->SnapFinished.Add(this, &CatalogIntro::OnSnapItemFinished);
  mRecyclingList->DragBegan.Add(this, &CatalogIntro::OnBeginDrag);
  mRecyclingList->Dragged.Add(this, &CatalogIntro::OnDraging);
  mRecyclingList->DragEnded.Add(this, &CatalogIntro::OnEndDrag);
  mRecyclingList->Init(PageCount(), this, std::bind_front(&CatalogIntro::OnGetItemByIndex, this), kPageSnap);
}

Ref<ListItem> CatalogIntro::OnGetItemByIndex(int index) {
  if (index < 0 || index >= PageCount()) return {};
  const Ref<ListItem> item = mRecyclingList->NewItem(pages[index]);
  // With the online battle setting on, the second page keeps the texts of its template, even
  // inside the intro test.
  const bool keepsItsTexts = pages[index] == "Page2" && state::Configs().EnableABOnlineBattle;
  if (item && abtestNewIntro && !keepsItsTexts) {
    if (const Ref<SetTextIntroPage> texts = item->Get<SetTextIntroPage>()) texts->SetTextToPage(index);
  }
  return item;
}

void CatalogIntro::OnSnapNearestChanged(ListItem& item) {
  // The picker is set up once, when it first becomes the nearest page. The stored reference
  // prevents a second setup and a second start event when the player comes back to it.
  if (abtestChooseArtist && !chooseArtist && item.Get<ChooseArtist>()) {
    chooseArtist = item.Get<ChooseArtist>();
    chooseArtist->Setup();
    okToSentClick = true;
    chooseArtist->SendStartEvent();
  }
  UpdateAllDots();
  // The closing page shows neither the next button nor the dots.
  HideElements(CurrentPage() + 1 == PageCount());
  if (const Ref<Animator> animation = item.Get<Animator>()) animation->SetEnabled(true);
}

void CatalogIntro::OnSnapItemFinished(ListItem& item) {
  if (abtestChooseArtist) {
    const bool onPicker = item.GetNode().Name() == kPickerPage;
    // With 3 artists required and 2 chosen, landing on the picker locks the button and the
    // scrolling; landing on another page unlocks both.
    AllowLeaving(!onPicker || choseArtist >= maxArtist);
    // Once the player has settled on another page, the next button no longer reports for the
    // picker. OnSnapNearestChanged raises the flag with the first setup and not on a return.
    if (!onPicker) okToSentClick = false;
  }
  // In the music test one track plays for the whole intro, so the pages' own music stays silent.
  if (!abtestBgm) PlayMusicOf(item.GetNode());
}

void CatalogIntro::OnEndDrag() {
  const int current = CurrentPage();
  const Ref<ListItem> item = mRecyclingList->ShownItem(current);
  if (!item) return mRecyclingList->ClearSnapTarget();
  const float speed = mRecyclingList->Velocity().x;
  // A slow release settles on the nearest page, without sound, vibration or report.
  if (std::abs(speed) < kSlowestFling) return mRecyclingList->SetSnapTarget(current);

  RespondToSwipe();
  // A page that is still on its way in is the one that the fling is meant for.
  const float x = mRecyclingList->CornerInViewport(*item).x;
  // A positive speed moves the row right, towards earlier pages. At speed -400 from page 1, a
  // corner at x = -120 means the page is on its way out, so the step is 1 and page 2 follows. With
  // x = 120 the page is still coming in, so the step is 0.
  const int step = speed > 0 ? (x < 0 ? 0 : -1) : (x > 0 ? 0 : 1);
  // A fling past either end stays on the end page: from page 0, a step of -1 gives 0 again.
  mRecyclingList->SetSnapTarget(std::clamp(current + step, 0, PageCount() - 1));
  if (step == 1) AbSendClikNxt();
}

void CatalogIntro::OnChooseArtist(const core::Message& message) {
  const std::optional<ArtistChoice> choice = ArtistChoice::From(message.data);
  if (!choice) return;
  // The counter follows each message, while the list below holds an index at most once.
  choseArtist += choice->selected ? 1 : -1;
  if (!choice->selected) {
    std::erase(chosenArtistIndex, choice->index);
  } else if (std::ranges::count(chosenArtistIndex, choice->index) == 0) {
    chosenArtistIndex.push_back(choice->index);
  }
  // This works in both directions: with 3 required, the third choice unlocks leaving, and taking
  // one back locks it again.
  AllowLeaving(choseArtist >= maxArtist);
}

void CatalogIntro::NextBtn() {
  RespondToSwipe();
  // Aiming at the last page moves one page on, because OnDotClicked goes a single step towards its
  // target.
  OnDotClicked(PageCount() - 1);
  AbSendClikNxt();
}

void CatalogIntro::PrevBtn() {
  RespondToSwipe();
  OnDotClicked(0);
}

void CatalogIntro::OnDotClicked(int index) {
  const int current = CurrentPage();
  if (current < 0 || current >= PageCount() || index == current) return;
  // From page 1, a tap on dot 4 leads to page 2 and a tap on dot 0 to page 0.
  mRecyclingList->SetSnapTarget(current < index ? current + 1 : current - 1);
}

void CatalogIntro::AbSendClikNxt() {
  // The picker is unknown until it has been the nearest page, so clicks before that report
  // nothing.
  if (chooseArtist && okToSentClick) chooseArtist->SendClickEvent();
}

void CatalogIntro::CloseMe() {
  // The fade is started first, and the sign-in prompt may open while it is still running.
  CloseWithoutTracking();
  if (state::RemoteConfigs().ULS == kSignInAfterIntro) ui::UIHost::Instance()->ShowDialog("UIRecommendLoginFacebook");
}

void CatalogIntro::CloseWithoutTracking() {
  songs::AudioEffectManager::Instance()->PlayClickBtn();
  // The node is switched off when the fade ends; doing so at once would cut the fade short.
  Tween::Fade(canvas, 0, kFadeSeconds).OnComplete({this, [this] { GetNode().SetActive(false); }});
}

void CatalogIntro::HideElements(bool hide) {
  isLastPage = hide;
  nextBtn->GetNode().SetActive(!hide);
  mDotsRootObj->SetActive(!hide);
}

void CatalogIntro::UpdateAllDots() {
  const int current = CurrentPage();
  // Reported on every change of the nearest page, so ReportPageView itself has to filter out
  // repeats.
  ReportPageView(current);
  for (int page = 0; page < mDotsRootObj->ChildCount(); ++page) {
    const Node& dot = mDotsRootObj->Child(page);
    // A dot's first child is its look for the other pages, and the second its look for the current
    // one.
    dot.Child(0).SetActive(page != current);
    dot.Child(1).SetActive(page == current);
  }
}

void CatalogIntro::ReportPageView(int index) const {
  const std::string guard = fmt::format("Sub_Intro{}", index + 1);
  // The closing page is not reported, and any other page is reported once for as long as the
  // stored preference lasts. Page 0 uses the key "Sub_Intro1" and the event
  // "FN_Subscription_Intro_01".
  if (index >= PageCount() - 1 || Preferences::GetInt(guard) != 0) return;
  const std::string event = fmt::format("FN_Subscription_Intro_0{}", index + 1);
  telemetry::AnalyticService::LogEvent(event);
  telemetry::AnalyticService::AppsFlyerLogEvent(event);
  Preferences::SetInt(guard, 1);
  // Saved at once, so that the mark does not depend on a later save.
  Preferences::Save();
}

void CatalogIntro::PlayMusicOf(const Node& page) {
  const Ref<AudioSource> music = page.Get<AudioSource>();
  // A page without music of its own leaves the current track playing.
  if (!music || !music->Clip()) return;
  // Neighbouring pages that share a clip let it play on instead of starting it again.
  if (bgAudio->IsPlaying() && bgAudio->Clip() == music->Clip()) return;
  bgAudio->SetClip(music->Clip());
  bgAudio->Play();
}

// The button and the swipe are switched together, as either one alone would still lead off the
// page.
void CatalogIntro::AllowLeaving(bool allowed) { nextBtn->interactable = scrollRect->horizontal = allowed; }

}  // namespace tessaly::home
