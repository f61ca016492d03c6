/*
 * Leads a request to the first entry whose method and pattern fit, runs its route, and turns a
 * thrown `Refusal` into a reply. `MaxBodyBytes`, `RefuseFromHead` and `IsHeavy` need only the
 * head, while `Dispatch` goes through `Follow`, which also checks the path and the body's size.
 * `Follow` does not run the head check, so a route must still check its caller itself. Entries are
 * tried in the order they were added, so a narrow pattern must come before a wide one that covers
 * it.
 */
#include "backend/kit/router.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>

#include "platform/base/text.h"
#include "platform/crypto/hash.h"
#include "platform/web/url.h"

namespace tessaly::backend {
namespace {

/// What the wildcard stands for, when the path fits the pattern.
std::optional<std::string_view> Match(std::string_view pattern, std::string_view path) {
  const std::size_t star = pattern.find('*');
  if (star == pattern.npos) return pattern == path ? std::optional<std::string_view>("") : std::nullopt;
  if (!path.starts_with(pattern.substr(0, star))) return {};
  path.remove_prefix(star);
  // The rest may be empty or hold slashes here, unlike what a single "*" accepts below.
  if (pattern.ends_with("**")) return path;

  const std::string_view suffix = pattern.substr(star + 1);
  if (!path.ends_with(suffix)) return {};
  path.remove_suffix(suffix.size());
  if (path.empty() || path.find('/') != path.npos) return {};
  return path;
}

}  // namespace

std::string Call::Origin() const { return Url::Parse(request.url).Origin(); }

int Call::QueryInt(std::string_view key, int fallback, int least, int most) const {
  const std::string text = request.Query(key);
  if (text.empty()) return fallback;
  const std::optional<int> value = ParseInt(text);
  if (!value) throw Refusal(400, fmt::format("\"{}\" must be a whole number", key));
  // A number out of bounds is pulled to the nearest bound, not refused. The fallback above is
  // returned as given, without this step.
  return std::clamp(*value, least, most);
}

void Router::Get(std::string pattern, Route route) {
  entries.push_back({"GET", std::move(pattern), std::move(route), {}});
}

void Router::Post(std::string pattern, Route route, PostOptions options) {
  entries.push_back({"POST", std::move(pattern), std::move(route), std::move(options)});
}

HttpReply Router::Dispatch(const HttpRequest& request) const {
  try {
    return Follow(request);
  } catch (const Refusal& refusal) {
    // Only refusals become replies; any other exception passes on to the caller.
    return refusal.AsReply();
  }
}

const Router::Entry* Router::Find(const HttpRequest& request, std::string& wildcard, bool& pathIsKnown) const {
  const std::string path = request.Path();
  // A HEAD request runs the GET route, as no entry is ever stored under HEAD.
  const std::string_view method = request.method == "HEAD" ? "GET" : std::string_view(request.method);
  pathIsKnown = false;
  for (const Entry& entry : entries) {
    const std::optional<std::string_view> fits = Match(entry.pattern, path);
    // Gathered before the method is compared, so that a path known only under another method earns
    // 405 and not 404.
    pathIsKnown |= fits.has_value();
    if (!fits || entry.method != method) continue;
    // Copied, because the match may be a view into `path`, which ends with this call.
    wildcard = *fits;
    return &entry;
  }
  return nullptr;
}

std::size_t Router::MaxBodyBytes(const HttpRequest& head) const {
  std::string wildcard;
  bool pathIsKnown = false;
  const Entry* entry = Find(head, wildcard, pathIsKnown);
  return entry ? entry->options.maxBodyBytes : kMaxBodyBytes;
}

std::optional<HttpReply> Router::RefuseFromHead(const HttpRequest& head) const {
  std::string wildcard;
  bool pathIsKnown = false;
  const Entry* entry = Find(head, wildcard, pathIsKnown);
  if (!entry || !entry->options.headCheck) return std::nullopt;
  try {
    entry->options.headCheck(head);
    return std::nullopt;
  } catch (const Refusal& refusal) {
    return refusal.AsReply();
  }
}

bool Router::IsHeavy(const HttpRequest& head) const {
  std::string wildcard;
  bool pathIsKnown = false;
  const Entry* entry = Find(head, wildcard, pathIsKnown);
  return entry && entry->options.cost == Cost::Heavy;
}

HttpReply Router::Follow(const HttpRequest& request) const {
  const std::string path = request.Path();
  // Any two dots in a row are refused, even within a name such as "a..b", so no route has to look
  // for them in its wildcard.
  if (path.find("..") != path.npos || path.find('\0') != path.npos) {
    throw Refusal(400, "A path may hold neither \"..\" nor a zero byte");
  }
  std::string wildcard;
  bool pathIsKnown = false;
  const Entry* entry = Find(request, wildcard, pathIsKnown);
  if (!entry) throw Refusal(pathIsKnown ? 405 : 404, fmt::format("There is no route {} {}", request.method, path));
  if (request.body.size() > entry->options.maxBodyBytes) {
    throw Refusal(413, fmt::format("The body is larger than {} bytes", entry->options.maxBodyBytes));
  }
  return entry->route({request, std::move(wildcard)});
}

void RequireKey(std::string_view given, std::string_view expected, std::string_view what) {
  if (!SecretsEqual(given, expected)) throw Refusal(401, fmt::format("The {} is missing or wrong", what));
}

std::int64_t UnixMilliseconds() {
  // This is the wall clock, which can jump when the system's time is set, so differences between
  // two readings may even be negative.
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace tessaly::backend
