/*
 * Edits UTF-8 text at a caret held as a byte offset, and shows it through a label. Each frame the
 * focused field turns keys into edits and then into caret moves. Key edits go through `Splice`,
 * which filters and limits what is added, moves the caret and raises the change. Moving the caret
 * refreshes the label first and measures the caret on it afterwards. Which field is focused is one
 * shared reference in `Keyboard`, not a flag in each field.
 */
#include "platform/canvas/controls/input_field.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/text.h"
#include "platform/canvas/pointer/pointer_router.h"

namespace tessaly {
namespace {

constexpr std::string_view kMaskDot = "•";

// Holds the one focus. A press on nothing, or on a node outside the owner's, ends the edit.
struct Keyboard : System {
  Keyboard() {
    Engine::Use<PointerRouter>().Pressed.Add(this, [this](const Ref<Node>& hit) {
      if (owner && !(hit && hit->IsInside(owner->GetNode()))) owner->Unfocus();
    });
  }

  Ref<InputField> owner;
};

// UTF-8 continuation bytes have the top bits 10, so 0xA9 is none and 0xC3 is a start.
bool StartsCharacter(char byte) { return (byte & 0xC0) != 0x80; }

size_t CountCharacters(std::string_view text) { return std::ranges::count_if(text, StartsCharacter); }

}  // namespace

REGISTER_CLASS(InputField);

void InputField::Reflect(Type<InputField>& type) {
  type.Base<Control>()
      .Field("text", &InputField::text)
      .Field("multiLine", &InputField::multiLine)
      .Field("masked", &InputField::masked)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("label", &InputField::label)
      .Field("placeholder", &InputField::placeholder)
      .Field("caret", &InputField::caret)
      .Field("focusMark", &InputField::focusMark)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Field("onSubmit", &InputField::onSubmit)
      .Field("onFocus", &InputField::onFocus);
}

Ref<InputField> InputField::Focused() {
  const Keyboard* keyboard = Engine::Find<Keyboard>();
  return keyboard ? keyboard->owner : nullptr;
}

// The comparison is made after filtering, so a value that is cut back to the old text raises
// nothing. Handlers get a copy, which stays whole if they set the text again.
void InputField::SetText(std::string_view value) {
  const std::string before = text;
  SetTextWithoutNotify(value);
  if (text != before) onValueChanged.Raise(std::string(text));
}

void InputField::SetTextWithoutNotify(std::string_view value) {
  if (value == text) return;
  text = Accepted(value, characterLimit > 0 ? characterLimit : INT_MAX);
  MoveCaret(text.size());
}

void InputField::Focus() {
  if (IsFocused() || !interactable || !IsActiveAndEnabled()) return;
  // The other field gives up first, so its `onEndEdit` comes before this field's `onFocus`, and
  // its release does not clear the new owner.
  if (const Ref<InputField> other = Focused()) other->Unfocus();
  Engine::Use<Keyboard>().owner = this;
  Host::Current().SetTextInput(true);
  MoveCaret(text.size());
  onFocus.Raise();
}

void InputField::Unfocus() {
  if (!IsFocused()) return;
  // Cleared before `Show` and the event: the caret and mark go out, and a handler that calls
  // `Unfocus` again returns at once.
  Engine::Use<Keyboard>().owner = nullptr;
  Host::Current().SetTextInput(false);
  Show();
  if (IsActiveAndEnabled()) onEndEdit.Raise(std::string(text));
}

void InputField::OnDisabled() {
  Control::OnDisabled();
  Unfocus();
}

void InputField::OnClick(const Pointer& pointer) {
  // Read before `Focus`, which moves the caret to the end and may thereby shift the label under
  // the pointer.
  const Vec2 point = label ? pointer.PositionIn(label->GetNode()) : Vec2();
  Focus();
  if (IsFocused()) MoveCaretTo(point);
}

void InputField::OnFrame() {
  Control::OnFrame();
  if (!IsFocused()) return;
  if (!interactable || Input::WasPressed(Key::Back)) return Unfocus();
  ReadEdits();
  ReadMoves();
  ShowCaret();
  if (!multiLine && Input::WasPressed(Key::Enter)) {
    onSubmit.Raise(std::string(text));
    Unfocus();
  }
}

// Each edit starts from the caret that the one before has left. At either end of the text,
// Backspace or Delete gives an empty range, which `Splice` ignores.
void InputField::ReadEdits() {
  if (!Input::TypedText().empty()) Splice(caretOffset, caretOffset, Input::TypedText());
  if (Input::WasTyped(Key::Paste)) Splice(caretOffset, caretOffset, Host::Current().Clipboard());
  if (Input::WasTyped(Key::Enter) && multiLine) Splice(caretOffset, caretOffset, "\n");
  if (Input::WasTyped(Key::Backspace)) Splice(Before(caretOffset), caretOffset, "");
  if (Input::WasTyped(Key::Delete)) Splice(caretOffset, After(caretOffset), "");
  if (Input::WasPressed(Key::Copy) && !masked) Host::Current().SetClipboard(text);
}

void InputField::ReadMoves() {
  if (Input::WasTyped(Key::Left)) MoveCaret(Before(caretOffset));
  if (Input::WasTyped(Key::Right)) MoveCaret(After(caretOffset));
  if (Input::WasTyped(Key::Home)) MoveCaret(0);
  if (Input::WasTyped(Key::End)) MoveCaret(text.size());
  const int lines = Input::WasTyped(Key::Up) - Input::WasTyped(Key::Down);
  // A point one line height above or below the middle of the caret's line: Up gives 1.5 of its
  // height, Down -0.5. Both keys together cancel out.
  if (multiLine && label && lines != 0) MoveCaretTo(CaretRect().At({0, 0.5f + float(lines)}));
}

void InputField::Splice(size_t from, size_t to, std::string_view typed) {
  // The room does not count what the range removes, which is exact as long as a call either
  // inserts or deletes. With a limit of 10 and 8 units present, "abc" adds "ab".
  const std::string added = Accepted(typed, characterLimit > 0 ? characterLimit - Utf16Length(text) : INT_MAX);
  if (from == to && added.empty()) return;
  text.replace(from, to - from, added);
  MoveCaret(from + added.size());
  onValueChanged.Raise(std::string(text));
}

// Drops control characters below the space, though several lines keep newline and tab: a pasted
// "a\r\nb" becomes "a\nb" there and "ab" in a single line. A negative room, from text already over
// the limit, counts as 0.
std::string InputField::Accepted(std::string_view typed, int room) const {
  std::string accepted;
  for (size_t offset = 0; offset < typed.size();) {
    const char32_t character = NextCodePoint(typed, offset);
    if (character >= ' ' || (multiLine && (character == '\n' || character == '\t'))) accepted += EncodeUtf8(character);
  }
  return std::string(Utf16Prefix(accepted, std::max(room, 0)));
}

// Steps back over continuation bytes to the start of a character: after a two-byte "é", offset 2
// goes to 0. At 0 it stays.
size_t InputField::Before(size_t offset) const {
  while (offset > 0 && !StartsCharacter(text[--offset])) continue;
  return offset;
}

size_t InputField::After(size_t offset) const {
  if (offset < text.size()) NextCodePoint(text, offset);
  return offset;
}

void InputField::MoveCaret(size_t offset) {
  caretOffset = offset;
  blinkStart = Time::UnscaledNow();
  Show();
}

void InputField::MoveCaretTo(Vec2 point) {
  if (!label) return;
  const size_t shown = label->OffsetAt(point);
  size_t offset = masked ? 0 : std::min(shown, text.size());
  // The label's offset counts bytes of dots, three to each, so 6 means two characters. They are
  // stepped through in the real text, where their widths differ.
  for (size_t dots = masked ? shown / kMaskDot.size() : 0; dots > 0; --dots) offset = After(offset);
  MoveCaret(offset);
}

// The reverse of the step in `MoveCaretTo`: characters before the caret, times the bytes of a dot.
// It needs a label, which callers check.
Rect InputField::CaretRect() const {
  const std::string_view before = std::string_view(text).substr(0, caretOffset);
  return label->CaretAt(masked ? CountCharacters(before) * kMaskDot.size() : caretOffset);
}

void InputField::Show() {
  if (placeholder) placeholder->SetActive(text.empty());
  if (focusMark) focusMark->SetActive(IsFocused());
  if (!label) return;
  std::string dots;
  for (size_t left = masked ? CountCharacters(text) : 0; left > 0; --left) dots += kMaskDot;
  label->SetText(masked ? dots : text);
  // Typed markup has to appear as it was typed.
  label->richText = false;
  label->wrap = multiLine;
  if (multiLine) label->verticalAlign = VerticalAlign::Top;
  ShowCaret();
}

void InputField::ShowCaret() {
  constexpr double kBlinkSeconds = 1.06;
  constexpr float kCaretRoom = 4;
  if (!label) return;
  // Lit for the first 0.53 seconds of each period. `MoveCaret` restarts the period, so the caret
  // is visible right after a move.
  const bool lit = std::fmod(Time::UnscaledNow() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
  if (caret) caret->SetActive(IsFocused() && lit);
  Node& node = label->GetNode();
  Vec2& shift = node.place.position;
  // Without focus the text returns to its beginning.
  if (!IsFocused()) return void(shift = {});

  const Rect line = CaretRect();
  if (caret) {
    caret->SetSize({caret->Size().x, line.Height()});
    caret->SetLocalPosition(line.Center());
  }
  // Keeps the caret inside the box, and the end of the text no further in than it must be.
  const Rect box = node.LocalRect();
  const Rect end = label->CaretAt(label->Text().size());
  if (multiLine) {
    // Here y grows upwards, and a positive shift brings lower lines into sight. With the box's
    // bottom at 0 and the caret's at -40, the shift becomes 40.
    shift.y = std::min({shift.y, box.min.y - end.min.y, box.max.y - line.max.y});
    shift.y = std::max({shift.y, box.min.y - line.min.y, 0.f});
  } else {
    // In a box from 0 to 100, a caret at the text's end at 150 gives a shift of -54. Moved to 20,
    // it gives -20. Once the text ends at 60, the shift is 0 again.
    shift.x = std::max({shift.x, box.max.x - kCaretRoom - end.max.x, box.min.x - line.min.x});
    shift.x = std::min({shift.x, box.max.x - kCaretRoom - line.max.x, 0.f});
  }
}

}  // namespace tessaly
