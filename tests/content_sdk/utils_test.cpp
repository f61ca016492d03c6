/*
 * Checks the content SDK's helpers on an engine configured with one production and one staging
 * address. Tables of inputs and expected results pin down the text helpers, while the first test
 * drives real scene loads and the last reads the captured log. The server checks depend on the two
 * addresses that the fixture hands to the engine.
 */
#include "content_sdk/base/utils.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/mono_singleton_lumo.h"
#include "content_sdk/records.h"
#include "content_sdk/sdk_fixture.h"
#include "content_sdk/sdk_response.h"
#include "platform/data/assets.h"
#include "support/engine_test.h"

namespace tessaly::content_sdk {
namespace {

// SdkDefaults stands first in the base list, so it is built before the engine starts and destroyed
// after the engine has gone.
class SdkUtils : private SdkDefaults, public test::EngineTest {
 protected:
  SdkUtils()
      : EngineTest(
            R"({"contentSdk": {"productionUrl": "https://a.example/v3", "stagingUrl": "https://b.example/v3"}})") {}
};

struct Probe : MonoSingletonLumo<Probe> {};
struct Leaver : Component {
  // Asks for Probe for the first time while the old scene is going down, the moment at which a
  // lazily made singleton could be lost with that scene.
  void OnDestroyed() override { Probe::Instance(); }
};

TEST_F(SdkUtils, ASingletonAskedForWhileASceneIsTornDownIsMadeAndOutlivesTheLoad) {
  folder.Write("assets/scenes/Plain.xml", "<Scene/>");
  Assets::AddFolder(folder.Path() / "assets");
  Node::Create("Leaver")->Add<Leaver>();
  Scene::LoadNow("Plain");
  ASSERT_TRUE(Probe::IsInitialized());
  const Ref<Probe> made = Probe::Instance();
  Scene::LoadNow("Plain");
  EXPECT_EQ(Probe::Instance(), made);
  EXPECT_TRUE(Probe::IsTemporaryInstance);
}

TEST_F(SdkUtils, JudgesATableByItsFirstLines) {
  using enum Delimiter;
  // Matching cell counts keep Comma, and the third line's two cells do not spoil two lines of
  // three. Three cells against five, or two against one, give Tab.
  const std::pair<std::vector<std::string>, Delimiter> cases[] = {
      {{}, Comma},         {{"a,b,c", "a,b,c", "a,b"}, Comma}, {{"", "a,b"}, Comma}, {{"a,b,c", "a,b,c,d,e"}, Tab},
      {{"a,b", "a"}, Tab}, {{"", " ", "", "a,b"}, Tab}};
  for (const auto& [lines, delimiter] : cases) {
    EXPECT_EQ(Utils::GetDelimiter(lines), delimiter) << testing::PrintToString(lines);
  }
  EXPECT_EQ(Utils::FindLumoIdHeader({" lumo_id ", "lumo_v3_id"}), "lumo_v3_id");
}

TEST_F(SdkUtils, MasksKeysAndTagsLines) {
  // The hidden part shrinks to at most four asterisks: sixteen characters with 4 and 4 shown
  // become twelve. At twelve characters the tail is no longer shown, and at three only the first
  // character is.
  const std::tuple<const char*, int, int, const char*> cases[] = {{"0123456789abcdef", 4, 4, "0123****cdef"},
                                                                  {"0123456789", 0, 2, "****89"},
                                                                  {"0123456789", 2, -1, "01****"},
                                                                  {"0123456789ab", 4, 4, "0123****"},
                                                                  {"012345", 4, 4, "0123**"},
                                                                  {"012", 4, 4, "0**"},
                                                                  {"0", 4, 4, "0"},
                                                                  {"", 4, 4, "****"}};
  for (const auto& [text, first, last, masked] : cases) EXPECT_EQ(Utils::MaskingString(text, first, last), masked);
  // MatchesRegex has to match the whole string, so RandomCode(0) cannot add anything beyond the
  // pattern.
  EXPECT_THAT(Utils::RandomCode(1) + " " + Utils::RandomCode(3) + Utils::RandomCode(0),
              testing::MatchesRegex("[A-Z][0-9] [A-Z]{2}[0-9]{2}[A-Z]{2}"));
  EXPECT_THAT(Utils::GetHashSHA("abc"), testing::StartsWith("BA7816BF"));
  EXPECT_EQ(StringExtension::ToColor("x", Color::Rgb(0xFF8000)), "<color=#FF8000FF>x</color>");
}

TEST_F(SdkUtils, KnowsItsServers) {
  // The configured production address has https, no port and the path /v3, so only the host can
  // have decided here.
  EXPECT_EQ(Utils::GetDataSet("http://a.example:80/other"), "tessaly-content");
  EXPECT_EQ(Utils::GetDataSet("https://b.example/"), "tessaly-content-staging");
  EXPECT_EQ(Utils::GetDataSet("nonsense"), "tessaly-content-dev");
  EXPECT_TRUE(Utils::IsValidEndpoint("https://b.example/v3"));
  // Unlike the data set, an endpoint must match in full: one trailing slash is enough to refuse
  // it.
  EXPECT_FALSE(Utils::IsValidEndpoint("https://a.example/v3/"));
  EXPECT_EQ(Utils::GetCDNInformation("https://c.example:8443/a?b"), "https://c.example");
}

TEST_F(SdkUtils, TheSwitchSilencesAllButAMisusedEnvelope) {
  LumoDebug::SetDebuggable(false);
  LumoDebug::Error("hidden");
  EXPECT_FALSE(log.Saw("hidden"));
  // Each of these two envelopes contradicts itself, a success with an error text and a failure
  // with a record. Both are logged although the switch is off, and the code alone decides
  // IsSuccess.
  EXPECT_TRUE(SdkResponse<Artist>(ResultCode::Success, std::string("why")).IsSuccess());
  EXPECT_FALSE(SdkResponse<Artist>(ResultCode::ContentNotFound, Artist()).IsSuccess());
  EXPECT_EQ(log.TakeErrors("Something wrong."), 2);
}

}  // namespace
}  // namespace tessaly::content_sdk
