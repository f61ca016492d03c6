// Keeps the configuration files current. Each has up to three copies: the built-in one, the local one in the data
// folder and the server's. "gameversion" says which version is current, and a preference remembers that of the local
// copy. A file is downloaded only when the two differ or the local copy is unusable; without a server, older copies
// serve.
#pragma once

#include "platform/base/error.h"
#include "platform/time/routine.h"
#include "state/config/game_version_model.h"

namespace tessaly::startup {

/// Ends the start-up. Its text is shown on the splash, above the retry button.
class StartupFailure : public Error {
 public:
  explicit StartupFailure(std::string_view message) : Error("{}", message) {}
};

class DownloadError : public Error {
 public:
  using Error::Error;
};

constexpr char kNoConnection[] =
    "Failed to connect with server. Please make sure your device has stable connection to the Internet";

struct ConfigFile {
  /// Of the built-in copy and, as a rule, of the local one.
  const char* name;
  int state::GameVersionModel::*version;
  const char* preference;

  int CurrentVersion() const;
  bool IsLocalCopyCurrent() const;
  /// Puts the built-in copy in place when it is newer than the local one, when there is no local one, or when no
  /// version of the local one is stored.
  void Bootstrap() const;
  /// Keeps a downloaded text as the current version.
  void Store(std::string_view text, const std::string& localName) const;
};

/// Bootstraps "gameversion" and "gameconfig".
void LoadLocalFirst();
/// Each leaves its record in `GameManager`, or throws `StartupFailure`. The configuration answers false when a
/// download failed or did not read and the local record serves.
Routine RefreshGameVersionsData();
Task<bool> RefreshGameConfigData();

/// Takes a file's text into use; false when it is unusable.
using Accept = bool (*)(const std::string& text);

/// Offers `accept` the local copy when it is current, and otherwise the server's, or the local one when the server
/// gives nothing. A refused local copy is marked out of date and the step runs once more. Throws `StartupFailure`, with
/// `refusal` when no text is accepted.
Routine DownloadGameConfig(ConfigFile file, std::string localName, std::string url, Accept accept,
                           const char* refusal = kNoConnection);

/// One try, which ends after 15 s without progress. Throws `DownloadError`.
Task<std::string> DownloadOnce(std::string url);
/// With the start-up's retries; none when that failed.
Task<std::optional<std::string>> DownloadText(std::string url);
/// Decoded; empty when there is no such copy.
std::string GetLocalData(const std::string& name);
std::string BuiltInText(const std::string& name);

/// A name of its own for each version of each address: ".../songs.txt?v=2" and 3 give "songs_v_2_3".
std::string GetLocalFileName(std::string_view url, int version);

}  // namespace tessaly::startup
