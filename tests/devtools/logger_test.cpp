/*
 * Checks the text that GMLogger hands to a provider and how call stacks are written and marked.
 * The fixture's tests share static logger settings, which are reset around each of them; a
 * Recorder keeps the lines so that a test can log first and compare afterwards. The call stack
 * functions are also tried directly on plain strings.
 */
#include "devtools/logger/gm_logger.h"
#include "platform/base/text.h"
#include "platform/time/date_time.h"
#include "support/engine_test.h"

namespace tessaly::devtools::logger {

struct Recorder : ILogProvider {
  // The line is copied into the vector, so it can be read after the logging call has returned.
  void Log(const LogLine& line) override { lines.push_back(line); }
  std::vector<LogLine> lines;
};

struct Shop {
  // Current() is asked for inside Buy, and the expected sender is the bare "[Shop]". A logger made
  // from typeid shows the fully qualified name instead.
  static void Buy() { GMLogger::Current().Info("till", "paid"); }
};

/// The logger's settings belong to the process, and a scene's `LoggerConfig` changes them: each test starts from, and
/// leaves, those of a start.
class Logger : public test::EngineTest {
 protected:
  Logger() { Reset(); }
  ~Logger() override { Reset(); }
  static void Reset() {
    GMLogger::dateTimeFormat = GMLogger::kDateTimeFormat;
    GMLogger::logFormat = LogFormat::Sender | LogFormat::DateTime | LogFormat::Type;
    GMLogger::stackTrace = false;
    GMLogger::levels = {};
    GMLogger::includeFilters.clear();
    GMLogger::excludeFilters.clear();
  }
};

TEST_F(Logger, IsSilentWithoutAProviderAndFollowsTheScenesSettings) {
  const GMLogger shop = GMLogger::GetLogger(typeid(Shop));
  EXPECT_NO_THROW(shop.Warn("{unclosed"));

  const auto recorder = std::make_shared<Recorder>();
  GMLogger::AddProvider(recorder);
  // A fixed clock makes the stamp predictable: 14:05 on 3 February prints as 03/02/26 02:05, day
  // first and on a twelve-hour clock.
  host.SetUtcMicroseconds(DateTime(2026, 2, 3, 14, 5, 0, DateTime::Zone::Utc).UnixMicroseconds());
  shop.DebugFormat("{1} for {0}", {5, "harp"});
  EXPECT_EQ(recorder->lines.at(0).meta + recorder->lines[0].message,
            "[tessaly::devtools::logger::Shop] DEBUG, 03/02/26 02:05 harp for 5");

  // With the scene's settings in force the meta text keeps the sender but loses the type and the
  // time.
  test::Build(R"(<Node><LoggerConfig logTypes.errorEnabled="false" stackTrace="true"/></Node>)");
  host.Step(2);
  Shop::Buy();
  EXPECT_EQ(recorder->lines.at(1).meta + recorder->lines[1].group, "[Shop] till");
  // Every frame from the caller of the level operation outwards, this test's own among them.
  const std::vector<std::string> frames = Split(recorder->lines[1].callStack, '\n');
  // An assertion, because the first two frames are indexed next.
  ASSERT_GE(frames.size(), 3u);
  EXPECT_THAT(frames[0], testing::MatchesRegex(R"(\$@Shop:Buy \(at .*tests/devtools/logger_test\.cpp:[0-9]+\))"));
  EXPECT_THAT(frames[1],
              testing::StartsWith("$@Logger_IsSilentWithoutAProviderAndFollowsTheScenesSettings_Test:TestBody (at "));
  shop.Error("dropped");
  // With errors switched off "dropped" leaves no line, so the exception is the third one recorded.
  // It still gets through, with its type and what() text added below the message.
  shop.Exception("Cannot pay", std::runtime_error("no coins"));
  EXPECT_EQ(recorder->lines.at(2).message, "Cannot pay\nstd::runtime_error: no coins\n");
}

TEST(CallStackLine, TurnsBackslashesToSlashesAndCutsPathsAtAssets) {
  // Namespaces, template arguments, parameters and the trailing const go, leaving class and
  // method.
  EXPECT_EQ(CallStackLine("void game::Shop<int>::Buy(int) const", "C:\\Game\\Assets\\Shop.cs", 7),
            "$@Shop:Buy (at Assets/Shop.cs:7)\n");
  // The parentheses of the anonymous namespace must not be taken for the parameter list. A path
  // without Assets is kept whole.
  EXPECT_EQ(CallStackLine("game::(anonymous namespace)::Till::Open()", "src\\till.cpp", 3),
            "$@Till:Open (at src/till.cpp:3)\n");
  // A free function has nothing before the colon, and this line gets "$" rather than "$@".
  EXPECT_EQ(CallStackLine("main", "", 0), "$:main\n");
}

TEST_F(Logger, MarksTheFramesOfACallStack) {
  // Two spellings of a frame have to be recognised: "(at file:line)" and "[offset] in file:line".
  const std::string first = "Shop:Buy (Int32) (at src/shop.cpp:12)\n", second = "Main () [0x1f] in main.cpp:3\n";
  const std::string text = "Oops!\n" + first + "--\n" + second + "lost";
  const std::string frames = "$@" + first + "$--\n$@" + second;
  // Frames get "$@" and the line between them "$", while the text after the last frame is dropped.
  EXPECT_EQ(GMLogger::FormatCallstack(text), "$Oops!\n" + frames);
  // The split form returns the message apart and without its "$".
  EXPECT_EQ(GMLogger::BreakMessageAndFormatCallstack(text), std::pair(std::string("Oops!\n"), frames));
  EXPECT_EQ(GMLogger::FormatCallstack("no frames"), "no frames");
}

}  // namespace tessaly::devtools::logger
