/*
 * Fills the rows and banners of the weekly chart. A row's module stores its model, then hands the
 * song to the child module and the two places to the pane, which picks the medal and the marker. A
 * banner's module does the same with a pane that reads the update time from ChartRankingManager,
 * so the day shows only if the chart was loaded before the banner is set up.
 */
#include "home/chart/chart_rows.h"

#include <algorithm>

#include "core/localization/localization_manager.h"
#include "home/chart/chart_ranking_manager.h"
#include "platform/base/text.h"
#include "platform/time/date_time.h"

namespace tessaly::home {
namespace {

// The order is that of the nodes in lStatus, since a marker's value serves as its index there.
// kMarkerCount has to stay last.
enum Marker { kNewcomer, kRise, kFall, kSteady, kMarkerCount };

constexpr int kLastChartPlace = 20;
constexpr int kMedals = 4;
constexpr int kLastUpdatedText = 25570;

/// Takes "2024-05-01" and "2024/05/01", with any time of day after it.
std::optional<DateTime> ParseDay(std::string_view text) {
  // Trimmed first, because a leading blank would otherwise end the day at its first character.
  // "2024/05/01 10:00" is cut at the blank and becomes "2024-05-01"; text without a time is taken
  // whole.
  text = Trim(text);
  return DateTime::ParseIso(Replace(text.substr(0, text.find_first_of("T ")), "/", "-"));
}

}  // namespace

REGISTER_CLASS(ChartModel);
REGISTER_CLASS(RankingChartModel);
REGISTER_CLASS(BannerChartModel);
REGISTER_CLASS(ItemChartControllPane);
REGISTER_CLASS(lblChartPane);
REGISTER_CLASS(lblChart);
REGISTER_CLASS(RankingChartModule);
REGISTER_CLASS(BannerChartModule);

void ChartModel::Reflect(Type<ChartModel>& type) {
  type.Base<ObservableModel>().Property("ChartName", &ChartModel::ChartName);
}

void RankingChartModel::Reflect(Type<RankingChartModel>& type) {
  type.Base<ObservableModel>()
      .Property("Id", &RankingChartModel::Id)
      .Property("Rank", &RankingChartModel::Rank)
      .Property("Point", &RankingChartModel::Point)
      .Property("Previous", &RankingChartModel::Previous)
      .Property("Song", &RankingChartModel::Song);
}

void BannerChartModel::Reflect(Type<BannerChartModel>& type) {
  type.Base<ObservableModel>().Property("IsTop", &BannerChartModel::IsTop);
}

void ItemChartControllPane::Reflect(Type<ItemChartControllPane>& type) {
  type.Field("lStatus", &ItemChartControllPane::lStatus)
      .Field("imgRank", &ItemChartControllPane::imgRank)
      .Field("lblRank", &ItemChartControllPane::lblRank)
      .Field("listImgRank", &ItemChartControllPane::listImgRank);
}

void ItemChartControllPane::SetData(int rank, int previous) {
  // Ranks 1 to 3 take sprites 0 to 2, and a rank of 7 is clamped to 4 and takes sprite 3. A rank
  // below 1 counts as 1. The list needs all four sprites, since at() throws for a missing one.
  imgRank->sprite = listImgRank.at(std::clamp(rank, 1, kMedals) - 1);
  lblRank->SetText(std::to_string(rank));

  // Rows can be given new data, so the marker of the previous song is cleared first. With fewer
  // than four markers, none is lit again.
  for (const Ref<Node>& marker : lStatus) marker->SetActive(false);
  if (lStatus.size() < kMarkerCount) return;

  // A smaller number is a better place: from 8 to 5 gives 3, a rise, and from 5 to 8 gives -3, a
  // fall shown as "3". The subtraction is done in 64 bits so that it cannot overflow.
  const int64_t change = int64_t(previous) - rank;
  // The newcomer test comes first, because a previous place of 21 would otherwise count as a rise.
  const Marker marker = previous > kLastChartPlace ? kNewcomer : change > 0 ? kRise : change < 0 ? kFall : kSteady;
  lStatus[marker]->SetActive(true);
  if (marker == kRise || marker == kFall) {
    lStatus[marker]->GetInChildren<Label>(Search::All)->SetText(std::to_string(std::abs(change)));
  }
}

void ChartBanner::Reflect(Type<ChartBanner>& type) {
  type.Field("top", &ChartBanner::top).Field("bottom", &ChartBanner::bottom).Field("lbltop", &ChartBanner::lbltop);
}

void ChartBanner::Show(bool isTop, std::string_view topText) {
  top->SetActive(isTop);
  bottom->SetActive(!isTop);
  lbltop->SetText(topText);
}

void lblChartPane::SetUp(bool isTop) {
  const std::optional<DateTime> day = ParseDay(ChartRankingManager::Instance()->last_time);
  const std::string pattern = core::LocalizationManager::GetTextByID(kLastUpdatedText);
  // A time that cannot be parsed gives an empty text rather than a pattern with its "{0}" still in
  // it.
  Show(isTop, day ? Replace(pattern, "{0}", day->Format("yyyy/MM/dd")) : "");
}

void RankingChartModule::Reflect(Type<RankingChartModule>& type) {
  type.Base<UIHostModule>()
      .Field("childModule", &RankingChartModule::childModule)
      .Field("chartGui", &RankingChartModule::chartGui);
}

void RankingChartModule::SetDataInstance(std::shared_ptr<RankingChartModel> model) {
  // The base class takes the model first, because onChange reads it back through DataInstance.
  UIHostModule::SetDataInstance(std::move(model));
  onChange();
}

void RankingChartModule::onChange() {
  const auto& model = DataInstance();
  if (!model) return;
  // Without a song the child module is left as it was, while the medal and the marker are still
  // updated.
  if (model->Song) childModule->SetDataInstance(model->Song);
  chartGui->SetData(model->Rank, model->Previous);
}

void BannerChartModule::Reflect(Type<BannerChartModule>& type) {
  type.Base<UIHostModule>().Field("gui", &BannerChartModule::gui);
}

void BannerChartModule::SetDataInstance(std::shared_ptr<BannerChartModel> model) {
  UIHostModule::SetDataInstance(std::move(model));
  onChange();
}

void BannerChartModule::onChange() {
  if (DataInstance()) gui->SetUp(DataInstance()->IsTop);
}

}  // namespace tessaly::home
