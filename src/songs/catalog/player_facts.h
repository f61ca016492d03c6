// What the songs need to know about the player, whose record lives on a higher floor.
#pragma once

#include <memory>
#include <string>

namespace tessaly::songs {

struct SongProgress {
  int score = 0;
  int stars = 0;
  int crowns = 0;
};

/// Until the player's service is connected, the answers are those of a player who has never played.
class PlayerFacts {
 public:
  virtual ~PlayerFacts() = default;

  /// Songs started in this run of the game.
  virtual int PlayCount() const { return 0; }
  /// All zero for a song without a record.
  virtual SongProgress ProgressOf([[maybe_unused]] int songId) const { return {}; }
  /// Empty when none is chosen; the songs then keep their own instruments.
  virtual std::string SelectedInstrument() const { return {}; }

  static const PlayerFacts& Current() { return *Connected(); }
  static void Connect(std::unique_ptr<PlayerFacts> facts) { Connected() = std::move(facts); }

 private:
  static std::unique_ptr<PlayerFacts>& Connected() {
    static auto facts = std::make_unique<PlayerFacts>();
    return facts;
  }
};

}  // namespace tessaly::songs
