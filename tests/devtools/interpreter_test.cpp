/*
 * Feeds console lines to ConsoleCommands::ExecuteCommand and compares the answers as exact text.
 * The fixture first swaps the process-wide command table for an empty one, so a test must register
 * its own provider, either the small Calculator or GMCommand, before short command names can
 * resolve. A refusal comes back as an "ERROR: ..." string, which the Unknown and NoMatch helpers
 * build.
 */
#include <gmock/gmock.h>

#include "devtools/console/console_commands.h"
#include "devtools/console/gm_command.h"
#include "platform/base/text.h"
#include "support/engine_test.h"

namespace tessaly::devtools {
namespace {

// Its methods cover different parameter kinds: text, integers, a list, a flag and a vector, plus
// one that takes nothing and throws. Echo alone reads instance state, so its prefix shows which
// object a command ran on.
struct Calculator : Object {
  static void Reflect(Type<Calculator>& type) {
    type.Method("Echo", &Calculator::Echo)
        .Method("Add", &Calculator::Add)
        .Method("Sum", &Calculator::Sum)
        .Method("Not", &Calculator::Not)
        .Method("Area", &Calculator::Area)
        .Method("Fail", &Calculator::Fail);
  }

  std::string Echo(const std::string& text) const { return prefix + text; }
  static int Add(int a, int b) { return a + b; }
  // Only the two ends are added, so (1 5 9) gives 1 + 9 = 10 and not 15. The empty case is tested
  // first because front() on an empty vector is undefined.
  static int Sum(const std::vector<int>& numbers) { return numbers.empty() ? 0 : numbers.front() + numbers.back(); }
  static bool Not(bool on) { return !on; }
  static float Area(Vec2 size) { return size.x * size.y; }
  static void Fail() { throw Error("broken"); }

  std::string prefix;
};
REGISTER_CLASS(Calculator);

std::string Answer(std::string_view line) { return ConsoleCommands::ExecuteCommand(line); }
std::string Unknown(const std::string& name) { return "ERROR: Unknown command \"" + name + "\""; }
std::string NoMatch(const std::string& name, const std::string& arguments) {
  return fmt::format("ERROR: Could not find matching parameter list for command \"{}\" with parameters [{}].", name,
                     arguments);
}

/// The registry serves the whole process: each test starts with an empty one, and the one that the tests before it
/// filled comes back after it.
class Interpreter : public test::EngineTest {
 protected:
  // The exchange returns the table it replaces, which the destructor must hand back.
  Interpreter() : kept(ConsoleCommands::ExchangeCommands({})) {}
  ~Interpreter() override { ConsoleCommands::ExchangeCommands(std::move(kept)); }

  std::map<std::string, ConsoleCommands::Overloads> kept;
};

TEST_F(Interpreter, RunsLinesOrSaysWhyNot) {
  Calculator calculator;
  ConsoleCommands::AddCommandProvider(&calculator);
  // Names match in either case, but an error repeats the name as typed. Brackets and braces run
  // first and pass on their answer: [add 2 3] is 5, [add 1 5] is 6, {add 4 5} is 9, so the line
  // gives 15. Parentheses build a list, which can serve as the argument list or fill one vector,
  // and which errors print as Object[]. A class name before the dot finds a method even when, as
  // with gmcommand here, the test added no such provider.
  const std::pair<std::string, std::string> cases[] = {
      {"  ", ""},
      {"ADD 2   -5", "-3"},
      {R"(echo "two \"quoted\" words")", R"(two "quoted" words)"},
      {"echo a\tb", "a\tb"},
      {"echo \"open", "\"open"},
      {"echo [open", "[open"},
      {"add [add 1 [add 2 3]] {add 4 5}", "15"},
      {"[echo add] 1 2", "3"},
      {"add (1 2) dropped", "3"},
      {"sum (1 5 9)", "10"},
      {"sum ()", "0"},
      {"not YES", "False"},
      {"not 0", "True"},
      {"area 2 1.5", "3"},
      {"area (2 4)", "8"},
      {"add", NoMatch("add", "")},
      {"Add 1 2 3", NoMatch("Add", "1 2 3")},
      {"add 1 99999999999", NoMatch("add", "1 99999999999")},
      {"add ([add 1 1] 2)", NoMatch("add", "Object[]")},
      {"echo (a (b c) d)", NoMatch("echo", "Object[] d)")},
      {"add [echo {b] c}", NoMatch("add", "{b c}")},
      {"not maybe", NoMatch("not", "maybe")},
      {"area 2", NoMatch("area", "2")},
      {"echo [Nope]", Unknown("Nope")},
      {"[] 1", Unknown("")},
      {"(add 1 2)", Unknown("Object[]")},
      {"Calculator.Add 1 2", "3"},
      {"gmcommand.checkquality", "Fantastic (5)"},
      {"Gameplay.GMSetAutoPlay", NoMatch("Gameplay.GMSetAutoPlay", "")},
      {std::string(50000, '[') + std::string(50000, ']'), "ERROR: Commands are nested more than 32 deep."},
  };
  // The last line is 100000 brackets long, so a failure prints just its first 60 characters.
  for (const auto& [line, result] : cases) EXPECT_EQ(Answer(line), result) << line.substr(0, 60);

  // An exception thrown by the command passes through to the caller instead of becoming an ERROR
  // answer.
  EXPECT_THROW(Answer("fail"), Error);
  Calculator other;
  other.prefix = "+";
  // The given object serves the nested command too: the inner echo gives "+x" and the outer one
  // puts a second plus before it.
  EXPECT_EQ(ConsoleCommands::ExecuteCommand("echo [echo x]", &other), "++x");
}

TEST_F(Interpreter, HelpListsTheCommandTableOnce) {
  std::unique_ptr<GMCommand> provider;
  GMCommand::RegisterOnce(provider);
  // A second registration with the same pointer must add nothing, or the declarations joined below
  // would repeat.
  GMCommand::RegisterOnce(provider);

  const std::vector<std::string> lines = Split(Answer("HELP"), '\n');
  EXPECT_EQ(lines.front(), std::string(23, '-'));
  EXPECT_EQ(lines[lines.size() - 2], std::string(22, '-'));
  std::string declarations;
  // A command takes three lines, the first holding its declaration. Dropping that line's first
  // character leaves a space, which separates the joined names. The bound keeps the closing rule
  // out.
  for (size_t line = 1; line + 2 < lines.size(); line += 3) declarations += lines[line].substr(1);
  // The order ignores case, and overloads such as the two of Help are listed separately.
  EXPECT_EQ(declarations,
            " addcoin (Int32 n) adddiamond (Int32 n) addlevel (Int32 a) AdsFull() AdsReward() appsflyerid()"
            " changeLocalIndex (Int32 index) CheckQuality() clearall() cleardata() clearpreference() closegm()"
            " deletesongquestid() detectLanguage() forcesendnotification() Help() Help (String command) InitAds()"
            " opengm() popupfacebookconnect() PopUpMaxStorage() Quality (Int32 value) savedata() showrating()"
            " syncline() testconfig (Int32 val) unlocksong()");

  const std::string rule = std::string(89, '-') + "\n";
  EXPECT_EQ(Answer("help (Quality)"),
            rule + "> Quality (Int32 value)\n> Change current quality settings.\n" +
                "> Params> 0: Fastest, 1: Fast, 2: Simple, 3: Good, 4: Beautiful, 5: Fantastic.\n" + rule);
  EXPECT_EQ(Answer("help NoSuch"), "Command \"NoSuch\" not found.");
  EXPECT_EQ(Answer("quality 3"), "Quality now set to: Good (3)");
}

}  // namespace
}  // namespace tessaly::devtools
