/*
 * Runs the song search from the typed text to the list of results. At the start the rows' words go
 * into a suffix index and the remote trend texts into a list; from then on each change of the
 * field looks the text up, refills the results and switches between the trends and the results.
 * `SearchText` keeps the last text that was not empty, which is what analytics reports when the
 * input ends.
 */
#include "home/search/song_search.h"

#include "home/search/search_text.h"
#include "platform/base/text.h"
#include "state/game_manager.h"
#include "telemetry/analytic_service.h"

namespace tessaly::home {
namespace {

using namespace state;

void Report(const char* event, const ValueMap& parameters = {}) {
  telemetry::AnalyticService::LogEvent(event, parameters);
  telemetry::AnalyticService::AppsFlyerLogEvent(event, parameters);
}

}  // namespace

REGISTER_CLASS(SearchTrendItem);
REGISTER_CLASS(TrendItemModule);
REGISTER_CLASS(SongSearch);

void SearchTrendItem::Reflect(Type<SearchTrendItem>& type) {
  type.Base<ObservableModel>().Property("TrendText", &SearchTrendItem::TrendText);
}

void TrendItemModule::Reflect(Type<TrendItemModule>& type) {
  type.Base<UIHostModule>().Method("OnClick", &TrendItemModule::OnClick);
}

void TrendItemModule::OnClick() {
  // The row finds its search by walking up the node tree, so trend rows must lie under the
  // `SongSearch` node.
  GetNode().GetInParents<SongSearch>()->OnBtnClickTrendingItem(DataInstance()->TrendText);
}

void SongSearch::Reflect(Type<SongSearch>& type) {
  using Self = SongSearch;
  type.Base<ViewModelBehaviour>()
      .Property("trendItems", &Self::trendItems)
      .Property("searchResult", &Self::searchResult)
      .Field("InputFieldSearch", &Self::InputFieldSearch)
      .Field("BtnSeachCancel", &Self::BtnSeachCancel)
      .Field("listBinder", &Self::listBinder)
      .Field("trendBinder", &Self::trendBinder)
      .Field("ListTrend", &Self::ListTrend)
      .Field("ListSearchResult", &Self::ListSearchResult)
      .Method("OnSearchTextFieldChange", &Self::OnSearchTextFieldChange)
      .Method("OnSearchTextFieldFinishChange", &Self::OnSearchTextFieldFinishChange)
      .Method("OnBtnClickClearText", &Self::OnBtnClickClearText);
}

void SongSearch::UseRowTemplate(const Ref<Node>& songRow, float padding) {
  listBinder->ListView().templates = {songRow};
  // Adds to the spacing that is already there, so a second call would widen the gaps again.
  listBinder->ListView().spacing += padding;
}

void SongSearch::InitSearchLayout(const SongRows& rows) {
  trendItems.Clear();
  for (const std::string& text : RemoteConfigs().List_Treding_Search) {
    const auto item = std::make_shared<SearchTrendItem>();
    item->TrendText = text;
    trendItems.Add(item);
  }
  trendBinder->InitListView();

  for (const auto& [row, word] : GetWord(rows)) searchTool.Add(word, row);
  // Comes after the trends are filled, because the trend list is shown only when it has items.
  SetActiveSearchLayout(false);
}

std::vector<std::pair<SongRow, std::string>> SongSearch::GetWord(const SongRows& rows) {
  std::vector<std::pair<SongRow, std::string>> words;
  for (const SongRow& row : rows) {
    // A slash between composers counts as a blank, so "Ave Maria" by "Bach/Gounod" is indexed
    // under ave, maria, bach and gounod.
    for (std::string& word : LowerCaseWords(row->SongName + " " + Replace(row->Author, "/", " "))) {
      words.emplace_back(row, std::move(word));
    }
  }
  return words;
}

void SongSearch::Open() {
  InputFieldSearch->Focus();
  TrackingSearchOpen();
}

void SongSearch::TrackingSearchOpen() const { Report(TrackingName::Search_Open); }

SongRows SongSearch::Find(std::string_view text) const {
  // A row must match every typed word, each in any part of any of its words: "mar gou" finds the
  // row above, "mar xyz" does not. Text without words finds nothing.
  SongRows found = searchTool.RetrieveAll(LowerCaseWords(text));
  // Highest priority first; being stable, the sort leaves rows of equal priority in the order in
  // which they were indexed.
  std::ranges::stable_sort(found, std::greater(), &SongModel::SearchPiority);
  return found;
}

void SongSearch::OnSearchTextFieldChange(const std::string& text) {
  if (!text.empty()) SearchText = text;
  searchResult.Clear();
  searchResult.AddRange(Find(text));
  SetActiveSearchLayout(!text.empty());
  listBinder->InitListView();
}

void SongSearch::OnSearchTextFieldFinishChange(const std::string& text) {
  if (text.empty()) return;
  // Searches only when the change handler has not yet seen this text. It also brings `SearchText`
  // up to date before the report below reads it.
  if (text != SearchText) OnSearchTextFieldChange(text);
  TrackingSearchEndInput();
}

void SongSearch::OnBtnClickTrendingItem(const std::string& text) {
  InputFieldSearch->SetText(text);
  TrackingTrendingClick(text);
}

void SongSearch::TrackingTrendingClick(const std::string& text) const {
  Report(TrackingName::Search_Trend_Click, {{TrackingParams::trend_text, text}});
}

void SongSearch::SetActiveSearchLayout(bool active) {
  // With an empty field and no trends, both lists stay hidden.
  ListTrend->SetActive(!active && !trendItems.IsEmpty());
  ListSearchResult->SetActive(active);
  BtnSeachCancel->interactable = active;
}

void SongSearch::TrackingSearchEndInput() const {
  Report(TrackingName::Search_InputBox_Result, {{TrackingParams::search_text, ReportableSearchText(SearchText)}});
}

}  // namespace tessaly::home
