// What both the typed commands and the GM dialog's buttons do to the player and to the stored data.
#pragma once

namespace tessaly::devtools::cheats {

/// Each tells the screens and saves. An amount may be negative, and a sum stops at the limits of an int.
void AddCoins(int amount);
void AddDiamonds(int amount);
void AddLevels(int amount);
void UnlockAllSongs();

/// The secure store too: it holds the preferences that are secrets.
void ClearPreferences();
/// The files directly in the data folder; its sub-folders stay.
void ClearDataFiles();
/// Quits without the save that a pause makes, which would bring the player's file back.
void QuitWithoutSaving();
void ClearAllAndQuit();

void CloseConsole();

}  // namespace tessaly::devtools::cheats
