// Keeps the board in step with where the player really taps. A tap far from the sync line moves that line to the
// finger, and the tiles that are not yet in view are laid out again so that they reach it in time with the music.
#pragma once

#include "gameplay/tiles/note_simple.h"

namespace tessaly::gameplay {

class SyncToTouchCtrl : public Component {
 public:
  static void Reflect(Type<SyncToTouchCtrl>& type);

  /// With `getTimeNote` the music counts as being at the tile's own time, wherever the backing track is.
  void ProgressSync(const NoteSimple& note, bool getTimeNote) const;

 private:
  void OnEnabled() override;
  void OnDisabled() override { Unsubscribe(); }
  void Unsubscribe();
  /// A tile that was pressed, and one that reached the perfect line.
  void OnNoteTouch(NoteSimple& note) { ProgressSync(note, false); }
  void OnNoteMoveToPerfectLine(NoteSimple& note) { ProgressSync(note, true); }

  /// Tiles that would overlap those in view are dropped, and the ones after them take new columns.
  void LayAgain(const NoteSimple& tapped, float timeSync) const;

  Ref<Node> topScreen;
};

}  // namespace tessaly::gameplay
