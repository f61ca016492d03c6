// An A/B test as the remote configuration defines it.
#pragma once

#include "platform/reflect/reflect.h"

namespace tessaly::state {

/// RUN tests draw new players; a FOCUS test holds everybody, with the option that it names.
NAMED_ENUM(AbTestState, NONE, STOP, RUN, FOCUS);

/// The tests that this build knows.
NAMED_ENUM(ABName, NONE, UNDEFINED, AB_LIST_EVENT_SAGA, AB_TEST_EVENT_SAGA, AB_TEST_SONG, AB_TEST_SYNCLINE,
           AB_TEST_LIMIT_INTRO_CATALOG = 8, AB_TEST_MOVE_PERFECT_LINE = 10, AB_CURRENT_MAKER, AB_TEST_INTRO_LEAN,
           AB_TEST_CHOOSE_ARTIST, AB_TEST_PERSONALIZE_TUT = 15, AB_TEST_NATIVE_PLAYER, AB_VOCAL_LOOP, AB_TEST_INTRO_BGM,
           AB_TEST_INCR_PRICE = 20, AB_TEST_SONG_SUGGESTION, ABTEST_DAILY_QUEST_WITH_SONG = 24, AB_TEST_OPTIMIZE_INTRO,
           AB_TEST_ONLINE_BATTLE, AB_TUTORIAL_SCREEN_POLISH = 28, AB_CONTINUE_TILE, AB_CONTINUE_COUNTDOWN,
           AB_TUTORIAL_CDDISC_COVER, AB_AP_POLISH, AB_SAGA, AB_SONGCARD_6STARS, AB_HAPTIC_DEFAULT, AB_SONG_RECOMMEND,
           AB_RESKIN_SONGLIST_03, AB_UNLOCK_SONG_WATCH_1_VIDEO, AB_OVERRIDE_SONGDATA, CONFIG_PROFILE_NAME);

struct AbTestModel {
  static void Reflect(Type<AbTestModel>& type);

  /// Each parses its text once. An unknown name is UNDEFINED and an unknown state STOP, with a warning.
  ABName GetAbName() const;
  AbTestState GetState() const;

  std::string abName = "AB_CONTINUE_APR1";
  std::vector<std::string> eventName;  ///< For each option, the event sent when a player draws it.
  int percentUserAb = 5;               ///< The share of new players drawn into the test.
  std::string state = "FOCUS";
  std::vector<int> percentOps{50, 25, 25};  ///< The weights of the options.
  int focusOp = 0;                          ///< The option in force.
  std::string applyFor = "newuser";
  std::string dataJsonStr;
  std::vector<std::string> listData;  ///< A text for each option.

 private:
  mutable std::optional<ABName> parsedName;
  mutable std::optional<AbTestState> parsedState;
};

using AbTestList = std::vector<std::shared_ptr<AbTestModel>>;

struct AbtestVersionModel {
  static void Reflect(Type<AbtestVersionModel>& type);

  int dataVersion = 0;
  std::shared_ptr<AbTestList> data;
};

}  // namespace tessaly::state
