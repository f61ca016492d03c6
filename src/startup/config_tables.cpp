/*
 * Passes the localization text, the tables and the quests to DownloadGameConfig, each with a
 * function that parses a text and puts the result where the game reads it. The versions record and
 * the configuration have to be loaded before, because the versions to compare and the addresses
 * come from them. Tables load strictly in turn, so one for which no copy is accepted ends the
 * start before those after it are tried.
 */
#include "startup/config_tables.h"

#include "core/localization/localization_manager.h"
#include "home/tables/config_choose_artist.h"
#include "home/tables/config_song_tab.h"
#include "home/tables/personal_tut_config.h"
#include "platform/data/json.h"
#include "player/config_user_level.h"
#include "progression/tables/config_daily_quest.h"
#include "progression/tables/config_daily_reward.h"
#include "progression/tables/config_level_reward.h"
#include "progression/tables/config_popup_model.h"
#include "songs/catalog/instrument_config_model.h"
#include "startup/config_files.h"
#include "state/ab_tests/abtest_controller.h"
#include "state/constants/names.h"
#include "state/game_manager.h"

namespace tessaly::startup {
namespace {

using namespace state;
using namespace state::FileName;
using namespace state::PlayerPrefsName;
using Config = GameConfigModel;
using Versions = GameVersionModel;

/// Puts a table that reads, and has a row, into that member of `GameManager`.
template <auto kSlot>
bool AcceptTable(const std::string& text) {
  // The member is a template argument and not a captured value, so each table gets a plain
  // function that fits Accept.
  auto& slot = (*GameManager::Instance()).*kSlot;
  // A new table is filled each time and put in place only when it is good: rows of two texts
  // cannot mix, and a refused text leaves the slot as it was.
  const auto table = std::make_shared<std::remove_reference_t<decltype(*slot)>>();
  if (!table->AppendConfigFromData(text) || table->IsEmpty()) return false;
  slot = table;
  return true;
}

bool AcceptTabs(const std::string& text) {
  // A text that does not parse and one that reads as null both end here as a null pointer.
  const auto tabs = TryFromJson<std::shared_ptr<home::ConfigSongTab>>(text).value_or(nullptr);
  if (!tabs) return false;
  // Tabs with exactly these names are dropped from the data. Unlike a table without rows, a list
  // that ends up empty is still accepted.
  std::erase_if(tabs->tabs, [](const auto& tab) { return tab.name == "FAVORITE" || tab.name == "MY SONGS"; });
  GameManager::Instance()->songTab = tabs;
  return true;
}

// Ties a file to its address, its parser and whether it counts as progress. The address is a
// member pointer because the rows are fixed at compile time, before there is a configuration to
// read it from.
struct TableStep {
  ConfigFile file;
  std::string Config::*url;
  Accept accept;
  bool isProgress;
};

// The rows load in this order. The last value of a row decides whether the splash moves on, so
// changing one shifts the percentages that GameInitializer::UpdateStepProgress counts.
constexpr TableStep kTables[] = {
    {{LEVEL_CONFIG_FILE, &Versions::configLevel, PREF_CONFIG_LEVEL_VERSION},
     &Config::configUserLevelURL,
     AcceptTable<&GameManager::configUserLevel>,
     true},
    {{INSTRUMENT_CONFIG_FILE, &Versions::instrument, PREF_CONFIG_INSTRUMENT_VERSION},
     &Config::instrumentConfigURL,
     AcceptTable<&GameManager::InstrumentConfig>,
     true},
    {{LEVEL_REWARD_CONFIG_FILE, &Versions::levelReward, PREF_CONFIG_LEVEL_REWARD_VERSION},
     &Config::configLevelRewardURL,
     AcceptTable<&GameManager::config_level_reward>,
     false},
    {{DAILY_POPUP_CONFIG_FILE, &Versions::dailyPopup, PREF_DAILY_POPUP_CONFIG_VERSION},
     &Config::dailyPopupConfigURL,
     AcceptTable<&GameManager::dailyPopup>,
     true},
    {{DAILY_REWARD_CONFIG_FILE, &Versions::dailyReward, PREF_DAILY_REWARD_CONFIG_VERSION},
     &Config::dailyRewardConfigURL,
     AcceptTable<&GameManager::dailyReward>,
     true},
    {{SONG_TAB_CONFIG_FILE, &Versions::songTab, PREF_SONG_TAB_CONFIG_VERSION},
     &Config::songTabConfigURL,
     AcceptTabs,
     true},
    {{CHOOSE_ARTIST_CONFIG, &Versions::chooseArtist, PREF_CHOOSE_ARTIST_CONFIG_VERSION},
     &Config::chooseArtistConfigURL,
     AcceptTable<&GameManager::chooseArtist>,
     false},
    {{PERSONAL_TUT_CONFIG, &Versions::personalTut, PREF_PERSONAL_TUT_CONFIG_VERSION},
     &Config::personalTutConfigURL,
     AcceptTable<&GameManager::personalTut>,
     false},
};

}  // namespace

Routine LoadLocalization() {
  constexpr ConfigFile kFile{LOCALIZATION_CONFIG_FILE, &Versions::localization, PREF_CONFIG_LOCALIZATION_MODEL};
  // The lambda captures nothing, which lets it convert to the plain function pointer that Accept
  // is.
  const Accept parse = [](const std::string& text) { return core::LocalizationManager::ParseLocalization(text); };
  // Kept against a stuck screen: a current local copy that does not parse is fetched again, like a table's, where
  // failing at once would fail every Retry too, online or not, until the server's version rose.
  return DownloadGameConfig(kFile, kFile.name, Configs().configLocalizationURL, parse,
                            "Failed to parse localization. Please check again");
}

Routine LoadConfigTables(Callback<> onProgress) {
  for (const TableStep& table : kTables) {
    Log::Info("Loading {}", table.file.name);
    // A failure throws out of the loop, so progress is reported only for a table that was taken
    // into use.
    co_await DownloadGameConfig(table.file, table.file.name, Configs().*table.url, table.accept);
    if (table.isProgress) onProgress();
  }
}

Routine Step5_2_DownloadConfigQuest() {
  constexpr ConfigFile kFile{QUEST_CONFIG_FILE, &Versions::dailyQuest, PREF_CONFIG_QUEST_VERSION};
  constexpr ABName kTest = ABName::ABTEST_DAILY_QUEST_WITH_SONG;
  const AbtestController& tests = *AbtestController::Instance();
  // In the test, the address comes from the test's data, so the groups must be known before this
  // is called.
  const std::string url = tests.IsIn(kTest) ? tests.GetDataOptionAb(kTest) : Configs().configQuestURL;
  // A local name of its own keeps the test's quests from overwriting the standard ones:
  // ".../quest.txt" at version 4 is kept as "quest_4". Both share one version preference, but a
  // name without a file gives an empty local text, which leads to a download even when that
  // preference is current.
  const std::string name = tests.IsIn(kTest) ? GetLocalFileName(url, kFile.CurrentVersion()) : kFile.name;
  Log::Info("quest config file name: {}", name);
  return DownloadGameConfig(kFile, name, url, AcceptTable<&GameManager::configDailyQuest>);
}

}  // namespace tessaly::startup
