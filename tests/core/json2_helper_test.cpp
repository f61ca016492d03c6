/*
 * Checks the JSON dialect of Json2Helper, above all its treatment of map fields. Profile mixes a
 * plain field with three kinds of map, and the tests send it through ToJson, ParseJson and
 * FromJson. ParseJson and FromJson follow different rules for the same type, so the tests cover
 * them separately. The last test covers the conversion of single pieces and the comparison of
 * missing values.
 */
#include "core/json/json2_helper.h"

#include <gtest/gtest.h>

#include <map>
#include <typeindex>

namespace tessaly::core {
namespace {

struct Profile {
  static void Reflect(Type<Profile>& type) {
    // A map is registered ahead of name on purpose, so the output shows that maps are moved behind
    // the other fields.
    type.Field("stars", &Profile::stars).Field("name", &Profile::name).Field("plays", &Profile::plays);
    type.Field("runs", &Profile::runs);
  }

  std::map<std::string, int> stars;
  std::string name;
  std::map<int, std::string> plays;
  std::map<std::string, std::vector<int>> runs;
};

TEST(Json2Helper, MapsFollowTheOtherFieldsAndComeBack) {
  // The name's value equals the name of a map field, which would mislead code that looks for
  // "stars" anywhere in the text.
  const Profile profile{.stars = {{"a", 1}, {"k", 5}}, .name = "stars", .plays = {{7, "x"}}};
  const std::string text = Json2Helper::ToJson(profile, false);
  // Integer keys are written without quotes, which standard JSON does not allow, so other parsers
  // may reject this text. An empty runs becomes [] because that map uses the list form.
  EXPECT_EQ(text, R"({"name":"stars","stars":{"a":1,"k":5},"plays":{7:"x"},"runs":[]})");
  EXPECT_TRUE(Json2Helper::Compare(profile, Json2Helper::ParseJson<Profile>(text)));
  EXPECT_FALSE(Json2Helper::Compare(profile, Json2Helper::ParseJson<Profile>(Replace(text, "5", "6"))));
  // Unlike ToJson, List2Json leaves the map fields out.
  EXPECT_EQ(Json2Helper::List2Json(std::vector{profile}), R"([{"name":"stars"}])");
}

TEST(Json2Helper, EachMapFieldIsNotedWithItsTypesAndForm) {
  using Noted = std::tuple<std::string, std::type_index, std::type_index, bool>;
  std::vector<Noted> noted;
  for (const DicData& field : DictionaryFieldsOf(ClassOf<Profile>())) {
    EXPECT_EQ(field.f->name, field.name);
    noted.emplace_back(field.name, *field.kType->type, *field.vType->type, field.useKeyValue);
  }
  // The last value is true only for runs, whose values are lists. The plain field name is not
  // noted at all.
  EXPECT_EQ(noted, (std::vector<Noted>{{"stars", typeid(std::string), typeid(int), false},
                                       {"plays", typeid(int), typeid(std::string), false},
                                       {"runs", typeid(std::string), typeid(std::vector<int>), true}}));
}

TEST(Json2Helper, TheKeyValueFormKeepsQuotesAndNestedLists) {
  const std::string text = R"({"runs":[{"Key":"k","Value":[1,2]},{"Key":"m","Value":[]}],"name":"after"})";
  const Profile read = Json2Helper::ParseJson<Profile>(text);
  // In this form a text key keeps its quotes as part of the key, so runs.at("k") would find
  // nothing.
  EXPECT_EQ(read.runs, (decltype(read.runs){{"\"k\"", {1, 2}}, {"\"m\"", {}}}));
  EXPECT_EQ(read.name, "after");
  // Cuts the text at every length, from nothing up to all but the closing brace. Each cut must
  // throw, so a half-written save is never taken for a shorter record.
  for (size_t cut = 0; cut < text.size(); ++cut) EXPECT_ANY_THROW(Json2Helper::ParseJson<Profile>(text.substr(0, cut)));
  EXPECT_ANY_THROW(Json2Helper::ParseJson<Profile>(R"({"stars":{"a":1,"a":2}})"));
}

TEST(Json2Helper, TheSharedDialectTellsAMisfitFromBrokenText) {
  Profile profile{.name = "stale"};
  EXPECT_TRUE(Json2Helper::FromJson(R"({"plays":[{"Key":7,"Value":"x"}]})", profile));
  // Only "x" is left, so the old name "stale" was cleared although the text does not mention it:
  // reading replaces the record instead of merging into it.
  EXPECT_EQ(profile.name + profile.plays.at(7), "x");
  // A value of the wrong kind returns false, while broken text throws, so a caller has to handle
  // both.
  EXPECT_FALSE(Json2Helper::FromJson(R"({"name":[]})", profile));
  EXPECT_ANY_THROW(Json2Helper::FromJson("{", profile));

  // A second text to check against never changes the answer, even when it differs or is no text of a record.
  for (const std::string_view validate : {"", R"({"name":"other"})", "{"}) {
    EXPECT_TRUE(Json2Helper::FromJson(R"({"name":"x"})", profile, "profile", true, validate)) << validate;
    EXPECT_EQ(profile.name, "x");
  }
  EXPECT_FALSE(Json2Helper::FromJson(R"({"name":[]})", profile, "profile", true, R"({"name":"x"})"));
}

TEST(Json2Helper, PiecesAndMissingValuesHaveTheirOwnRules) {
  // A piece that is no number becomes 0 and keeps its place in the list.
  EXPECT_EQ(Json2Helper::Json2List<int>({"abc", "4"}), (std::vector{0, 4}));
  EXPECT_FALSE(Json2Helper::parse<bool>("True"));
  // "1" and "01" both become the key 1; the first value, 2, stays and the second is dropped.
  EXPECT_EQ((Json2Helper::Json2Dict<std::map<int, int>>({{"1", "2"}, {"01", "3"}})), (std::map<int, int>{{1, 2}}));

  using Text = std::optional<std::string>;
  EXPECT_TRUE(Json2Helper::Compare(Text(), Text("")));
  EXPECT_FALSE(Json2Helper::Compare(Text("a"), Text()));
  // Missing equals empty, yet two missing texts do not count as equal, so Compare is no ordinary
  // equality test.
  EXPECT_FALSE(Json2Helper::Compare(Text(), Text()));
  using List = std::optional<std::vector<int>>;
  EXPECT_TRUE(Json2Helper::CheckCheatForNullType(List(), List(std::vector<int>())));
  // A missing list may stand for an empty one, but not for a list that holds something.
  EXPECT_FALSE(Json2Helper::CheckCheatForNullType(List(), List(std::vector{1})));

  EXPECT_EQ(Json2Helper::ToJsonParse(std::string("k")) + std::to_string(Json2Helper::ToJsonParse(5)), "\"k\"5");
}

}  // namespace
}  // namespace tessaly::core
