// The pages that welcome a new player, with their dots, buttons and music. A/B tests choose the pages, and may add the
// artist picker with a number of artists to choose before the player can go on.
#pragma once

#include "core/bus/message_bus.h"
#include "home/intro/artist_catalog.h"
#include "platform/audio/audio_source.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/controls/button.h"
#include "platform/canvas/scroll/recycling_list.h"
#include "ui/binders/localization_binders.h"

namespace tessaly::home {

class ChooseArtist;

/// On a page: swaps its texts for those of the shorter intro.
class SetTextIntroPage : public Component {
 public:
  static void Reflect(Type<SetTextIntroPage>& type);

  /// Only the first two pages have such texts.
  void SetTextToPage(int index);

 private:
  Ref<Label> title, desc;
  Ref<ui::LocalizeBinder> titleBinder, descBinder;
};

class CatalogIntro : public Component {
 public:
  static constexpr char kPickerPage[] = "ChooseArtist";
  static constexpr char kClosingPage[] = "ClosingPage";

  static void Reflect(Type<CatalogIntro>& type);

  /// Chooses the pages; the pager follows at the end of the frame. Later calls do nothing.
  void Init();
  /// Drops the pages that AB_TEST_LIMIT_INTRO_CATALOG names. It has an effect only before the pager is made.
  void CheckAbTestHideIntroPage();
  /// Takes the pages of AB_TEST_CHOOSE_ARTIST.
  void CheckAbtestChooseArtist();

  /// Builds the picker's search index over every artist of the table, featured or not.
  static void SetupSearchData(ArtistCatalog& artists);
  /// Each artist with each word of its name, lower-cased: what the search index holds.
  static std::vector<std::pair<Artist, std::string>> GetWord(const ArtistCatalog& artists);

  void NextBtn();
  void PrevBtn();
  /// Moves one page towards `index`.
  void OnDotClicked(int index);
  void AbSendClikNxt();
  /// Also opens the sign-in prompt, where the remote configuration asks for it.
  void CloseMe();
  void CloseWithoutTracking();

  void HideElements(bool hide);
  bool IsLastPage() const { return isLastPage; }

  /// Template names, in the order shown.
  std::vector<std::string> pages;
  /// Empty without the picker.
  ArtistCatalog artists;
  /// The `Index` of each chosen artist, in the order of choosing.
  std::vector<int> chosenArtistIndex;

 private:
  void OnEnabled() override;
  void OnDisabled() override;

  void ChoosePages();
  /// "3:Page1:ChooseArtist" is a minimum of three artists and two pages.
  void ParseDataAbtestIntro(std::string_view data);
  void InitDots();
  Routine MakePager();

  Ref<ListItem> OnGetItemByIndex(int index);
  void OnSnapNearestChanged(ListItem& item);
  void OnSnapItemFinished(ListItem& item);
  void OnBeginDrag() {}
  void OnDraging() {}
  void OnEndDrag();
  void OnChooseArtist(const core::Message& message);

  int CurrentPage() const { return mRecyclingList->NearestIndex(); }
  int PageCount() const { return int(pages.size()); }
  void UpdateAllDots();
  void ReportPageView(int index) const;
  void PlayMusicOf(const Node& page);
  void AllowLeaving(bool allowed);

  Ref<RecyclingList> mRecyclingList;
  Ref<ScrollView> scrollRect;
  Ref<Node> mDotsRootObj, dotTemplate;
  Ref<Button> nextBtn;
  Ref<CanvasGroup> canvas;
  Ref<AudioSource> bgm;
  /// Plays the pages' music, which must outlast a page that has left the screen.
  Ref<AudioSource> bgAudio;

  Ref<ChooseArtist> chooseArtist;
  bool isInit = false;
  bool abtestBgm = false;
  bool abtestChooseArtist = false;
  bool abtestNewIntro = false;
  /// Moving on from the picker is reported.
  bool okToSentClick = false;
  bool isLastPage = false;
  int maxArtist = 0;  ///< The least number of artists to choose.
  int choseArtist = 0;
};

}  // namespace tessaly::home
