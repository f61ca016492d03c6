/*
 * Runs the intro page where a player picks favourite artists, switching between a grid and a list
 * of search results. Typed text searches the catalog held by the CatalogIntro above this node, and
 * the results stand in for the grid until the text is empty again. Artists chosen while the
 * results are showing arrive over the message bus and wait in listInsertArtist; closing the search
 * moves them into the grid. Setup has to run before a search, as it gives the result list its item
 * callback.
 */
#include "home/intro/choose_artist.h"

#include <algorithm>

#include "core/localization/localization_manager.h"
#include "home/intro/catalog_intro.h"
#include "home/search/search_text.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"
#include "telemetry/analytic_service.h"

namespace tessaly::home {
namespace {

using core::MessageBus;
using core::MessageBusType;
using telemetry::AnalyticService;

// The event name doubles as the preference key, and a stored 1 marks it as sent. Renaming an event
// therefore sends it once more from devices that have already reported it.
void LogOnce(const std::string& event) {
  if (Preferences::GetInt(event) == 1) return;
  AnalyticService::LogEvent(event);
  Preferences::SetInt(event, 1);
  Preferences::Save();
}

}  // namespace

REGISTER_CLASS(ChooseArtist);

void ChooseArtist::Reflect(Type<ChooseArtist>& type) {
  type.Field("grid", &ChooseArtist::grid)
      .Field("resultView", &ChooseArtist::resultView)
      .Field("artistObj", &ChooseArtist::artistObj)
      .Field("ListSearchResult", &ChooseArtist::ListSearchResult)
      .Field("BtnSeachCancel", &ChooseArtist::BtnSeachCancel)
      .Field("InputFieldSearch", &ChooseArtist::InputFieldSearch)
      .Method("OnSearchTextFieldChange", &ChooseArtist::OnSearchTextFieldChange)
      .Method("OnSearchTextFieldFinishChange", &ChooseArtist::OnSearchTextFieldFinishChange)
      .Method("OnBtnClickClearText", &ChooseArtist::OnBtnClickClearText)
      .Method("TrackingSearchOpen", &ChooseArtist::TrackingSearchOpen);
}

void ChooseArtist::OnEnabled() {
  MessageBus::Subscribe(MessageBusType::InsertNewArtist, {this, &ChooseArtist::OnInsertNewArtist});
  MessageBus::Subscribe(MessageBusType::RemoveNewArtist, {this, &ChooseArtist::OnRemoveNewArtist});
}

void ChooseArtist::OnDisabled() {
  MessageBus::Unsubscribe(MessageBusType::InsertNewArtist, {this, &ChooseArtist::OnInsertNewArtist});
  MessageBus::Unsubscribe(MessageBusType::RemoveNewArtist, {this, &ChooseArtist::OnRemoveNewArtist});
}

void ChooseArtist::Setup() {
  grid->Setup();
  SetupSearchTool();
}

void ChooseArtist::SendStartEvent() const { LogOnce("FN_Subscription_SelectArtist_Open"); }

void ChooseArtist::SendClickEvent() const { LogOnce("FN_Subscription_SelectArtist_Click"); }

ArtistCatalog& ChooseArtist::Artists() const { return GetNode().GetInParents<CatalogIntro>()->artists; }

void ChooseArtist::SetupSearchTool() {
  ListSearchResult->SetActive(false);
  BtnSeachCancel->SetActive(false);
  resultView->Init(0, this, [this](int index) { return OnScrollResult(index); });
}

void ChooseArtist::SetActiveSearchLayout(bool open) {
  ListSearchResult->SetActive(open);
  BtnSeachCancel->SetActive(open);
  if (!open) {
    // The exchange empties the list before the loop, so a second close adds nobody again. With 12
    // and 40 waiting, closing adds 12, then 40.
    for (const int index : std::exchange(listInsertArtist, {})) Artists().AddToGrid(index);
    // A plainly wrong result: an artist added to a column in sight would not show there when the grid has not grown.
    grid->RefreshGrid();
  }
  grid->GetNode().SetActive(!open);
}

void ChooseArtist::RefreshListSearch(const std::string& text) {
  SearchText = text;
  ShowResults(Artists().Search(text));
}

void ChooseArtist::ShowResults(std::vector<Artist> results) {
  // The results must be in place before the reload, since OnScrollResult reads its rows from them.
  searchResult = std::move(results);
  resultView->Reload(int(searchResult.size()));
  resultView->MoveToItem(0, resultView->paddingStart);
}

Ref<ListItem> ChooseArtist::OnScrollResult(int index) {
  // With five results only 0 to 4 give a row; other indices get an empty reference.
  if (index < 0 || index >= std::ssize(searchResult)) return {};
  const Ref<ListItem> item = resultView->NewItem(artistObj->Name());
  item->Get<ArtistItem>()->SetData(searchResult[index], -1);
  return item;
}

void ChooseArtist::OnSearchTextFieldChange(const std::string& text) {
  if (text.empty()) {
    ShowResults({});
    return SetActiveSearchLayout(false);
  }
  TrackingSearchOpen();
  SetActiveSearchLayout(true);
  RefreshListSearch(text);
}

void ChooseArtist::OnSearchTextFieldFinishChange(const std::string& text) {
  // Reset even for empty text, so that the next input reports its opening again.
  sendTracking = false;
  if (text.empty()) return;
  if (text != SearchText) {
    SetActiveSearchLayout(false);
    RefreshListSearch(text);
  }
  TrackingSearchEndInput();
}

void ChooseArtist::TrackingSearchOpen() {
  // Typing "abc" gets here three times, but only the first call finds the flag unset and logs.
  if (!std::exchange(sendTracking, true)) AnalyticService::LogEvent("FN_Subscription_SelectArtist_Search");
}

void ChooseArtist::TrackingSearchEndInput() const {
  // SearchText equals the finished text by now: either it matched already or RefreshListSearch has
  // just stored it.
  AnalyticService::LogEvent("FN_Subscription_SelectArtist_Search_Start",
                            {{"search_text", ReportableSearchText(SearchText)}});
}

void ChooseArtist::OnInsertNewArtist(const core::Message& message) {
  const int index = message.data.As<int>();
  if (ListSearchResult->IsActive() && std::ranges::count(listInsertArtist, index) == 0) {
    listInsertArtist.push_back(index);
  }
}

void ChooseArtist::OnRemoveNewArtist(const core::Message& message) {
  // A choice undone before the search closes never reaches the grid.
  if (ListSearchResult->IsActive()) std::erase(listInsertArtist, message.data.As<int>());
}

}  // namespace tessaly::home
