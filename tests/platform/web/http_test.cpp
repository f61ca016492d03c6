/*
 * Pins down how addresses, query strings and reply texts are read, without any network. An address
 * that cannot be accepted shows up as an empty origin, not as an exception.
 */
#include "platform/web/http.h"

#include <gmock/gmock.h>

#include "platform/web/url.h"

namespace tessaly {
namespace {

TEST(Url, IsTakenApart) {
  const Url url = Url::Parse("HTTPS://user@Example.org:8080/a%20b/../c?x=1#top");
  EXPECT_EQ(url.Origin(), "https://example.org:8080");
  // The path stays as written, with %20 and the .. segment unresolved, although scheme and host
  // are lowercased.
  EXPECT_EQ(url.path, "/a%20b/../c");
  EXPECT_EQ(url.query, "x=1");
  EXPECT_TRUE(IsHttpUrl("http://host/Grand Piano/60.ogg"));
  for (const char* other : {"", " ", "example.org/a", "file:///etc/passwd", "ftp://host/", "http://", "http://a b/"}) {
    EXPECT_FALSE(IsHttpUrl(other)) << other;
  }
}

TEST(Url, HostsAndPortsAreWrittenOneWay) {
  struct Case {
    const char* text;
    const char* origin;  ///< Empty when the text is no address.
    const char* path = "/";
  };
  const Case cases[] = {
      {"http://host:0080", "http://host:80"},
      {"http://host:/a", "http://host", "/a"},
      {"http:/host/a", "http://host", "/a"},
      {"http:///host?q", "http://host"},
      {"http://[0:0::1]:8080/", "http://[::1]:8080"},
      {"http://[FE80::1%25eth0]/", "http://[fe80::1]"},
      {"http://127.1/", "http://127.0.0.1"},
      {"http://0x7f.0.0.1/", "http://127.0.0.1"},
      {"http://2130706433/", "http://127.0.0.1"},
      {"http://1.2.3.256/", "http://1.2.3.256"},
      {"http://H%41ST/", "http://hast"},
      {"file://localhost/etc/hosts", "file://", "/etc/hosts"},
      {"http:////host/", ""},
      {"http://host:65536/", ""},
      {"http://host:8o/", ""},
      {"http://a@b@c/", ""},
      {"http://a%2Fb/", ""},
      {"http://[::1/", ""},
      {"http://[fe80::1%]/", ""},
      {"file://elsewhere/etc/hosts", ""},
  };
  for (const Case& c : cases) {
    const Url url = Url::Parse(c.text);
    EXPECT_EQ(url.Origin(), c.origin) << c.text;
    if (*c.origin) {
      EXPECT_EQ(url.path, c.path) << c.text;
    }
  }
}

TEST(Url, QueryValuesStayWhole) {
  EXPECT_EQ(EncodeQuery({{"q", "a&b=c é+/"}, {"empty", ""}}), "q=a%26b%3Dc%20%C3%A9%2B%2F&empty=");
  // A plus becomes a space, the empty piece between the two ampersands is skipped, a bare key gets
  // an empty value, and broken escapes stay literal.
  EXPECT_EQ(DecodeQuery("q=a%26b+c&&flag&bad=%zz%4"), (QueryPairs{{"q", "a&b c"}, {"flag", ""}, {"bad", "%zz%4"}}));
}

TEST(HttpReply, TextFollowsTheDeclaredCharacterSet) {
  EXPECT_EQ(HttpReply::Of("F\xFCr", "text/plain; Charset=\"ISO-8859-1\"").Text(), "Für");
  // The three leading bytes are the UTF-8 byte order mark, which must not reach a JSON parser.
  EXPECT_EQ(HttpReply::Of("\xEF\xBB\xBF{}", "application/json").Text(), "{}");
  EXPECT_EQ(HttpReply::Of("plain", "text/plain; charset=nonsense").Text(), "plain");
}

}  // namespace
}  // namespace tessaly
