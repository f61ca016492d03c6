/*
 * Chooses between the built-in, local and downloaded copies of the configuration files and records
 * which version was taken. LoadLocalFirst comes first: it notes the versions found on the device
 * and in the build and puts built-in copies in place where needed. RefreshGameVersionsData then
 * settles the versions that later comparisons read, so it has to finish before
 * RefreshGameConfigData and DownloadGameConfig. A download's version is stored only once its text
 * is saved, so a failed save leaves the file due for another download.
 */
#include "startup/config_files.h"

#include <algorithm>

#include "core/base/helpers.h"
#include "core/files/generic_save_load.h"
#include "core/net/asset_downloader.h"
#include "core/net/download_file_util.h"
#include "platform/base/text.h"
#include "platform/storage/preferences.h"
#include "platform/time/date_time.h"
#include "platform/web/web.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::startup {
namespace {

using namespace state;
using core::FileUtilities;

constexpr float kStallSeconds = 15;
constexpr float kDownloadTimeout = 10;
constexpr int kDownloadRetries = 3;
/// Stored in place of a version, so that the next start downloads the file.
constexpr int kUnreadable = -1;

constexpr ConfigFile kVersions{FileName::GAME_VERSION_DATA_FILE, &GameVersionModel::version,
                               PlayerPrefsName::PREF_GAME_VERSION_MODEL};
constexpr ConfigFile kGameConfig{FileName::GAME_CONFIG_FILE, &GameVersionModel::config,
                                 PlayerPrefsName::PREF_CONFIG_GAME_MODEL};

/// With the time in its query, so that no cache on the way answers.
std::string FreshAddress(const ConfigFile& file) {
  return fmt::format("{}{}.txt?t={}", GameManager::Instance()->configURL, file.name, DateTime::Now().Ticks());
}

/// A copy that the bootstrap left as plain text is encoded once it has proved good, which lets later damage show.
void EncodeLocalCopy(const std::string& name, const std::string& text) {
  // Equality means that the data on disk is still the plain text; an encoded copy differs from its
  // decoded text and is not written again.
  if (FileUtilities::LoadText(name) == text) core::GenericSaveLoad::SaveTextToFile(text, name);
}

}  // namespace

// The versions record must be loaded before this is called: value() throws on an empty one.
int ConfigFile::CurrentVersion() const { return GameManager::Instance()->versionsData.value().*version; }

// Any difference counts, not just a higher number: when the server goes back from version 5 to 4,
// a local copy of 5 is out of date.
bool ConfigFile::IsLocalCopyCurrent() const { return Preferences::GetInt(preference) == CurrentVersion(); }

void ConfigFile::Bootstrap() const {
  const Ref<GameManager> game = GameManager::Instance();
  // With version 3 built in, a local version 3 or 4 stays if its file and preference exist, while
  // a local 2 is replaced and recorded as 3. A missing record counts as a default one.
  const int builtIn = game->versionsDataInResource.value_or(GameVersionModel{}).*version;
  const int local = game->versionOldLocal.value_or(GameVersionModel{}).*version;
  // A local copy that does not read is left in place: it is fetched again, or the start fails and its Retry asks again.
  if (local >= builtIn && FileUtilities::IsFileExist(name) && Preferences::HasKey(preference)) return;
  // The copy comes before its version, so that an exception here leaves no version stored for a
  // file that was not written.
  FileUtilities::SaveFileFromResources(name);
  Preferences::SetInt(preference, builtIn);
}

void ConfigFile::Store(std::string_view text, const std::string& localName) const {
  // If the version were stored after a failed save, the next comparison would take the old file
  // for the new one.
  if (core::GenericSaveLoad::SaveTextToFile(text, localName)) Preferences::SetInt(preference, CurrentVersion());
}

void LoadLocalFirst() {
  const Ref<GameManager> game = GameManager::Instance();
  const bool hasVersions = game->LoadLocalGameVersions();
  // Kept apart from versionsData, which the server's answer replaces later, while Bootstrap still
  // has to compare with what the device held.
  game->versionOldLocal = hasVersions ? *game->versionsData : GameVersionModel{};
  game->versionsDataInResource =
      TryFromJson<GameVersionModel>(BuiltInText(kVersions.name)).value_or(GameVersionModel{});
  core::UltilityExtensions::Print(fmt::format("LoadLocalFirst - checking version: localVersion={} resourcesVersion={}",
                                              game->versionOldLocal->version, game->versionsDataInResource->version));
  // Bootstrap compares the two records set above, so these calls cannot move ahead of them.
  kVersions.Bootstrap();
  kGameConfig.Bootstrap();
  Preferences::Save();
}

Routine RefreshGameVersionsData() {
  const Ref<GameManager> game = GameManager::Instance();
  // Read again, because the bootstrap may have put another file in place since the first reading.
  const bool hasLocal = game->LoadLocalGameVersions();
  std::string failure = "Fail to initial game version file";
  if (Web::IsReachable()) {
    try {
      const std::string text = co_await DownloadOnce(FreshAddress(kVersions));
      const auto versions = FromJson<GameVersionModel>(text);
      // The exchange puts the new versions in memory and hands back the old ones for the
      // comparison. The file is written only when they differ or when there was none.
      if (std::exchange(game->versionsData, versions) != versions || !hasLocal) game->SaveGameVersionsData();
      co_return;
    } catch (const DownloadError& error) {
      // DownloadError derives from Error, so it is caught first; otherwise it would be reported as
      // a parse failure.
      failure = std::string("Error trying to download game versions data \n ") + error.what();
    } catch (const Error& parseError) {
      failure = std::string("Error trying to parse game version data \n ") + parseError.what();
    }
  }
  if (!hasLocal) throw StartupFailure(failure);
}

Task<bool> RefreshGameConfigData() {
  const Ref<GameManager> game = GameManager::Instance();
  const bool hasLocal = game->LoadGameConfigDataFromLocal();
  // Offline, an outdated local configuration counts as a success too; online, it leads to a
  // download.
  if (hasLocal && (kGameConfig.IsLocalCopyCurrent() || !Web::IsReachable())) co_return true;
  if (!Web::IsReachable()) throw StartupFailure("Fail to load configuration file");

  const std::optional<std::string> text = co_await DownloadText(FreshAddress(kGameConfig));
  std::string failure = "Error trying to download config data \n ";
  try {
    if (text) {
      // A text that does not parse throws before the assignment, so the local record loaded above
      // stays in use.
      game->configs = FromJson<GameConfigModel>(Settings::Expand(*text));
      if (game->SaveGameConfigData()) Preferences::SetInt(kGameConfig.preference, kGameConfig.CurrentVersion());
      co_return true;
    }
  } catch (const Error& parseError) {
    failure = std::string("Error trying to parse config data \n ") + parseError.what();
  }
  if (!hasLocal) throw StartupFailure(failure);
  Log::Error("Failed to download game data from the Internet, using local game config");
  co_return false;
}

// A worked case: version 5 is wanted and the preference says 5, but the local file is damaged. The
// first run refuses it and stores -1; the second finds -1 unequal to 5 and downloads. The strings
// are taken by value because the routine can go on after its caller's variables are gone, while
// refusal is a bare pointer and must point to text that lasts.
Routine DownloadGameConfig(ConfigFile file, std::string localName, std::string url, Accept accept,
                           const char* refusal) {
  // The second run is the last: a local copy that still does not read then ends the start.
  for (int run = 0; run < 2; ++run) {
    file.Bootstrap();
    const std::string local = GetLocalData(localName);
    std::optional<std::string> text;
    if (local.empty() || !file.IsLocalCopyCurrent()) {
      if (Web::IsReachable()) text = co_await DownloadText(url);
      // A failed download ends the start here only when nothing is stored; otherwise the older
      // copy goes on to be tried.
      if (!text && local.empty()) throw StartupFailure(kNoConnection);
    }
    const bool isLocal = !text;
    if (isLocal) text = local;
    if (!accept(*text)) {
      // The server's text is refused before it is stored, so the local copy and its version stay
      // as they were.
      if (!isLocal) throw StartupFailure(refusal);
      // So that the next run fetches the file.
      Preferences::SetInt(file.preference, kUnreadable);
      continue;
    }
    // Kept so that an older copy is not taken for the current one for good (a plainly wrong result): when the download
    // failed, the stored version stays as it is, so the next start tries the server again.
    if (isLocal) co_return EncodeLocalCopy(localName, local);
    co_return file.Store(*text, localName);
  }
  throw StartupFailure(refusal);
}

Task<std::string> DownloadOnce(std::string url) {
  Answer<std::string> error;
  Answer<WebRequest> download;
  core::AssetDownloader::Instance()->DownloadAsset(std::move(url), {}, error.Receiver(), download.Receiver(),
                                                   kStallSeconds);
  // Whichever callback answers first ends the wait. The error is looked at before the download,
  // whose text is read only when there was no error.
  co_await Until([&] { return error.IsDone() || download.IsDone(); });
  if (error.IsDone()) throw DownloadError("{}", *error);
  co_return download->Text();
}

Task<std::optional<std::string>> DownloadText(std::string url) {
  Answer<std::optional<std::string>> text;
  const core::DownloadFileUtil::Result onEnd = Unowned([answer = text.Receiver()](const WebRequest* request) {
    // A missing request and a failed one both become no text, so callers have one case to test.
    answer(request && !request->Failed() ? std::optional(request->Text()) : std::nullopt);
  });
  core::DownloadFileUtil::Instance()->OnDownloadFile(std::move(url), onEnd, {}, kDownloadTimeout, false,
                                                     kDownloadRetries);
  co_await text;
  co_return *text;
}

std::string GetLocalData(const std::string& name) {
  try {
    const std::optional<std::string> stored = FileUtilities::LoadText(name);
    // No copy gives an empty text, and so does an exception while reading or decoding; callers
    // treat both as having no local copy.
    return stored ? FileUtilities::DecodeData(*stored) : "";
  } catch (const std::exception& error) {
    Log::Warning("Cannot read {}: {}", name, error.what());
    return "";
  }
}

std::string BuiltInText(const std::string& name) {
  return FileUtilities::DecodeData(FileUtilities::LoadFileFromResource(name));
}

std::string GetLocalFileName(std::string_view url, int version) {
  // For ".../songs.txt?v=2" the last part is "songs.txt?v=2"; without its ending it is
  // "songs?v=2", and the replacement below makes it "songs_v_2".
  std::string name = Replace(Replace(Split(url, '/').back(), ".zip", ""), ".txt", "");
  std::ranges::replace_if(
      name, [](char c) { return c == '?' || c == '=' || c == '&'; }, '_');
  return fmt::format("{}_{}", name, version);
}

}  // namespace tessaly::startup
