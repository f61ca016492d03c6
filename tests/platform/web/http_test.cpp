#include "platform/web/http.h"

#include <gmock/gmock.h>

#include "platform/web/url.h"

namespace tessaly {
namespace {

TEST(Url, IsTakenApart) {
  const Url url = Url::Parse("HTTPS://user@Example.org:8080/a%20b/../c?x=1#top");
  EXPECT_EQ(url.Origin(), "https://example.org:8080");
  EXPECT_EQ(url.path, "/a%20b/../c");
  EXPECT_EQ(url.query, "x=1");
  EXPECT_TRUE(IsHttpUrl("http://host/Grand Piano/60.ogg"));
  for (const char* other : {"", " ", "example.org/a", "file:///etc/passwd", "ftp://host/", "http://", "http://a b/"}) {
    EXPECT_FALSE(IsHttpUrl(other)) << other;
  }
}

TEST(Url, QueryValuesStayWhole) {
  EXPECT_EQ(EncodeQuery({{"q", "a&b=c é+/"}, {"empty", ""}}), "q=a%26b%3Dc%20%C3%A9%2B%2F&empty=");
  EXPECT_EQ(DecodeQuery("q=a%26b+c&&flag&bad=%zz%4"), (QueryPairs{{"q", "a&b c"}, {"flag", ""}, {"bad", "%zz%4"}}));
}

TEST(HttpReply, TextFollowsTheDeclaredCharacterSet) {
  EXPECT_EQ(HttpReply::Of("F\xFCr", "text/plain; Charset=\"ISO-8859-1\"").Text(), "Für");
  EXPECT_EQ(HttpReply::Of("\xEF\xBB\xBF{}", "application/json").Text(), "{}");
  EXPECT_EQ(HttpReply::Of("plain", "text/plain; charset=nonsense").Text(), "plain");
}

}  // namespace
}  // namespace tessaly
