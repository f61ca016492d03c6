/*
 * Answers small questions for the rest of the SDK from the device, the assets, the settings or the
 * arguments alone, and keeps no state between calls. Addresses go through `ParseLogged`, which
 * turns a malformed one into a log line and an empty host; `GetHost`, `GetCDNInformation` and
 * `GetDataSet` build on that. Header rows are searched by exact names after trimming, and missing
 * or unreadable HTTP values fall back to a plain default.
 */
#include "content_sdk/base/utils.h"

#include <algorithm>

#include "content_sdk/base/lumo_debug.h"
#include "platform/base/math.h"
#include "platform/base/text.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/hash.h"
#include "platform/data/assets.h"
#include "platform/device/device.h"
#include "platform/time/date_time.h"
#include "platform/time/random.h"
#include "platform/web/url.h"
#include "platform/web/web.h"

namespace tessaly::content_sdk {
namespace {

// A file that no asset folder holds gets a path under the last root, so a result does not prove
// that the file exists.
std::filesystem::path StreamingPath(std::string_view folder, std::string_view fileName) {
  const std::filesystem::path relative = std::filesystem::path("streaming") / folder / fileName;
  return Assets::Find(relative.string()).value_or(Assets::Roots().back() / relative);
}

// A blank address gives an empty `Url` without a log line; only a text that is present but has no
// host is reported. Callers need to test the host alone.
Url ParseLogged(std::string_view url, std::string_view lead) {
  if (Utils::IsBlank(url)) return {};
  Url parsed = Url::Parse(url);
  if (parsed.host.empty()) LumoDebug::Error("{}Invalid address: {}", lead, url);
  return parsed;
}

}  // namespace

namespace Utils {

bool IsAndroid() { return Device::App().platform == "Android"; }
bool IsIOS() { return Device::App().platform == "iOS"; }
bool IsInternetReachable() { return Web::IsReachable(); }
std::string GetLocalIPAddress() { return IsIOSorAndroid() ? LocalIpAddress() : ""; }
int64_t UnixMilliseconds() { return DateTime::UtcNow().UnixMilliseconds(); }

std::filesystem::path GetDataPath() { return DataFolder(); }
std::filesystem::path ToSavablePath(const std::filesystem::path& fileName) { return GetDataPath() / fileName; }

bool IsPlainName(std::string_view name) {
  return !Contains(name, "..") && std::ranges::none_of(name, [](char c) { return c == '/' || c == '\\' || c == 0; });
}

// The overload with an error code does not throw when the folder can't be made. The code is
// dropped, so a failure shows only when a file is written there.
void CreateDirectoryIfNotExist(const std::filesystem::path& path) {
  std::error_code seenAtTheWrite;
  std::filesystem::create_directories(path, seenAtTheWrite);
}

std::filesystem::path StreamingAssetPath() { return Assets::Roots().back() / "streaming"; }

std::filesystem::path GetEmbeddedMusicFilePath(std::string_view fileName) {
  return StreamingPath(LumoConstant::EMBEDDED_MUSIC_FOLDER_NAME, fileName);
}

std::filesystem::path GetEmbeddedPlaylistPath(std::string_view fileName) {
  return StreamingPath(LumoConstant::EMBEDDED_PLAYLIST_FOLDER_NAME, fileName);
}

std::string GetHost(std::string_view url) { return ParseLogged(url, "").host; }

std::string GetCDNInformation(std::string_view url) {
  const Url parsed = ParseLogged(url, "Exception: ");
  return parsed.host.empty() ? "" : parsed.scheme + "://" + parsed.host;
}

bool IsValidEndpoint(std::string_view endpoint) {
  using namespace LumoConstant;
  return endpoint == API_BASE_URL() || endpoint == API_BASE_URL_STAGING() || endpoint == API_BASE_URL_DEV();
}

std::string GetDataSet(std::string_view endpoint) {
  const std::string host = GetHost(endpoint);
  // Without this exit, an empty host would match a production address that has no host either, and
  // the production dataset would be chosen.
  if (host.empty()) return LumoHoneycombDataSet::DEVELOP();
  if (host == GetHost(LumoConstant::API_BASE_URL())) return LumoHoneycombDataSet::PRODUCTION();
  if (host == GetHost(LumoConstant::API_BASE_URL_STAGING())) return LumoHoneycombDataSet::STAGING();
  return LumoHoneycombDataSet::DEVELOP();
}

std::string GetDownloadMethod(bool useEngineDownloader) {
  return useEngineDownloader ? "Engine WebRequest" : "Async WebClient";
}

std::string BundleCookie() { return "bundleID=" + Device::App().identifier; }

// The first line that isn't blank sets the reference count of commas, and later ones may differ
// from it by one. Counts of 4, 5 and 3 give Comma; 4 and 6 give Tab, as does a line without
// commas. No lines at all give Comma, but only blank ones give Tab.
Delimiter GetDelimiter(const std::vector<std::string>& lines) {
  if (lines.empty()) return Delimiter::Comma;
  std::ptrdiff_t reference = 0;
  for (size_t i = 0; i < std::min<size_t>(lines.size(), 3); ++i) {
    if (IsBlank(lines[i])) continue;
    const std::ptrdiff_t commas = std::ranges::count(lines[i], ',');
    if (reference == 0) reference = commas;
    if (commas == 0 || std::abs(commas - reference) >= 2) return Delimiter::Tab;
  }
  return reference > 0 ? Delimiter::Comma : Delimiter::Tab;
}

std::string FindLumoIdHeader(const std::vector<std::string>& headers) {
  // The order here is the preference, whatever the order of the columns: a row with "lumo_id"
  // before "lumo_v3_id" gives "lumo_v3_id".
  for (const char* name : {"lumo_id_v3", "lumo_v3_id", "lumo_id"}) {
    if (!HasLumoIdHeader(headers, name).empty()) return name;
  }
  return "";
}

std::string HasLumoIdHeader(const std::vector<std::string>& headers, std::string_view key) {
  const bool found = std::ranges::any_of(headers, [key](const std::string& header) { return Trim(header) == key; });
  return found ? std::string(key) : "";
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string RandomCode(int numOfPair) {
  // One pair needs runs of one character; with runs of two, its two characters would both be
  // letters.
  const int run = numOfPair == 1 ? 1 : 2;
  std::string code;
  for (int i = 0; i < numOfPair * 2; ++i) {
    code += char(i / run % 2 == 0 ? 'A' + Random::Range(0, 26) : '0' + Random::Range(0, 10));
  }
  return code;
}

std::string GetHashSHA(std::string_view text) { return text.empty() ? "" : ToUpperHex(Sha256(AsBytes(text))); }

std::string MaskingString(std::string_view text, int firstShowedCount, int lastShowedCount) {
  const size_t first = std::max(firstShowedCount, 0);
  const size_t last = std::max(lastShowedCount, 0);
  // The ends are shown only if at least five characters stay hidden: 3 and 2 need a text of 10 or
  // more. Four stars stand for the middle, whatever its length.
  if (first + last > 0 && first + last + 4 < text.size()) {
    return fmt::format("{}****{}", text.substr(0, first), text.substr(text.size() - last));
  }
  std::string stem(text.substr(0, text.size() > 4 ? 4 : 1));
  // Texts under 11 characters keep their length, so 6 characters become 4 and two stars. Longer
  // ones get four stars, as does an empty one.
  return stem.append(!stem.empty() && text.size() < 11 ? text.size() - stem.size() : 4, '*');
}

}  // namespace Utils

namespace LumoExtensionMethods {

std::string AddQuery(std::string url, std::string_view key, std::string_view value) {
  if (key.empty() || value.empty()) return url;
  // Only the value is encoded, so the key must already be fit for an address.
  return fmt::format("{}{}{}={}", url, Contains(url, "?") ? '&' : '?', key, PercentEncode(value));
}

std::string GetHeader(const HttpHeaders& headers, std::string_view key) { return headers.Get(key); }
int Get_IntValue(const HttpHeaders& headers, std::string_view key) { return ParseInt(headers.Get(key)).value_or(0); }

bool Get_BoolValue(const HttpHeaders& headers, std::string_view key) {
  return ParseBool(Trim(headers.Get(key))).value_or(false);
}

}  // namespace LumoExtensionMethods

std::string StringExtension::ToColor(std::string_view input, const Color& color) {
  return fmt::format("<color={}>{}</color>", color.ToText(), input);
}

}  // namespace tessaly::content_sdk
