// Small routines that the whole SDK uses: folders, addresses, headers and log text.
#pragma once

#include <filesystem>
#include <vector>

#include "content_sdk/constants.h"

namespace tessaly {
class HttpHeaders;
struct Color;
}  // namespace tessaly

namespace tessaly::content_sdk {

namespace Utils {

bool IsAndroid();
bool IsIOS();
inline bool IsIOSorAndroid() { return IsIOS() || IsAndroid(); }
/// The game has no editor to run in.
constexpr bool IsEngineEditor() { return false; }
bool IsInternetReachable();
std::string GetLocalIPAddress();
int64_t UnixMilliseconds();

std::filesystem::path GetDataPath();
/// A full path stays as it is, so check a name from outside with `IsPlainName` first.
std::filesystem::path ToSavablePath(const std::filesystem::path& fileName);
/// Whether a text can stand in a file's name without leading to another folder.
bool IsPlainName(std::string_view name);
void CreateDirectoryIfNotExist(const std::filesystem::path& path);
std::filesystem::path StreamingAssetPath();
/// Where the file is, among the folders of the assets; where it would be, when it is in none.
std::filesystem::path GetEmbeddedMusicFilePath(std::string_view fileName = {});
std::filesystem::path GetEmbeddedPlaylistPath(std::string_view fileName = {});

/// Both log a malformed address and give an empty text for it.
std::string GetHost(std::string_view url);
/// The scheme and the host, without a port.
std::string GetCDNInformation(std::string_view url);
/// True for the three base addresses of the settings, to the letter.
bool IsValidEndpoint(std::string_view endpoint);
/// The tracing dataset of a server, by its host.
std::string GetDataSet(std::string_view endpoint);
std::string GetDownloadMethod(bool useEngineDownloader);
/// The "Cookie" header of every request.
std::string BundleCookie();

/// Judges by the first three lines.
Delimiter GetDelimiter(const std::vector<std::string>& lines);
/// The best name for the song-id column that the header row holds; empty when it holds none.
std::string FindLumoIdHeader(const std::vector<std::string>& headers);
std::string HasLumoIdHeader(const std::vector<std::string>& headers, std::string_view key);

bool IsBlank(std::string_view text);
/// A tag for log lines: "K7" for one pair, then "KQ07", "KQ07ZB" and so on.
std::string RandomCode(int numOfPair);
/// Upper-case SHA-256; empty for an empty text.
std::string GetHashSHA(std::string_view text);
/// Hides the middle of a key. Of a short one it shows the start alone.
std::string MaskingString(std::string_view text, int firstShowedCount, int lastShowedCount);

}  // namespace Utils

namespace LumoExtensionMethods {

/// Leaves the address as it is when the key or the value is empty.
std::string AddQuery(std::string url, std::string_view key, std::string_view value);

/// Empty, 0 or false for a header that is missing or does not parse.
std::string GetHeader(const HttpHeaders& headers, std::string_view key);
inline std::string Get_StringValue(const HttpHeaders& headers, std::string_view key) { return GetHeader(headers, key); }
int Get_IntValue(const HttpHeaders& headers, std::string_view key);
bool Get_BoolValue(const HttpHeaders& headers, std::string_view key);

}  // namespace LumoExtensionMethods

namespace StringExtension {
std::string ToColor(std::string_view input, const Color& color);
}

}  // namespace tessaly::content_sdk
