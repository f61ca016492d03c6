// The share server: turns a result into a picture, and a page that shows it.
#include <fmt/format.h>

#include "backend/kit/json.h"
#include "backend/pictures/pictures.h"
#include "backend/routes.h"
#include "platform/base/text.h"
#include "platform/crypto/hash.h"
#include "platform/web/form.h"

namespace tessaly::backend {
namespace {

constexpr int kMaxHeadingLength = 120;
constexpr char kInvitation[] = "Tap the tiles in time with the music in Tessaly Keys. Can you do better?";

struct Share {
  std::string heading;
  std::string score;  ///< Empty for a finished event stage.

  std::string Title() const { return score.empty() ? heading : fmt::format("I scored {} in {}", score, heading); }
};

Share ReadShare(const Json& data) {
  Share share{.heading = TextOf(data, "songName")};
  if (share.heading.empty()) share.heading = TextOf(data, "title");
  if (share.heading.empty()) throw Refusal(400, "A share needs a \"songName\" or a \"title\"");
  share.heading = std::string(Utf16Prefix(share.heading, kMaxHeadingLength));
  for (const Json& row : Member(data, "rawDataUser")) {
    // Of several rows marked "me" the last one decides, and without one the score stays empty.
    if (Member(row, "me") == true) share.score = std::to_string(IntOf(row, "score"));
  }
  return share;
}

HttpReply Create(Database& players, const Call& call) {
  const Share share = ReadShare(ParseObject(WebForm::From(call.request).Get("data"), "The field \"data\""));
  // The id is derived from the content, so the same result shared twice keeps one row and one
  // link. The line break holds score and heading apart: without it, 12 with "3 Kings" and 123 with
  // " Kings" would give the same id.
  const std::string id = Sha256Hex(share.score + '\n' + share.heading).substr(0, 20);
  Transaction db(players);
  db.Run("INSERT OR IGNORE INTO shares VALUES (?, ?, ?)", id, share.heading, share.score);
  db.Commit();
  const std::string link = call.Origin() + "/shares/" + id;
  return Reply(
      {{"image", link + "/picture.png"}, {"link", link}, {"title", share.Title()}, {"description", kInvitation}});
}

// The picture and the page both look their share up here, so an unknown id gets the same 404 from
// either.
Share Find(Database& players, const std::string& id) {
  Transaction db(players);
  Rows row = db.Query("SELECT heading, score FROM shares WHERE id = ?", id);
  if (!row.Next()) throw Refusal(404, "There is no share " + id);
  return {row.Text(0), row.Text(1)};
}

HttpReply Picture(Database& players, const Call& call) {
  const Share share = Find(players, call.wildcard);
  return HttpReply::Of(DrawResultCard(share.heading, share.score), "image/png");
}

HttpReply Page(Database& players, const Call& call) {
  // Ampersands are replaced first, or the one that begins the replacement for "<" would be escaped
  // a second time.
  const std::string title = Replace(Replace(Find(players, call.wildcard).Title(), "&", "&amp;"), "<", "&lt;");
  // The wildcard goes in as it stands, since Find has just matched it to a stored id, which is
  // made of 20 hex digits.
  return HttpReply::Of(
      fmt::format(R"(<!doctype html><title>{0}</title><h1>{0}</h1><img src="/shares/{1}/picture.png" alt=""><p>{2})",
                  title, call.wildcard, kInvitation),
      "text/html; charset=utf-8");
}

}  // namespace

void AddSharing(Router& router, ServerState& state) {
  router.Post("/shareResult", std::bind_front(Create, std::ref(state.players)));
  router.Get("/shares/*/picture.png", std::bind_front(Picture, std::ref(state.players)));
  router.Get("/shares/*", std::bind_front(Page, std::ref(state.players)));
}

}  // namespace tessaly::backend
