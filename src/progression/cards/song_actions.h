// What every row and card that offers a song does: find it, buy it, try it, and start it.
#pragma once

#include "state/session_data_model.h"
#include "ui/host/ui_callback.h"

namespace tessaly {
class Image;
}

namespace tessaly::progression {

using Song = std::shared_ptr<songs::SongDataModel>;

/// The catalog's record of a song, or null.
Song FindSong(int songId);
/// The same, but a miss tells the player that the song is gone.
Song FindSongOrTell(int songId, const std::string& songName);

enum class SceneLoad { AfterTheSound, AtOnce };
/// Whether the click is reported with the session just opened or, before it is opened, with the last one's mode and
/// play type.
enum class ClickReport { AfterSession, BeforeSession };

/// Opens the session and goes to the game scene. The click is reported under `clickSource`, unless that is empty.
/// Answers false, and does nothing, while another start is under way.
bool StartSong(const Song& song, state::SONG_DIFFICULTY difficulty, const std::string& playSource,
               const std::string& clickSource, SceneLoad load = SceneLoad::AfterTheSound,
               ClickReport click = ClickReport::AfterSession);
bool IsSongStarting();

/// Opens the difficulty dialog, the one with locks when `levelbot` is 3. `onChosen` gets the song and the difficulty.
void AskDifficulty(const Song& song, ui::UIAction onChosen);

/// Reports the click at `placement` and shows the rewarded video that pays for one try.
void WatchTrialVideo(const std::string& placement, const std::string& songName, Callback<> onWatched,
                     Callback<> onFailed = {});
/// Where one video is enough (`EnableWatch1Video`), opens the song for good and saves.
void KeepTrialSongIfAllowed(int songId);

/// Pays, unlocks and announces it, or tells the player what is lacking. Answers whether the song is the player's now.
bool BuySong(int songId, bool inDiamonds, int price);

/// The two shades in which neighbouring rows alternate.
void PaintSongRow(Image& background, bool isEven);

}  // namespace tessaly::progression
