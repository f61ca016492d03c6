#include "startup/song_catalog.h"

#include <algorithm>
#include <limits>

#include "content_sdk/lumo_sdk.h"
#include "core/files/file_utilities.h"
#include "platform/base/text.h"
#include "platform/web/web.h"
#include "songs/catalog/song_config_data.h"
#include "songs/catalog/song_utils.h"
#include "startup/config_files.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::startup {
namespace {

using namespace state;
using content_sdk::LumoSDK;
using content_sdk::SearchQuery;
using content_sdk::SearchSongResponse;

/// They feed the catalog's tabs 0 to 3: popular songs, a second list, the top chart and solo songs.
constexpr const char* kPlaylists[] = {"3becda1d-a5fb-4912-96af-5323416c70b0", "d71975c2-5c8c-4b94-9815-71754f5933e7",
                                      "f1f0c38d-4b8f-4596-a847-86407e0a231b", "232e2fd0-5e0e-4fad-b81e-7709ff6c6e2c"};
constexpr ConfigFile kSongTableFile{FileName::SONG_DATA_FILE, &GameVersionModel::songData,
                                    PlayerPrefsName::PREF_CONFIG_SONGDATA_VERSION};
/// Bounds a service whose pages never end.
constexpr int kMaxPages = 1000;

/// Reads one playlist page by page, from its construction on.
class PlaylistReader : public Object {
 public:
  explicit PlaylistReader(int tab) : tab(tab) { Search({.playlist = kPlaylists[tab]}); }
  PlaylistReader(const PlaylistReader&) = delete;

  bool IsDone() const { return done; }
  bool HasFirstPage() const { return pages > 0; }
  double SecondsSinceAsked() const { return Time::Real() - askedAt; }

  /// Ends with the rows had so far, or else with the stored first page. With neither, there is only waiting on.
  void MakeDo() {
    if (done) return;
    if (pages == 0) {
      if (const auto stored = LumoSDK::Instance()->StoredPlaylist(kPlaylists[tab])) Append(*stored);
    }
    done = HasFirstPage();
  }

  songs::SongList songs;

 private:
  void Search(SearchQuery query) {
    query.isOnlyPlaylist = tab > 0;
    askedAt = Time::Real();
    LumoSDK::Instance()->Search(std::move(query), {this, &PlaylistReader::OnError}, {this, &PlaylistReader::OnPage});
  }

  void Append(const SearchSongResponse& page) {
    std::ranges::copy(songs::ParseFromLumo(page.data, std::to_string(tab)), std::back_inserter(songs));
    ++pages;
  }

  void OnPage(const SearchSongResponse& page) {
    if (done) return;
    done = (page.data.empty() && pages > 0) || pages == kMaxPages;
    Append(page);
    if (!done) GetNextPageSongs(page);
  }

  /// Asks for the page after this one; a page that names none ends the list.
  void GetNextPageSongs(const SearchSongResponse& page) {
    const std::vector<std::string> next = Split(page.paging.next, '=');
    if (next.size() < 2) {
      done = true;
      return;
    }
    Search({.pageToken = next[1]});
  }

  void OnError(const std::string& error) {
    Log::Info("{}", error);
    done = true;
  }

  int tab;
  int pages = 0;
  double askedAt = 0;
  bool done = false;
};

Routine ApplyOverrides(std::string url) {
  try {
    const std::string table = co_await DownloadOnce(url);
    LumoSDK::Instance()->SetOverrideData(table, content_sdk::Delimiter::Tab);
  } catch (const DownloadError& error) {
    Log::Warning("Going on without song overrides: {}", error.what());
  }
}

/// A table must hold a song: a local copy without one sends the start to the server, a download without one fails it.
bool AcceptSongTable(const std::string& text) {
  const auto table = std::make_shared<songs::SongConfigData>();
  // Kept so that a downloaded table of its header alone cannot strand a first run (a stuck screen): the intro's last
  // page would have no song for its Play, and a returning player would meet an empty home that says nothing.
  if (text.empty() || !table->AppendConfigFromData(text) || table->IsEmpty()) return false;
  GameManager::Instance()->songData = table;
  return true;
}

/// Takes a downloaded table into use and keeps it as the local copy `filename`.
bool RefreshConfigSongData(const std::string& data, const std::string& filename) {
  if (!AcceptSongTable(data)) {
    Log::Info("Fail To Load Local:{}", data);
    return false;
  }
  kSongTableFile.Store(data, filename);
  return true;
}

/// The local copy of that name, or else the built-in one, which then replaces it.
bool AcceptStoredSongTable(const std::string& name) {
  using core::FileUtilities;
  const std::string local = GetLocalData(name);
  if (AcceptSongTable(local)) return true;
  if (!local.empty()) {
    Log::Info("Local ConfigSong Exception, try new");
  } else if (FileUtilities::IsFileExist(name)) {
    Log::Warning("Invalid local cached data: {}", name);
  }

  const std::string builtIn = FileUtilities::LoadFileFromResource(name);
  if (builtIn.empty()) return false;
  if (!AcceptSongTable(FileUtilities::DecodeData(builtIn))) {
    Log::Warning("Invalid embed data in Resources: {}", name);
    return false;
  }
  FileUtilities::SaveFileFromResources(name);
  return true;
}

}  // namespace

double ContentPatience() {
  const int seconds = LumoSDK::Instance()->InitTimeout();
  return seconds >= 1 ? seconds : std::numeric_limits<double>::infinity();
}

Routine OnStep5_ConfigSong_Lumo(std::string overrideDataUrl) {
  GameManager::Instance()->isUsingLumo = true;
  if (!Trim(overrideDataUrl).empty()) co_await ApplyOverrides(overrideDataUrl);

  std::vector<std::unique_ptr<PlaylistReader>> readers;
  for (int tab = 0; tab < std::ssize(kPlaylists); ++tab) readers.push_back(std::make_unique<PlaylistReader>(tab));
  const auto table = std::make_shared<songs::SongConfigData>();
  table->BeginLoadAppend();
  // Kept against a stuck screen: a service that accepts connections and says nothing would hold the splash for ever.
  // One that has not answered the login yet has used up its time.
  const bool silent = LumoSDK::Instance()->CurrentInitState() == content_sdk::InitState::Initializing;
  const double patience = silent ? 0 : ContentPatience();
  for (const auto& reader : readers) {
    co_await Until([&] { return reader->IsDone() || reader->SecondsSinceAsked() >= patience; });
    reader->MakeDo();
    co_await *reader;
    if (!reader->HasFirstPage()) throw StartupFailure(kNoConnection);
    songs::MergeSongModels(reader->songs, table->songList);
  }
  // Kept so that a first run never waits on an intro whose Play has no song to start (a stuck screen): Retry instead.
  if (table->IsEmpty()) throw StartupFailure(kNoConnection);
  table->EndLoadAppend();
  GameManager::Instance()->songData = table;
}

Routine OnStep5_ConfigSong_real() {
  const std::string url = GetConfigSongByCountry(ABName::AB_TEST_SONG, Configs().configSongDataURL);
  const std::string name = GetLocalFileName(url, kSongTableFile.CurrentVersion());
  kSongTableFile.Bootstrap();
  if (kSongTableFile.IsLocalCopyCurrent() && AcceptStoredSongTable(name)) co_return;

  if (!Web::IsReachable()) {
    throw StartupFailure(
        "Failed to download game data. Please make sure your device has stable connection to the Internet");
  }
  const std::optional<std::string> text = co_await DownloadText(url);
  if (!text) {
    Log::Info("Fail To downloaded from server {}", url);
    throw StartupFailure(kNoConnection);
  }
  if (!RefreshConfigSongData(*text, name)) {
    Log::Info("Could not de-serialize game data downloaded from server");
    throw StartupFailure(
        "Failed to parse game config data. Please make sure your device has stable connection to the Internet.");
  }
}

std::string GetConfigSongByCountry(ABName abTestName, std::string defaultUrl) {
  const std::string data = AbtestController::Instance()->GetDataOptionAb(abTestName);
  return data.empty() ? defaultUrl : data;
}

}  // namespace tessaly::startup
