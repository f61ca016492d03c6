/*
 * Exercises the data layer through two reflected records, Row and Save, whose Reflect functions
 * tell the JSON and table readers which fields exist. JSON text goes into a Save and back out,
 * table lines become Rows, and the errors raised for bad input are checked for what they mention.
 * The remaining tests cover Value conversions, pattern formatting and text beyond ASCII, which
 * need no record.
 */
#include <gmock/gmock.h>

#include <map>

#include "platform/base/error.h"
#include "platform/base/text.h"
#include "platform/data/json.h"
#include "platform/data/table.h"
#include "platform/reflect/pattern.h"

namespace tessaly {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

NAMED_ENUM(Mood, Calm, Wild = 7);

struct Row {
  static void Reflect(Type<Row>& type) {
    // whenEmpty fills a table cell that is present but blank. It does not apply to a key absent
    // from JSON, where speed stays 0.0, nor to a row that ends before this column, which is an
    // error.
    type.Field("id", &Row::id).Field("name", &Row::name).Field("speed", &Row::speed, {.whenEmpty = "1.5"});
    // Optional lets a table row stop before this column; the field then keeps Calm.
    type.Field("mood", &Row::mood, {.optional = true});
  }
  int id = 0;
  std::string name;
  float speed = 0;
  Mood mood = Mood::Calm;
};

struct Save : Row {
  static void Reflect(Type<Save>& type) {
    type.Base<Row>().Field("ticks", &Save::ticks).Field("stars", &Save::stars).Field("note", &Save::note);
    type.Field("rows", &Save::rows).Field("extra", &Save::extra);
  }
  int64_t ticks = 0;
  // Starts non-empty so that a reader which appended to the default, or left it alone, would be
  // caught.
  std::vector<int> stars{9};
  std::optional<std::string> note;
  std::map<int, std::shared_ptr<Row>> rows;
  ValueMap extra;
};

TEST(Json, ARecordRoundTripsExactly) {
  // The ticks value is above 2^53, so passing through a double would change its last digit;
  // 5000000000 likewise needs more than 32 bits. A filled map is written as a list of Key and
  // Value pairs.
  const std::string text = R"({"id":1,"name":"é","speed":0.1,"mood":"Wild","ticks":638000000000000001,"stars":[1,2],)"
                           R"("note":null,"rows":[{"Key":4,"Value":{"id":4,"name":"","speed":2.0,"mood":"Calm"}}],)"
                           R"("extra":{"z":[1,true,"x"],"a":{"n":5000000000}}})";
  EXPECT_EQ(ToJson(FromJson<Save>(text)), text);
  // Loose input is converted: "12" to a number, 3 to text, 7 to Wild. An empty object clears the
  // list, the unknown key is ignored, and omitNulls drops note.
  EXPECT_EQ(ToJson(FromJson<Save>(R"({"id":"12","name":3,"mood":7,"stars":{},"new":1})"), {.omitNulls = true}),
            R"({"id":12,"name":"3","speed":0.0,"mood":"Wild","ticks":0,"stars":[],"rows":{},"extra":{}})");
}

TEST(Json, WritingIntoABufferGivesWhatTheTreeWriterGives) {
  const ValueMap nested{{"list", Values{1, int64_t(-5000000000), "two", Value(), ValueMap()}}, {"empty", Values()}};
  const ValueMap map{{"flag", true},
                     {"none", Value()},
                     {"escapes", std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f")},
                     {"unicode", "é🎵"},
                     {"broken", std::string("a\xC3(b\xED\xA0\x80\xF0\x9F")},
                     {"real", 0.1},
                     {"float", 2.5f},
                     {"nested", nested},
                     {"k\"ey", 3}};
  for (const Value& value : {Value(map), Value(Values{map, 1.0e20}), Value(ValueMap()), Value("")}) {
    // The prefix proves that the writer appends and does not overwrite the buffer.
    std::string out = "kept ";
    AppendJson(out, value);
    EXPECT_EQ(out, "kept " + ToJson(value));
  }
  std::string out;
  // AppendJsonText writes a scalar as a quoted string, with False capitalised as in the pattern
  // formatter.
  AppendJsonText(out, Value(42));
  AppendJsonText(out, Value(false));
  AppendJsonText(out, Value(1.5f));
  EXPECT_EQ(out, R"("42""False""1.5")");
}

TEST(Json, BadInputIsRefusedWithoutQuotingIt) {
  // The last entry nests 100000 brackets, which must end in an Error and not exhaust the stack.
  for (const std::string& text :
       std::vector<std::string>{"", "null", "[]", R"({"id":"secret"})", R"({"id":1e30})", R"({"stars":"secret"})",
                                R"({"rows":[1]})", R"({"secret)", R"({"extra":)" + std::string(100000, '[')}) {
    EXPECT_THAT([&] { FromJson<Save>(text); }, ThrowsMessage<Error>(Not(HasSubstr("secret")))) << text.substr(0, 20);
  }
}

TEST(Table, ReadsRowsAndNamesTheBadCell) {
  // The header, the // line and the blank line produce no rows. The mood cell 7.9 is cut to 7,
  // which is Wild.
  EXPECT_EQ(ToJson(ReadTable<Row>("header\r\n// note\r\n1\t\t\r\n\r\n2\tb\t3\t7.9\n")),
            R"([{"id":1,"name":"","speed":1.5,"mood":"Calm"},{"id":2,"name":"b","speed":3.0,"mood":"Wild"}])");
  for (const auto& [line, message] :
       {std::pair{"\ta\t1", "Line 2, column id"}, {"1\ta", "column speed"}, {"1\ta\t1\t0\tx", "5 cells"}}) {
    EXPECT_THAT([&] { ReadTable<Row>(std::string("header\n") + line); }, ThrowsMessage<Error>(HasSubstr(message)));
  }
}

TEST(Value, CastsAreExact) {
  EXPECT_EQ(Value(Mood::Wild).As<int>(), 7);
  // An int is not silently turned into a float, although an enum above does give its number.
  EXPECT_THROW(Value(1).As<float>(), Error);
  EXPECT_THROW(Value().As<std::string>(), Error);
  const auto object = std::make_shared<Object>();
  EXPECT_EQ(Value(std::vector{object}).As<Values>().at(0), Value(object.get()));
  EXPECT_NE(Value(object), Value(std::make_shared<Object>()));
}

TEST(Pattern, FillsPlaces) {
  // 1.25 is exact in binary, so 1.3 shows that halves round away from zero. A lone # prints
  // nothing for 0, and a width of -4 pads on the right.
  const std::tuple<const char*, Value, const char*> cases[] = {
      {"{0}!", true, "True!"},
      {"{{{0}}}", Mood::Wild, "{Wild}"},
      {"{0:D2}", 7, "07"},
      {"{0:#0.0}KB", 1.25, "1.3KB"},
      {"[{0:#}]", 0, "[]"},
      {"{0:0.}", 59.5f, "60"},
      {"{0:N0}", -1234567, "-1,234,567"},
      {"{0,-4}|", 1.5f, "1.5 |"},
      {"{0:0.##}", 2.5f, "2.5"},
  };
  for (const auto& [pattern, value, expected] : cases) EXPECT_EQ(FormatValues(pattern, {value}), expected);
  for (const char* pattern : {"{305}", "{0", "}", "{x}"}) EXPECT_THROW(FormatPattern(pattern, 1), Error) << pattern;
}

TEST(Text, KnowsCharactersBeyondAscii) {
  EXPECT_EQ(ToUpper("việt ñ"), "VIỆT Ñ");
  // Plain byte order would put é after Z.
  EXPECT_LT(Collate("élan", "Zoo"), 0);
  // é takes one UTF-16 unit and the emoji two, so a limit of 2 would split the pair; the emoji is
  // left out whole.
  EXPECT_EQ(Utf16Prefix("é🎹x", 2), "é");
}

}  // namespace
}  // namespace tessaly
