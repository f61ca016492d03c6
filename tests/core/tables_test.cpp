/*
 * Loads tab-separated text into a table of records and looks the records up through indices on
 * named fields. The record type says how its columns map to members, and the table builds its
 * indices in the hook for loaded data. A load replaces the records, an append adds to them, and
 * text that fails to parse leaves them as they were.
 */
#include <algorithm>

#include "core/tables/g_config_data_table.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

struct Quest {
  static void Reflect(Type<Quest>& type) {
    type.Field("id", &Quest::id).Field("day", &Quest::day).Field("reward", &Quest::reward, {.whenEmpty = "-1"});
  }

  int id = 0;
  std::string day;
  int reward = 0;
};

class QuestTable : public GConfigDataTable<Quest> {
  void OnDataLoaded() override {
    RebuildIndexField<int>("id");
    RebuildIndexField<std::string>("day");
  }
};

constexpr std::string_view kQuests = "id\tday\treward\r\n1\tMon\t5\r\n  // note\r\n\r\n2\tMon\t\r\n3\tTue\t7";

auto Fails(const char* message) { return testing::ThrowsMessage<Error>(testing::StrEq(message)); }

using Tables = test::EngineTest;

TEST_F(Tables, IndicesFindTheFirstRecordAndShareTheirLists) {
  QuestTable table;
  ASSERT_TRUE(table.AppendConfigFromData(kQuests));
  EXPECT_EQ(table.GetName(), "QuestTable");
  EXPECT_EQ(table.FindRecordByIndex("id", 2)->reward, -1);
  EXPECT_FALSE(table.FindRecordByIndex("id", 9));
  EXPECT_FALSE(table.FindRecordsByIndex("day", "mon"));
  EXPECT_EQ(table.FindRecordsByIndex("day", "Tue")->size(), 1u);

  // The list belongs to the index itself, so reversing it changes which Monday quest counts as the
  // first.
  std::ranges::reverse(*table.FindRecordsByIndex("day", "Mon"));
  EXPECT_EQ(table.FindRecordByIndex("day", "Mon")->id, 2);

  table.AppendConfigFromData(kQuests);
  EXPECT_EQ(table.Count(), 6);
  EXPECT_EQ(table.FindRecordByIndex("id", 3), table.records[2]);
  table.LoadFromString(kQuests);
  EXPECT_EQ(table.Count(), 3);
}

TEST_F(Tables, MisuseThrowsAndABadLineAddsNothing) {
  QuestTable table;
  table.LoadFromString("only a header");
  EXPECT_TRUE(table.IsLoaded());
  // An index over no records counts as missing, so the lookup throws, where an unknown key among
  // loaded records gives null.
  EXPECT_THAT([&] { table.FindRecordByIndex("id", 1); }, Fails("Index not found 1: id"));
  EXPECT_THAT([&] { table.FindRecordsByIndex("", 1); }, Fails("Index not found 2."));
  EXPECT_THAT([&] { table.LoadFromString(""); }, Fails("Content is null or empty"));
  EXPECT_THAT([&] { table.LoadFromAssetPath("absent"); }, Fails("Asset data is invalid"));

  table.LoadFromString(kQuests);
  EXPECT_THAT([&] { table.FindRecordByIndex("id", "1"); }, Fails("Index type and search key mismatch"));
  EXPECT_THAT([&] { table.RebuildIndexField<int>("Id"); }, Fails("Field [Id] not found"));

  // The row of quest 4 comes before the bad one and is still not added.
  EXPECT_FALSE(table.AppendConfigFromData("h\n4\tWed\t1\n\tThu\t1"));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(log.TakeErrors("Fail To Parse configSongData:"), 1);
}

}  // namespace
}  // namespace tessaly::core
