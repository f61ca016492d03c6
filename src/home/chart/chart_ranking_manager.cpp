/*
 * Holds the week's chart rows and decides which of its songs are on sale. InitRankChart has to run
 * before InitChartSale, because the sale is matched against last_time and drawn from the rows in
 * data. The draw is saved to a file under the week's stamp, so a later start in the same week
 * takes up the same discounts instead of drawing new ones.
 */
#include "home/chart/chart_ranking_manager.h"

#include <algorithm>

#include "core/bus/message_bus.h"
#include "core/files/generic_save_load.h"
#include "platform/time/random.h"
#include "state/game_manager.h"

namespace tessaly::home {

using core::GenericSaveLoad;

REGISTER_CLASS(ChartRankingManager);

void ChartDataParseItem::Reflect(Type<ChartDataParseItem>& type) {
  type.Field("id", &ChartDataParseItem::id)
      .Field("point", &ChartDataParseItem::point)
      .Field("rank", &ChartDataParseItem::rank)
      .Field("previous", &ChartDataParseItem::previous);
}

void ChartRakingConfig::Reflect(Type<ChartRakingConfig>& type) {
  type.Field("extra", &ChartRakingConfig::extra)
      .Field("last_time", &ChartRakingConfig::last_time)
      .Field("data", &ChartRakingConfig::data);
}

void ChartDataParseResult::Reflect(Type<ChartDataParseResult>& type) {
  type.Base<ChartRakingConfig>().Field("result_code", &ChartDataParseResult::result_code);
}

void ChartSaleModel::Reflect(Type<ChartSaleModel>& type) {
  type.Field("last_time_update", &ChartSaleModel::last_time_update)
      .Field("dic_song_sale", &ChartSaleModel::dic_song_sale);
}

// Both optional parts must be present before anything is copied, so a failure leaves last_time and
// data as they were. The log says "load" when there is no table at all, and "parse" when the table
// lacks its time or its rows.
bool ChartRankingManager::InitRankChart() {
  const auto& table = state::GameManager::Instance()->chartRanking;
  if (!table || !table->last_time || !table->data) {
    Log::Error("Cannot {} chart ranking", table ? "parse" : "load");
    return false;
  }
  last_time = *table->last_time;
  data.insert(data.end(), table->data->begin(), table->data->end());
  return true;
}

void ChartRankingManager::InitChartSale() {
  // Leaving here keeps chartSaleInited false, and CheckSaleoffId then answers false for every
  // song.
  if (!state::RemoteConfigs().saleSongInChart) return;
  chart_sale_model = GenericSaveLoad::LoadObjectFromFile<ChartSaleModel>(SONGCHARTDATA);
  // A file stamped with another update time belongs to another chart, so its discounts are
  // replaced.
  if (chart_sale_model.last_time_update != last_time) AddNewChartSaleInWeek();
  core::MessageBus::Annouce({core::MessageBusType::ChartNotifySale});
  chartSaleInited = true;
}

void ChartRankingManager::AddNewChartSaleInWeek() {
  // Cleared before the check for rows, so that an empty chart does not keep an earlier week's
  // discounts in memory. In that case the file is left alone.
  chart_sale_model = {};
  if (data.empty()) return;

  chart_sale_model.last_time_update = last_time;
  const std::vector<float>& discounts = state::RemoteConfigs().listSaleInChart;
  // Rows count from 0, so 3 and 4 are the fourth and fifth places. A chart of four rows gets one
  // discount: row 3 passes, and row 4 ends the loop.
  for (const size_t row : {3, 4}) {
    if (row >= data.size() || discounts.empty()) break;
    chart_sale_model.dic_song_sale[data[row].id] = discounts[Random::Range(0, int(discounts.size()))];
  }
  // Saved even if no discount was drawn, so that the stamp still marks this week as done.
  GenericSaveLoad::SaveObjectToFile(chart_sale_model, SONGCHARTDATA);
}

bool ChartRankingManager::IsSongInChart(int id) const {
  return std::ranges::count(data, id, &ChartDataParseItem::id) > 0;
}

}  // namespace tessaly::home
