/*
 * Checks the arithmetic behind a run without any scene: how a list of change points and factors
 * turns a time into a speed and a position in the track, and how the number of tiles in a song
 * turns into the thresholds for its awards.
 */
#include <gmock/gmock.h>

#include <climits>

#include "gameplay/run/speed_table.h"
#include "gameplay/run/star_records.h"

namespace tessaly::gameplay {
namespace {

TEST(SpeedTable, GivesEachSegmentItsFactorAndItsShareOfTheTrack) {
  const SpeedTable table({0, 30, 60}, {1, 2, 4});
  const struct {
    // At 80 the track has played 30/1 + 30/2 + 20/4 = 50. A change point still belongs to the
    // segment before it, so the factor at 30 is 1.
    float time, factor, audioTime;
  } rows[] = {{10, 1, 10}, {30, 1, 30}, {40, 2, 35}, {60, 2, 45}, {80, 4, 50}};
  for (const auto& row : rows) {
    EXPECT_EQ(table.FactorAt(row.time), row.factor) << row.time;
    EXPECT_EQ(table.AudioTimeOf(row.time), row.audioTime) << row.time;
  }
}

TEST(SpeedTable, KeepsAnEvenSpeedWhenItCannotBePlayed) {
  // Missing times, missing factors, lists of unequal length and a zero factor each make the whole
  // table fall back to factor 1.
  for (const SpeedTable& table : {SpeedTable({}, {}), SpeedTable({0}, {}), SpeedTable({}, {2}), SpeedTable({0, 5}, {2}),
                                  SpeedTable({0, 5}, {2, 0})}) {
    EXPECT_EQ(table.FactorAt(7), 1);
    EXPECT_EQ(table.AudioTimeOf(7), 7);
  }
}

TEST(StarRecords, RoundsThirdsUpAndEndsOutOfReach) {
  const auto listed = [](const StarRecords& records) {
    std::vector<int> list;
    for (int i = 0; i < records.Count(); ++i) list.push_back(records[i]);
    return list;
  };
  EXPECT_THAT(listed({100, false}), testing::ElementsAre(34, 67, 100, 134, 200, 300, 10'000'000));
  EXPECT_THAT(listed({99, false}), testing::ElementsAre(33, 66, 99, 132, 198, 297, 9'900'000));
  // The last threshold is 100,000 times the first number, here three thousand million, which does
  // not fit an int and is held at INT_MAX.
  EXPECT_THAT(listed({30'000, true}), testing::ElementsAre(30'000, 60'000, 90'000, INT_MAX));
}

TEST(StarRecords, AwardsOnlyInsideTheWindowAndMeasuresTheWayThere) {
  // The thresholds for 30 tiles are 10, 20, 30, 40, 60, 90 and 3,000,000. Award 0 is due from 10
  // up to but not including 20, and 15 tiles are half of the way from 10 to 20.
  const StarRecords records(30, false);
  EXPECT_FALSE(records.IsDue(0, 9));
  EXPECT_TRUE(records.IsDue(0, 19));
  EXPECT_FALSE(records.IsDue(0, 20));
  EXPECT_FALSE(records.IsDue(6, INT_MAX));
  EXPECT_EQ(records.PercentToNext(1, 15), 50);
  EXPECT_EQ(records.PercentToNext(6, 100), 0);
  EXPECT_EQ(records.GetNumTilesForNextPoint(3), 20);
  EXPECT_EQ(records.GetNumTilesForNextPoint(6), -1);
  EXPECT_EQ(records.GetNumTileTillNextStar(1, 15), 5);
  EXPECT_EQ(records.GetNumTileTillNextStar(7, 15), -1);
}

}  // namespace
}  // namespace tessaly::gameplay
