/*
 * Calls such as MoveToItem, Reload and SetItemCount note what is wanted in the pending fields and
 * run Update, which also runs late in the frame. Update keeps a fixed order: a move, a refresh,
 * filling, clamping, and last Settle, which puts unused views to sleep. `views` holds the pool,
 * `shown` the run of neighbouring indexes now laid out, and views pass from one to the other
 * through the provider and NewItem. What is asked for inside the provider or while the list is
 * inactive waits for a later Update.
 */
#include "platform/canvas/scroll/recycling_list.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/layout/layout.h"
#include "platform/scene/scene.h"

namespace tessaly {
namespace {

/// Views appear this far outside the viewport and leave a little further out, so that none flickers at the border.
constexpr float kAppearMargin = 200;
constexpr float kLeaveMargin = 300;
/// Stops views without a length from filling the memory.
constexpr size_t kMostViews = 400;

int handOuts = 0;

}  // namespace

REGISTER_CLASS(ListItem);
REGISTER_CLASS(RecyclingList);

void RecyclingList::Reflect(Type<RecyclingList>& type) {
  type.Field("templates", &RecyclingList::templates)
      .Field("spacing", &RecyclingList::spacing)
      .Field("paddingStart", &RecyclingList::paddingStart)
      .Field("paddingEnd", &RecyclingList::paddingEnd)
      .Field("snap", &RecyclingList::snap);
}

ScrollView& RecyclingList::Scroll() const {
  if (!scroll) scroll = Get<ScrollView>();
  if (!scroll) throw Error("The recycling list \"{}\" has no scroll view beside it", GetNode().Path());
  return *scroll;
}

void RecyclingList::OnCreated() {
  for (const Ref<Node>& original : templates) {
    if (original && original->IsInside(Scene::Root())) original->SetActive(false);
  }
  Scroll().DragBegan.Add(this, [this] {
    ClearSnapTarget();
    DragBegan.Raise();
  });
  Scroll().Dragged.Add(this, [this] { Dragged.Raise(); });
  Scroll().DragEnded.Add(this, [this] {
    // Comes first so that listeners of DragEnded read the current NearestIndex.
    UpdateSnapData();
    DragEnded.Raise();
  });
}

void RecyclingList::Init(int itemCount, const Object* owner, Provider source, const SnapSettings& settings) {
  providerOwner = owner ? owner : this;
  provider = std::make_shared<Provider>(std::move(source));
  snapSettings = settings;
  count = std::max(itemCount, kEndless);
  nearest.reset();

  Placement& content = Scroll().content->place;
  content.anchorMin = {0, 0};
  content.anchorMax = {1, 1};
  content.sizeDelta[Along()] = 0;
  MoveToItem(0, snap ? 0 : paddingStart);
}

Ref<ListItem> RecyclingList::FreeView(const Node& original) const {
  const auto isFree = [&](const Ref<ListItem>& view) { return view && !view->inUse && view->original == &original; };
  // The offered view comes first, so a refreshed index can keep the view that shows it.
  if (isFree(offered)) return offered;
  Ref<ListItem> found;
  for (const Ref<ListItem>& view : views) {
    // One that is still active is spared being put to sleep and woken.
    if (isFree(view) && (!found || view->GetNode().IsActive())) found = view;
  }
  return found;
}

Ref<ListItem> RecyclingList::NewItem(std::string_view templateName) {
  const auto original =
      std::ranges::find_if(templates, [&](const Ref<Node>& node) { return node && node->Name() == templateName; });
  if (original == templates.end()) return {};

  Ref<ListItem> view = FreeView(**original);
  if (!view) {
    const Ref<Node> node = (*original)->Clone(Scroll().content);
    view = views.emplace_back(node->GetOrAdd<ListItem>());
    view->original = *original;
    // Must be read before the next line overwrites the anchors.
    view->fillsViewport = node->place.anchorMin[Along()] != node->place.anchorMax[Along()];
    // Both anchors move to the start of the list, 1 for the top or 0 for the left, so that
    // sizeDelta is the view's whole length and position counts from that edge.
    node->place.anchorMin[Along()] = node->place.anchorMax[Along()] = float(Along());
    Measure(*view);
  }
  // In use from now on, so a second call inside the same provider run takes another view.
  // viewsChanged lets Settle reclaim it if it does not get into `shown`.
  view->inUse = viewsChanged = true;
  view->id = ++handOuts;
  view->GetNode().SetActive(true);
  return view;
}

void RecyclingList::SetItemCount(int itemCount) {
  count = std::max(itemCount, kEndless);
  if (snapTarget) snapTarget = Clamped(*snapTarget);
  pendingClamp = true;
  Update();
}

void RecyclingList::RefreshShownItems() {
  pendingRefresh = pendingClamp = true;
  Update();
}

void RecyclingList::Reload(int itemCount) {
  // Set ahead of SetItemCount, whose Update then does both in one pass.
  pendingRefresh = true;
  SetItemCount(itemCount);
}

void RecyclingList::MoveToItem(int index, float offset) {
  pendingMove = Move{index, offset};
  Scroll().StopMovement();
  ClearSnapTarget();
  Update();
}

void RecyclingList::OnItemSizeChanged(int index) {
  if (const Ref<ListItem> item = ShownItem(index)) RebuildLayout(item->GetNode());
  Update();
}

Ref<ListItem> RecyclingList::ShownItem(int index) const {
  const auto item =
      std::ranges::find_if(shown, [&](const Ref<ListItem>& view) { return view && view->index == index; });
  return item == shown.end() ? nullptr : *item;
}

Vec2 RecyclingList::CornerInViewport(const ListItem& item) const {
  const Node& viewport = Scroll().Viewport();
  const Node& node = item.GetNode();
  return (viewport.ToWorld().Inverse() * node.ToWorld()).Point(node.LocalRect().At({0, 1})) -
         viewport.LocalRect().At({0, 1});
}

// The content moves against the scroll direction: 300 units in, a vertical list has y = 300 and a
// horizontal one x = -300.
float RecyclingList::Offset() const {
  const Vec2 position = Scroll().content->place.position;
  return Along() == 1 ? position.y : -position.x;
}

void RecyclingList::SetOffset(float offset) {
  Scroll().content->place.position[Along()] = Along() == 1 ? offset : -offset;
}

int RecyclingList::Clamped(int index) const {
  // With a count of 0 this gives 0, which Has then refuses. std::clamp is undefined for such
  // bounds, 0 and -1.
  return count == kEndless ? index : std::max(0, std::min(index, count - 1));
}

// Needs a shown view. Three views of 100 with a spacing of 10 span 330 and give 110; the floor of
// 1 keeps the division in Leap finite.
float RecyclingList::AverageStep() const {
  const float span = shown.back()->start + shown.back()->length + spacing - shown.front()->start;
  return std::max(span / float(shown.size()), 1.f);
}

/// An end that is out of sight is estimated from the shown views, and becomes exact as it comes near.
Rect RecyclingList::ScrollRange() const {
  float first = -INFINITY;
  float last = INFINITY;
  if (shown.empty()) {
    first = last = Offset();
  } else if (count != kEndless && snap) {
    first = SnapOffset(0);
    last = SnapOffset(count - 1);
  } else if (count != kEndless) {
    const ListItem& front = *shown.front();
    const ListItem& back = *shown.back();
    first = front.start - float(front.index) * AverageStep() - paddingStart;
    last = back.start + back.length + float(count - 1 - back.index) * AverageStep() + paddingEnd - ViewLength();
  }
  // Items shorter than the viewport would put the end before the start; the range then shrinks to
  // the start.
  last = std::max(first, last);
  // Sideways the signs flip and the ends swap: offsets 0 to 500 are x from -500 to 0.
  return Along() == 1 ? Rect{{0, first}, {0, last}} : Rect{{-last, 0}, {-first, 0}};
}

void RecyclingList::Update() {
  if (updating || !provider || !providerOwner || !GetNode().IsActiveInHierarchy()) return;
  updating = true;
  Guarded("filling a list", [this] {
    // A destroyed view leaves a gap in the run of indexes, which the refresh closes by counting on
    // from the first.
    if (std::ranges::any_of(shown, [](const Ref<ListItem>& item) { return !item; })) {
      std::erase_if(shown, [](const Ref<ListItem>& item) { return !item; });
      pendingRefresh = true;
    }
    // Starts anew when nothing is shown or the first shown index is gone: after a cut from 50
    // items to 20, a front item 30 becomes item 19.
    if (!pendingMove && (shown.empty() || !Has(shown.front()->index))) {
      pendingMove = shown.empty() ? Move{0, snap ? 0 : paddingStart} : Move{Clamped(shown.front()->index), 0};
    }
    // The wish is taken out before it is carried out, so one made by the provider meanwhile is
    // kept for later.
    if (pendingMove) ApplyMove(*std::exchange(pendingMove, std::nullopt));
    if (std::exchange(pendingRefresh, false)) ApplyRefresh();
    Fill();
    // During a drag the wish is dropped, as clamping would undo the finger's pull beyond the end.
    if (std::exchange(pendingClamp, false) && !Scroll().IsDragging()) {
      // Each round may bring the true end into sight.
      for (int round = 0; round < 3; ++round) {
        const float before = Offset();
        Scroll().ClampToRange();
        if (Offset() == before) break;
        Fill();
      }
    }
  });
  // Runs after the hand-outs, so a view dropped and taken again in this pass is not switched off
  // in between.
  if (std::exchange(viewsChanged, false)) Settle();
  updating = false;
}

void RecyclingList::ApplyMove(Move move) {
  const int index = Clamped(move.index);
  offered = ShownItem(index);
  for (const Ref<ListItem>& item : shown) item->inUse = false;
  viewsChanged |= !shown.empty();
  shown.clear();
  pendingRefresh = false;

  const Ref<ListItem> item = Request(index);
  if (!item) {
    // No view yet: the move is tried again later, unless the provider has asked for a newer one.
    if (Has(index) && !pendingMove) pendingMove = move;
    return;
  }
  item->start = 0;
  shown.push_back(item);
  // The item is the new origin, so without snapping an offset of 50 makes the viewport start at
  // -50. SnapOffset needs the item in `shown` already.
  SetOffset((snap ? SnapOffset(index) : 0) - move.offset);
  pendingClamp = true;
}

void RecyclingList::ApplyRefresh() {
  if (shown.empty()) return;
  const int first = shown.front()->index;
  const float start = shown.front()->start;
  viewsChanged = true;
  for (size_t slot = 0; slot < shown.size(); ++slot) {
    offered = shown[slot];
    // Only this one of the shown views is freed, so the provider cannot take one from a slot still
    // to come.
    offered->inUse = false;
    const Ref<ListItem> item = Request(first + int(slot));
    if (!item) return shown.resize(slot);
    item->start = start;
    shown[slot] = item;
  }
}

Ref<ListItem> RecyclingList::Request(int index) {
  if (!Has(index) || !providerOwner) return {};
  // This copy keeps the function alive if it calls Init and so replaces the provider while it
  // runs.
  const std::shared_ptr<Provider> source = provider;
  const Ref<ListItem> item = (*source)(index);
  offered = nullptr;
  if (!item) return {};
  item->index = index;
  RebuildLayout(item->GetNode());
  Measure(*item);
  return item;
}

void RecyclingList::Measure(ListItem& item) const {
  float& length = item.GetNode().place.sizeDelta[Along()];
  if (item.fillsViewport) length = ViewLength();
  item.length = length;
}

/// Lines the views up behind the first one.
void RecyclingList::Arrange() {
  // Far from the origin a float is too coarse for smooth motion, so the origin is moved instead.
  constexpr float kFar = 50'000;
  float start = shown.front()->start;
  // A first view at 60,000 with the offset at 60,100 becomes 0 and 100, which looks the same.
  if (std::abs(start) > kFar) SetOffset(Offset() - std::exchange(start, 0));

  const int axis = Along();
  for (const Ref<ListItem>& item : shown) {
    Measure(*item);
    item->start = start;
    Placement& place = item->GetNode().place;
    // y points up, so a view at 110 with length 100 has its low edge at -210 and, with a pivot of
    // 0.5, its position at -160.
    const float lowEdge = axis == 1 ? -start - item->length : start;
    place.position[axis] = lowEdge + item->length * place.pivot[axis];
    start += item->length + spacing;
  }
}

void RecyclingList::Fill() {
  const auto drop = [this](auto slot) {
    (*slot)->inUse = false;
    shown.erase(slot);
    viewsChanged = true;
  };
  while (!shown.empty() && !Has(shown.back()->index)) drop(shown.end() - 1);
  if (shown.empty()) return;
  Arrange();
  const float from = Offset();
  const float to = from + ViewLength();
  const float step = AverageStep();
  const auto endOf = [](const Ref<ListItem>& item) { return item->start + item->length; };

  while (shown.size() > 1 && endOf(shown.front()) < from - kLeaveMargin) drop(shown.begin());
  while (shown.size() > 1 && shown.back()->start > to + kLeaveMargin) drop(shown.end() - 1);
  if (shown.size() == 1) Leap(from, to, step);

  while (shown.size() < kMostViews && endOf(shown.back()) + spacing < to + kAppearMargin) {
    const Ref<ListItem> item = Request(shown.back()->index + 1);
    if (!item) break;
    item->start = endOf(shown.back()) + spacing;
    shown.push_back(item);
  }
  while (shown.size() < kMostViews && shown.front()->start - spacing > from - kAppearMargin) {
    const Ref<ListItem> item = Request(shown.front()->index - 1);
    if (!item) break;
    item->start = shown.front()->start - spacing - item->length;
    shown.insert(shown.begin(), item);
  }
  Arrange();
}

/// After a jump of the scroll position, skips the items in between instead of asking for each.
void RecyclingList::Leap(float from, float to, float step) {
  const Ref<ListItem> last = shown.front();
  if (std::abs(last->start - from) < 2 * (to - from) + last->length + kLeaveMargin) return;
  // From a view at 0 to an offset of 11,000 with steps of 110 is 100 items on.
  const int index = Clamped(last->index + TruncateToInt((from - last->start) / step));
  if (index == last->index) return;
  const float start = last->start + float(index - last->index) * step;
  last->inUse = false;
  if (const Ref<ListItem> item = Request(index)) {
    item->start = start;
    shown.front() = item;
  } else {
    last->inUse = true;
  }
  pendingClamp = true;
}

void RecyclingList::Settle() {
  std::erase_if(views, [](const Ref<ListItem>& view) { return !view; });
  for (const Ref<ListItem>& view : views) {
    if (!view) continue;
    // `shown` decides, which also clears marks left on views that were handed out but not
    // returned.
    view->inUse = std::ranges::count(shown, view) > 0;
    if (!view->inUse) view->GetNode().SetActive(false);
  }
}

}  // namespace tessaly
