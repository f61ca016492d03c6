// The weekly chart: its sale and its rows.
#include "home/chart/chart_ranking_manager.h"
#include "home/chart/chart_rows.h"
#include "home/intro_fixture.h"
#include "home/ui_main_menu.h"
#include "platform/data/json.h"
#include "platform/scene/templates.h"
#include "state/game_manager.h"

namespace tessaly::home {
namespace {

using state::GameManager;
using state::RemoteConfigs;
using testing::ElementsAre;
using testing::IsEmpty;

// Puts a weekly chart into the game's shared tables, loads it through the manager and checks which
// songs get a discount, then checks how the chart's banner and rows show it. The sale tests go
// through one helper that installs the table and the discounts before the manager loads, because
// the manager works from that shared state. The test of the rows needs real templates and songs,
// so it runs the whole game and hands models to the modules itself.
class Chart : public test::EngineTest {
 protected:
  /// As a start of the game would, with a chart of the songs 1 to `songs`.
  static ChartRankingManager& Start(const std::string& week, int songs, std::vector<float> discounts) {
    // The doubled braces come out of fmt as single ones, so only `week` is filled in. The list
    // starts empty and the loop below adds the songs.
    auto table = FromJson<ChartDataParseResult>(fmt::format(R"({{"last_time": "{}", "data": []}})", week));
    // Id and place are the same number, so songs 4 and 5 stand fourth and fifth, and a chart of 4
    // songs has no fifth place.
    for (int place = 1; place <= songs; ++place) table.data->push_back({.id = place, .rank = place});
    GameManager::Instance()->chartRanking = std::make_shared<ChartRakingConfig>(table);
    RemoteConfigs().listSaleInChart = std::move(discounts);

    // With the earlier manager gone, a second Start acts like a restart, and a discount that
    // outlives it cannot have been held by that manager.
    if (const auto earlier = ChartRankingManager::Instance()) earlier->GetNode().Destroy();
    ChartRankingManager& chart = *ChartRankingManager::Instance();
    EXPECT_TRUE(chart.InitRankChart());
    // Loading the ranking alone puts nothing on sale; the discount appears only after
    // InitChartSale.
    EXPECT_FALSE(chart.CheckSaleoffId(4));
    chart.InitChartSale();
    return chart;
  }

  static std::vector<float> Discounts(const ChartRankingManager& chart) {
    // Song 5 is asked for through SongInTopChart, so both lookups are held to the same discount.
    // Songs 3 and 6 are the neighbours that must stay at 0.
    return {chart.GetSaleoffVal(3), chart.GetSaleoffVal(4), chart.SongInTopChart(5), chart.GetSaleoffVal(6)};
  }
};

TEST_F(Chart, TheSaleIsDrawnOnceAWeekForTheFourthAndFifthSongs) {
  // Lists of one discount leave nothing to chance. The second start offers only 0.2 but still
  // gives 0.1, because week 1 has had its draw; a new week takes the new value.
  EXPECT_THAT(Discounts(Start("week 1", 6, {0.1f})), ElementsAre(0, 0.1f, 0.1f, 0));
  EXPECT_THAT(Discounts(Start("week 1", 6, {0.2f})), ElementsAre(0, 0.1f, 0.1f, 0));
  EXPECT_THAT(Discounts(Start("week 2", 6, {0.2f})), ElementsAre(0, 0.2f, 0.2f, 0));
  EXPECT_THAT(Discounts(Start("week 3", 4, {0.3f})), ElementsAre(0, 0.3f, 0, 0));
  EXPECT_THAT(Discounts(Start("week 4", 6, {})), ElementsAre(0, 0, 0, 0));
  // Set before Start, which runs InitChartSale. Start replaces the list of discounts but leaves
  // this switch alone.
  RemoteConfigs().saleSongInChart = false;
  const ChartRankingManager& chart = Start("week 5", 6, {0.1f});
  EXPECT_FALSE(chart.CheckSaleoffId(4));
  // Being in the chart does not depend on the sale: song 6 of 6 is in, song 7 is not.
  EXPECT_TRUE(chart.IsSongInChart(6) && !chart.IsSongInChart(7));
}

TEST_F(Chart, AMissingOrIncompleteTableIsRefused) {
  EXPECT_FALSE(ChartRankingManager::Instance()->InitRankChart());
  EXPECT_EQ(log.TakeErrors("Cannot load chart ranking"), 1);
  // Now a config exists and names a week but carries no table, so the refusal is logged as a parse
  // error and not as a load error.
  GameManager::Instance()->chartRanking = std::make_shared<ChartRakingConfig>(ChartRakingConfig{"", "week 1", {}});
  EXPECT_FALSE(ChartRankingManager::Instance()->InitRankChart());
  EXPECT_EQ(log.TakeErrors("Cannot parse chart ranking"), 1);
}

TEST(ChartRows, ShowTheMedalTheMoveAndTheDayOfTheUpdate) {
  test::AtHome game;
  const Ref<UIMainMenu> menu = ui::UIHost::Instance()->GetHandler<UIMainMenu>();
  const Ref<Node> page =
      test::Build("<Node anchor='fill'><Image style='screen'/><VerticalStack spacing='24' padding='0 40'/></Node>",
                  ui::UIHost::Instance()->dialogRoot);

  const Ref<Node> banner = Templates::Instantiate("Rows/BannerChartModel", page);
  const auto bannerTexts = [&](bool isTop, const char* lastTime) {
    // The date is read from the manager and not from the model, so it has to be in place before
    // the model is set.
    ChartRankingManager::Instance()->last_time = lastTime;
    const auto model = std::make_shared<BannerChartModel>();
    model->IsTop = isTop;
    banner->Get<BannerChartModule>()->SetDataInstance(model);
    game.host.Step(2);
    return game.ui.Texts(banner);
  };
  // Without IsTop the date is left out even when it is valid. With IsTop, "soon" cannot be read as
  // a date and its line is dropped, while "2025-03-10 08:00:00" loses its time and gets slashes.
  EXPECT_THAT(bannerTexts(false, "2025-03-10"), ElementsAre("A new chart comes every week"));
  EXPECT_THAT(bannerTexts(true, "soon"), ElementsAre("This week's chart"));
  EXPECT_THAT(bannerTexts(true, "2025-03-10 08:00:00"), ElementsAre("This week's chart", "Last updated: 2025/03/10"));

  // The number beside the rank is the distance moved, without a sign: 5 to 2 and 4 to 7 both give
  // 3. A previous place of 20 still counts as a rise of 19, but 25 makes a newcomer, and an
  // unchanged place shows no number.
  const struct {
    int rank, previous;
    const char *medal, *marker, *texts;
  } places[] = {{1, 25, "medal_gold", "Newcomer", "1 NEW"},
                {1, 20, "medal_gold", "Rise", "1 19"},
                {2, 5, "medal_silver", "Rise", "2 3"},
                {3, 3, "medal_bronze", "Steady", "3"},
                {7, 4, "medal_plain", "Fall", "7 3"}};
  for (const auto& [rank, previous, medal, marker, texts] : places) {
    const auto model = std::make_shared<RankingChartModel>();
    model->Rank = rank;
    model->Previous = previous;
    // The rank doubles as the song's id here, so a rank added to the table must also be the id of
    // a song in the catalog.
    model->Song = menu->GetSongModelFromId(rank);
    const Ref<Node> row = Templates::Instantiate("Rows/RankingChartModel", page);
    row->Get<RankingChartModule>()->SetDataInstance(model);
    game.host.Step(2);
    EXPECT_EQ(row->Find("Medal")->Get<Image>()->sprite->name, medal);
    EXPECT_TRUE(row->Find(marker)->IsActive()) << marker;
    EXPECT_EQ(fmt::format("{}", fmt::join(game.ui.Texts(row->Find("Place")), " ")), texts);
    EXPECT_THAT(game.ui.Texts(row), testing::Contains(model->Song->SongName));
  }
  // The banner and the five rows are still on the page, so one pass covers their texts together.
  EXPECT_THAT(game.TextFaultsInEveryLanguage(), IsEmpty());
  game.Look("chart");
}

TEST_F(Chart, ThePlainBannerClearsItsLabel) {
  const Ref<Node> banner = test::Build(R"(<Node><lblChart top="#Top" bottom="#Bottom" lbltop="#Top"/>
      <Node name="Top"><Label text="old"/></Node><Node name="Bottom"/></Node>)");
  // Empty data must blank the old text of the top label, while the bottom node is switched off as
  // a whole.
  banner->Get<lblChart>()->SetUp({});
  EXPECT_EQ(banner->Find("Top")->Get<Label>()->Text(), "");
  EXPECT_FALSE(banner->Find("Bottom")->IsActive());
}

}  // namespace
}  // namespace tessaly::home
