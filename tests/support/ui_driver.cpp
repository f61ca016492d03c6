/*
 * Turns names, paths and visible texts into nodes of the live scene, and drives the headless host
 * with touches, keys and the wheel. Lookups walk the active tree, then rank the matches by whether
 * they can be seen and whether a finger would reach them. Actions look their target up again
 * instead of keeping a node across frames, because a step can change the tree. The text checks go
 * another way: they gather the labels in sight and compare their ink on the screen with clips,
 * with hit tests and with each other.
 */
#include "support/ui_driver.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/pointer/hit_test.h"
#include "platform/canvas/scroll/recycling_list.h"
#include "platform/host/screen.h"

namespace tessaly::test {
namespace {

// One threshold for two separate tests: the product of the group alphas and the alpha of a label's
// own colour.
constexpr float kFaintest = 0.02f;

// Alphas multiply up to the root, so two nested groups at 0.1 give 0.01 and hide the node, though
// either alone would pass. A disabled group does not count, and a node outside a canvas is never
// seen.
bool IsSeen(const Node& node) {
  float alpha = 1;
  for (const Node* at = &node; at; at = at->Parent()) {
    if (const auto* group = at->TryGet<CanvasGroup>(); group && group->IsEnabled()) alpha *= group->alpha;
  }
  if (alpha < kFaintest || !node.IsActiveInHierarchy() || !Canvas::Of(node)) return false;
  // A node without a size is where its point is.
  if (node.Size().x == 0 || node.Size().y == 0) return ScreenClip(node).Overlaps(ScreenRect(node));
  return IsOnScreen(node);
}

// Text made of blanks still has ink here; only an empty string is ruled out.
bool HasInk(const Label& label) { return label.IsEnabled() && label.color.a >= kFaintest && !label.Text().empty(); }

// Rich text is laid out afresh instead of read from the label's own layout, so that the label's
// box has no say in the result.
std::string PlainText(const Label& label) {
  if (!label.richText) return label.Text();
  TextLayout unbounded;
  unbounded.Build(label.Text(), {}, {0, 0});
  return unbounded.ShownText();
}

// The last segment must be the node's own name; the rest may end at any ancestor, which is where
// the gaps come from. "Shop/Buy" fits Shop/Panel/Buy: Buy matches, Panel is passed over, and Shop
// matches the rest.
bool MatchesPath(const Node& node, std::string_view path) {
  const size_t slash = path.rfind('/');
  // Without a slash, `npos + 1` wraps round to 0 and the whole path is compared.
  if (node.Name() != path.substr(slash + 1)) return false;
  if (slash == path.npos) return true;
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    if (MatchesPath(*above, path.substr(0, slash))) return true;
  }
  return false;
}

bool Matches(const Node& node, std::string_view target) {
  if (MatchesPath(node, target)) return true;
  const auto* label = node.TryGet<Label>();
  if (!label || !HasInk(*label)) return false;
  // An upper-case label answers to both forms: "Play" is found as "Play" and as "PLAY".
  if (label->Text() == target || (label->upperCase && ToUpper(label->Text()) == target)) return true;
  // Only text with a "<" can differ from its plain form, so the costly layout is built for that
  // alone.
  return Contains(label->Text(), "<") && PlainText(*label) == target;
}

// Goes depth first, parents before children, so the matches come in tree order. An inactive node
// ends its whole branch.
void Collect(Node& node, std::string_view target, std::vector<Ref<Node>>& found) {
  if (!node.IsActiveInHierarchy()) return;
  if (Matches(node, target)) found.emplace_back(&node);
  for (int index = 0; index < node.ChildCount(); ++index) Collect(node.Child(index), target, found);
}

std::vector<Ref<Node>> ActiveMatches(std::string_view target) {
  std::vector<Ref<Node>> found;
  Collect(Scene::Root(), target, found);
  return found;
}

// Takes the centre of the part inside the clip, so that a half-scrolled row is touched where it
// shows: a node from 0 to 100 under a clip that begins at 40 is tapped at 70.
Vec2 TapPoint(const Node& node) { return ScreenRect(node).Intersection(ScreenClip(node)).Center(); }

/// Whether a finger on the node lands on it, on a part of it, or on something that holds it.
bool IsUncovered(const Node& node) {
  const Ref<Node> hit = HitTest(TapPoint(node));
  if (!hit) return false;
  const Ref<Control> control = node.GetInParents<Control>();
  // Below a control, any part of that control may catch the finger, such as the background behind
  // a button's label. Without a control, a holder of the node may catch it too, as a panel does
  // for plain text.
  return hit->IsInside(control ? control->GetNode() : node) || (!control && node.IsInside(*hit));
}

// A node inside a control is as usable as that control; any other depends on the canvas groups
// above it.
bool TakesTaps(const Node& node) {
  const Ref<Control> control = node.GetInParents<Control>();
  return IsSeen(node) && IsUncovered(node) && (control ? control->IsUsable() : GroupsAllowInteraction(node));
}

// Goes on past the first scroll view, so that nested ones all move. A view is left alone when the
// node lies outside its content.
void Reveal(const Node& node) {
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    auto* scroll = above->TryGet<ScrollView>();
    if (scroll && scroll->content && node.IsInside(*scroll->content)) scroll->Reveal(node);
  }
}

std::vector<Ref<Label>> SeenLabels(const Node& below) {
  std::vector<Ref<Label>> labels = below.GetAllInChildren<Label>();
  std::erase_if(labels, [](const Ref<Label>& label) { return !HasInk(*label) || !IsSeen(label->GetNode()); });
  return labels;
}

/// On the screen, without the air above and below the letters.
Rect InkRect(const Label& label) {
  const Node& node = label.GetNode();
  // Alignments 0, 1 and 2 become the fractions 0, 0.5 and 1. The vertical one is turned round, so
  // 0 gives 1, because y points up.
  const Vec2 where(float(label.align) / 2, 1 - float(label.verticalAlign) / 2);
  const Vec2 size = label.Layout().Size();
  // The same fraction picks a point in the box and in the text block: text 50 wide, centred in a
  // box from 0 to 200, starts at 100 - 25 = 75.
  const Rect block = Rect::FromSize(node.LocalRect().At(where) - size * where, size);
  const Vec2 air(1, label.Layout().FontSize() * 0.2f);
  // The canvas is used unchecked, so the label must have passed `IsSeen` first.
  return (Canvas::Of(node)->Projection() * node.ToWorld()).Bounds({block.min + air, block.max - air});
}

/// Whether the graphic that stops a finger at a point belongs to what holds the label, so that nothing hides it there.
bool ShowsAt(const Label& label, Vec2 point) {
  // Compares with the parent of what was hit, because a background is often a sibling of its
  // label. Where nothing is hit, nothing hides the label.
  const Ref<Node> hit = HitTest(point);
  return !hit || label.GetNode().IsInside(hit->Parent() ? *hit->Parent() : *hit);
}

bool LiesOnOnePlate(const Label& a, const Label& b, Vec2 point) {
  if (!ShowsAt(a, point) || !ShowsAt(b, point)) return false;
  const Ref<Node> hit = HitTest(point);
  // When only one of the two is inside the graphic that was hit, that graphic separates them and
  // they do not count as overlapping.
  return !hit || a.GetNode().IsInside(*hit) == b.GetNode().IsInside(*hit);
}

bool RunsOffItsWindow(const Label& label) {
  const Node& node = label.GetNode();
  const Rect ink = InkRect(label);
  const Rect clip = ScreenClip(node);
  // The larger overhang on each axis, negative while the ink is inside: ink from 10 to 110 in a
  // clip from 0 to 100 gives max(-10, 10) = 10.
  Vec2 excess(std::max(clip.min.x - ink.min.x, ink.max.x - clip.max.x),
              std::max(clip.min.y - ink.min.y, ink.max.y - clip.max.y));
  for (const Node* above = node.Parent(); above; above = above->Parent()) {
    // An axis that scrolls is multiplied by 0, since the player can bring the rest of the text
    // into view.
    if (const auto* scroll = above->TryGet<ScrollView>()) excess *= Vec2(!scroll->horizontal, !scroll->vertical);
  }
  return excess.x > 1 || excess.y > 1;
}

}  // namespace

Ref<Node> UiDriver::Find(std::string_view target) const {
  Ref<Node> seen;
  for (const Ref<Node>& node : ActiveMatches(target)) {
    // The first match that takes taps wins at once; the first that is merely seen is kept in case
    // none does.
    if (TakesTaps(*node)) return node;
    if (!seen && IsSeen(*node)) seen = node;
  }
  return seen;
}

Ref<Node> UiDriver::Need(std::string_view target) const {
  if (const Ref<Node> node = Find(target)) return node;
  throw Error("\"{}\" is not in sight. The screen reads: {}", target, Join(Texts(), " | "));
}

bool UiDriver::CanTap(std::string_view target) const {
  const Ref<Node> node = Find(target);
  // Asked again because `Find` may have settled for a node that is only seen.
  return node && TakesTaps(*node);
}

bool UiDriver::WaitFor(std::string_view target, float limit) {
  return host.StepUntil([&] { return Sees(target); }, limit);
}

void UiDriver::Tap(std::string_view target) {
  const auto ready = [&] { return CanTap(target); };
  // Scrolls only when the target is out of sight. One that is seen but covered or disabled goes on
  // to the error below, which names what catches the finger.
  if (!host.StepUntil(ready, 3) && !Sees(target)) ScrollTo(target);
  const Ref<Node> node = Need(target);
  if (!ready()) {
    const Ref<Node> hit = HitTest(TapPoint(*node));
    throw Error("{} takes no taps; a finger there meets {}", node->Path(), hit ? hit->Path() : "nothing");
  }
  Tap(*node);
}

void UiDriver::Tap(const Node& node) { host.Tap(TapPoint(node)); }

void UiDriver::Type(std::string_view target, std::string_view text) {
  Tap(target);
  // Asks for the focused field instead of looking at the target, which may be only a part or a
  // caption of the field.
  const Ref<InputField> field = InputField::Focused();
  if (!field) throw Error("Tapping \"{}\" gave no field the keyboard", target);
  // Backspace removes what stands before the caret, so the caret goes to the end first.
  if (!field->Text().empty()) host.PressKey(Key::End);
  // The size at the start caps the presses, so a field that refuses to shrink cannot hang the
  // test; the emptiness check ends them early when one press takes several bytes.
  for (size_t left = field->Text().size(); left > 0 && !field->Text().empty(); --left) host.PressKey(Key::Backspace);
  host.Type(text);
}

void UiDriver::Swipe(std::string_view target, Vec2 distance, float seconds) {
  const Vec2 from = TapPoint(*Need(target));
  // Both axes scale by the width: on a screen twice as wide as the design, a distance of 100
  // becomes 200.
  host.Drag(from, from + distance * Screen::Size().x / Screen::kDesignSize.x, seconds);
}

void UiDriver::Wheel(std::string_view target, float notches) {
  // The pointer goes there first, so that the wheel turns over the target.
  host.Move(TapPoint(*Need(target)));
  Engine::Use<Input>().FeedWheel({0, notches});
  host.Step();
}

Ref<Node> UiDriver::Search(std::string_view target) {
  constexpr int kFurthest = 2000;
  // A match already in the tree is returned without leafing, even when it is scrolled out of
  // sight.
  if (const auto found = ActiveMatches(target); !found.empty()) return Sees(target) ? Find(target) : found.front();
  for (const Ref<RecyclingList>& list : Scene::FindComponents<RecyclingList>()) {
    if (!list || !IsSeen(list->GetNode()) || !IsUncovered(list->GetNode())) continue;
    // The list is tested again on each round because a step may have destroyed it.
    for (int index = 0; list && index < std::min(list->ItemCount(), kFurthest);) {
      list->MoveToItem(index);
      host.Step();
      if (const auto found = ActiveMatches(target); !found.empty()) return found.front();
      if (!list || list->ShownItems().empty()) break;
      // Goes on after the last row shown: rows 0 to 7 lead to 8. The `max` ensures progress even
      // if the list shows only rows before `index`.
      index = std::max(index, list->ShownItems().back()->Index()) + 1;
    }
  }
  return {};
}

Ref<Node> UiDriver::ScrollTo(std::string_view target) {
  if (const Ref<Node> node = Search(target)) Reveal(*node);
  // The frame lets the scrolling take effect before the target is looked up again; `Need` also
  // throws if the search found nothing.
  host.Step();
  return Need(target);
}

std::string UiDriver::TextOf(std::string_view target) const {
  const std::vector<std::string> texts = Texts(Need(target));
  return texts.empty() ? "" : texts.front();
}

std::vector<std::string> UiDriver::Texts(const Ref<Node>& below) const {
  std::vector<std::string> texts;
  for (const Ref<Label>& label : SeenLabels(below ? *below : Scene::Root())) texts.push_back(PlainText(*label));
  return texts;
}

std::vector<std::string> UiDriver::TextFaults(bool strict) const {
  const auto name = [](const Label& label) { return fmt::format("\"{}\" ({})", label.Text(), label.GetNode().Path()); };
  const auto shownInk = [](const Label& label) { return InkRect(label).Intersection(ScreenClip(label.GetNode())); };
  const std::vector<Ref<Label>> labels = SeenLabels(Scene::Root());
  std::vector<std::string> faults;
  for (size_t index = 0; index < labels.size(); ++index) {
    const Label& label = *labels[index];
    // The label that holds a field's text is not measured; other labels in the field are.
    if (const Ref<InputField> field = label.GetNode().GetInParents<InputField>(); field && field->label == &label) {
      continue;
    }
    const bool cut = label.ellipsis ? strict && !label.Layout().Fits() : !label.Layout().Fits();
    if (cut || RunsOffItsWindow(label)) faults.push_back(name(label) + " is cut off");
    // Only earlier labels are compared, so each pair is reported once.
    for (const Ref<Label>& other : std::span(labels).first(index)) {
      const Rect both = shownInk(label).Intersection(shownInk(*other));
      // The centre of the shared area stands for all of it.
      if (both.Width() > 0 && both.Height() > 0 && LiesOnOnePlate(label, *other, both.Center())) {
        faults.push_back(name(label) + " overlaps " + name(*other));
      }
    }
  }
  return faults;
}

Ref<Node> CanvasTest::Show(const std::string& xml) {
  const Ref<Node> node = Build(xml, canvas);
  host.Step();
  return node;
}

}  // namespace tessaly::test
