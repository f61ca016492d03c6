/*
 * Drives the text table through its static calls, with a headless engine that lasts as long as the
 * fixture. A table is parsed from one string, and the chosen language index then decides which
 * text an id gives. The chosen language is kept in the run's folder and outlives the host, while
 * the parsed texts do not, so a new run has to parse before it can look anything up.
 */
#include "core/bus/message_bus.h"
#include "core/localization/localization_manager.h"
#include "platform/data/assets.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

using Texts = LocalizationManager;

// Id 7 has two rows with one text each in the same column: the first is read as English and the
// second as Vietnamese, so a repeated id adds to the texts of that id in language order.
constexpr std::string_view kTable =
    "id\tnote\tEnglish\tVietnamese\r\n"
    "1\t\tHello\tXin chào\r\n"
    "\r\n"
    " 7 \tnote\tone\\ntwo \\ three\r\n"
    "7\t\tappended";

class Localization : public testing::Test {
 protected:
  test::TempFolder folder;
  test::LogWatch log;
  // An optional, because emplace ends the old run before it starts the next one over the same
  // folder.
  std::optional<HeadlessHost> host{std::in_place, LaunchOptions{folder.Path(), ""}};
};

TEST_F(Localization, ALanguageChangeIsAnnouncedAndSurvivesARestart) {
  ASSERT_TRUE(Texts::ParseLocalization(kTable));
  EXPECT_EQ(Texts::GetTextByID(7), "one\ntwo \\ three");
  EXPECT_EQ(Texts::GetTextByID(999), "{999}");

  int updates = 0;
  MessageBus::Subscribe(MessageBusType::LocalizeUpdate, {&log, [&](const Message&) { ++updates; }});
  host->Step();
  Texts::ChangeIndexLocal(2);
  Texts::ChangeIndexLocal(-1);
  EXPECT_EQ(Texts::GetTextByID(7), "{7}") << "no language has a negative index";
  Texts::ChangeIndexLocal(Texts::FindLanguage("Vietnamese").value());
  host->Step();
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(log.TakeErrors("indexLocalize is out of range"), 1);

  host.emplace(LaunchOptions{folder.Path(), ""});
  EXPECT_EQ(Texts::GetTextByID(1), "{1}");
  ASSERT_TRUE(Texts::ParseLocalization(kTable));
  EXPECT_EQ(Texts::GetTextByID(1), "Xin chào");
  EXPECT_EQ(Texts::GetTextByID(7), "appended");
}

TEST_F(Localization, ABadTableLeavesTheOldTextsAndARetryWorks) {
  // Parsing the good table at the top of each round also tries it straight after the failure of
  // the round before.
  for (const char* bad : {"", "i\tn\tA\r\nx\t\ta\r\n", "i\tn\tA\r\n2\t\ta\r\n", "i\tn\tA\r\n\t\ta\r\n",
                          "i\tn\tA\tA\r\n1\t\ta\tb\r\n", "i\tn\tA\n1\t\ta\n2\t\tb\n"}) {
    ASSERT_TRUE(Texts::ParseLocalization(kTable));
    EXPECT_FALSE(Texts::ParseLocalization(bad)) << bad;
    EXPECT_FALSE(Texts::IsInit());
    EXPECT_EQ(log.TakeErrors(), 1);
    EXPECT_EQ(Texts::GetTextByID(1), "Hello");
  }
}

TEST_F(Localization, AServersTextThatIsNoPatternForItsValuesGivesNothing) {
  // A damaged table loses texts, and a missing one reads "{id}", which no value fits.
  ASSERT_TRUE(Texts::ParseLocalization("id\tnote\tEnglish\r\n1\t\tLevel {0}\r\n2\t\tLevel {1}\r\n"));
  EXPECT_EQ(Texts::FormatTextByID(1, 5), "Level 5");
  EXPECT_EQ(Texts::FormatTextByID(2, 5), std::nullopt);
  EXPECT_EQ(Texts::FormatTextByID(2601, 5), std::nullopt);
}

TEST_F(Localization, TheShippedTableHasThreeLanguages) {
  ASSERT_TRUE(Texts::ParseLocalization(Assets::Read("server/config/localization.txt").value()));
  EXPECT_EQ(Texts::MaxIndexLanguage(), 2);
  EXPECT_EQ(Texts::IndexLocalization().back().name, "Spanish");
}

}  // namespace
}  // namespace tessaly::core
