// The tiles that are no part of the song: the one that starts a run, the bonus, and the red one of a wrong tap.
#pragma once

#include "gameplay/tiles/note_simple.h"

namespace tessaly::gameplay {

class NoteStart : public NoteSimple {
 public:
  static void Reflect(Type<NoteStart>& type);

  TypeNote Kind() const override { return TypeNote::Start; }
  void Press(const Finger& touch) override;
  void ResetForNewGame();
  /// While it shows as loading it cannot be pressed.
  void SetLoading(bool show);

 private:
  Ref<Node> textStart, loadingAnimation;
};

NAMED_ENUM(BonusType, Diamond, Life);

class NoteBonus : public NoteSimple {
 public:
  TypeNote Kind() const override { return TypeNote::Bonus; }
  void Press(const Finger& touch) override;

  BonusType bonusType = BonusType::Diamond;
};

class NoteDie : public Component {
 public:
  static void Reflect(Type<NoteDie>& type);

  void Setup(int height) { sprite->place.sizeDelta.y = float(height); }

 private:
  Ref<Node> sprite;
};

}  // namespace tessaly::gameplay
