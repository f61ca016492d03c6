// The weekly song chart, and the sale on its fourth and fifth songs. Nothing loads the chart's table yet.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/base/singleton.h"

namespace tessaly::home {

struct ChartDataParseItem {
  static void Reflect(Type<ChartDataParseItem>& type);

  int id = 0;  ///< The song's.
  int point = 0;
  int rank = 0;      ///< From 1.
  int previous = 0;  ///< Last week's place; 21 or more for a newcomer.
};

/// The table that `GameManager::chartRanking` holds.
struct ChartRakingConfig {
  static void Reflect(Type<ChartRakingConfig>& type);

  std::string extra;
  /// The time of the last update, which names the chart's week.
  std::optional<std::string> last_time;
  std::optional<std::vector<ChartDataParseItem>> data;
};

/// The table as a server answers with it.
struct ChartDataParseResult : ChartRakingConfig {
  static void Reflect(Type<ChartDataParseResult>& type);

  int result_code = 0;
};

struct ChartSaleModel {
  static void Reflect(Type<ChartSaleModel>& type);

  std::string last_time_update;
  /// The discount, as a fraction, by song id.
  std::map<int, float> dic_song_sale;
};

class ChartRankingManager : public core::SingletonMono<ChartRankingManager> {
 public:
  /// The sale's file.
  static constexpr char SONGCHARTDATA[] = "chartdata@velmora";
  static constexpr char CACHE_CHAR_NOTIFY[] = "CACHE_CHAR_NOTIFY@velmora";
  /// For whoever wants to hear of the chart's songs; nothing raises it yet.
  static inline Callback<> onCallbackGetCharSong;

  /// Appends the rows of the game manager's table; false, with an error line, when there is none to be had.
  bool InitRankChart();
  /// Loads this week's sale or draws it, unless the remote configuration has sales switched off.
  void InitChartSale();
  /// Draws and saves. A place that the chart does not have gets no discount.
  void AddNewChartSaleInWeek();

  bool IsSongInChart(int id) const;
  /// No song is on sale until `InitChartSale` has run.
  bool CheckSaleoffId(int id) const { return chartSaleInited && chart_sale_model.dic_song_sale.contains(id); }
  float GetSaleoffVal(int id) const { return CheckSaleoffId(id) ? chart_sale_model.dic_song_sale.at(id) : 0; }
  float SongInTopChart(int idSong) const { return GetSaleoffVal(idSong); }

  std::vector<ChartDataParseItem> data;
  std::string last_time;
  bool chartSaleInited = false;

 private:
  ChartSaleModel chart_sale_model;
};

}  // namespace tessaly::home
