// A box to type in. One field at a time has the keyboard.
#pragma once

#include "platform/canvas/controls/control.h"
#include "platform/canvas/label.h"

namespace tessaly {

class InputField : public Control {
 public:
  static void Reflect(Type<InputField>& type);

  InputField() { transition = Transition::Tint; }

  /// The field that has the keyboard, if any.
  static Ref<InputField> Focused();

  const std::string& Text() const { return text; }
  /// Raises `onValueChanged`, but only for another text.
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);

  bool IsFocused() const { return Focused() == this; }
  /// Takes the keyboard, with the caret at the end.
  void Focus();
  /// Gives the keyboard up and raises `onEndEdit`. So do Back, a press elsewhere, and Enter in a single line.
  void Unfocus();

  WiredEvent<const std::string&> onValueChanged, onEndEdit;
  /// Enter in a single line, ahead of `onEndEdit`.
  WiredEvent<const std::string&> onSubmit;
  WiredEvent<> onFocus;

  bool multiLine = false;
  bool masked = false;     ///< Shows a dot for each character, and cannot be copied.
  int characterLimit = 0;  ///< In UTF-16 units; 0 sets none.

  /// Fills a masked parent, and is moved inside it to keep the caret in sight.
  Ref<Label> label;
  /// Active while there is no text.
  Ref<Node> placeholder;
  /// A child of the label's node.
  Ref<Node> caret;
  /// Active while the field has the keyboard.
  Ref<Node> focusMark;

 private:
  void OnEnabled() override { Show(); }
  void OnDisabled() override;
  void OnFrame() override;
  void OnClick(const Pointer& pointer) override;

  void ReadEdits();
  void ReadMoves();
  /// Puts what the field accepts of `typed` in place of a range of bytes.
  void Splice(size_t from, size_t to, std::string_view typed);
  std::string Accepted(std::string_view typed, int room) const;
  size_t Before(size_t offset) const;
  size_t After(size_t offset) const;
  void MoveCaret(size_t offset);
  /// A point in the label's space.
  void MoveCaretTo(Vec2 point);
  Rect CaretRect() const;
  void Show();
  void ShowCaret();

  std::string text;
  size_t caretOffset = 0;  ///< In bytes.
  double blinkStart = 0;
};

}  // namespace tessaly
