// A list of any length that keeps only a screenful of views. It stands beside a `ScrollView`, runs along that view's
// axis, and asks its provider for a view whenever an index comes near the viewport.
#pragma once

#include "platform/canvas/scroll/scroll_view.h"

namespace tessaly {

/// Marks a view of a recycling list; the list adds it. Along the list a view is as long as its node (as the viewport,
/// when its anchors stretch that way), and across the list it keeps its template's anchors.
class ListItem : public Component {
 public:
  /// Negative too, in an endless list.
  int Index() const { return index; }
  /// The number of this hand-out, in one count shared by all lists.
  int Id() const { return id; }

  /// For the provider to set when it first meets the view.
  bool seen = false;

 private:
  friend class RecyclingList;

  Ref<Node> original;
  int index = 0;
  int id = 0;
  bool inUse = false;
  bool fillsViewport = false;
  /// From the start of the content, towards the right or the bottom.
  float start = 0;
  float length = 0;
};

struct SnapSettings {
  float finishThreshold = 0.1f;  ///< A snap ends this near to its goal.
  float speedThreshold = 145;    ///< A fling runs free until it is this slow.
  float smoothTime = 0.3f;       ///< About the seconds that a snap takes.
};

class RecyclingList : public Component, public ScrollGuide {
 public:
  static constexpr int kEndless = -1;
  /// Takes a view with `NewItem` and fills it. With an empty answer the list ends there, and asks again next frame.
  using Provider = std::function<Ref<ListItem>(int index)>;

  static void Reflect(Type<RecyclingList>& type);

  /// Starts at index 0. The provider is dropped with its owner. An inactive list asks for nothing until it wakes.
  void Init(int itemCount, const Object* owner, Provider provider, const SnapSettings& settings = {});
  /// An active view of the template of that name, recycled if one is free; empty when there is no such template.
  Ref<ListItem> NewItem(std::string_view templateName);

  int ItemCount() const { return count; }
  /// Keeps the position, and leaves the shown views as they are.
  void SetItemCount(int itemCount);
  /// Asks again for every shown index, offering the view that shows it now.
  void RefreshShownItems();
  /// Both in one, so that no index is asked for twice or beyond the new end.
  void Reload(int itemCount);
  /// Puts an item `offset` units after the start of the viewport (with snapping, after the snap point), as far as the
  /// ends allow. That item is asked for first.
  void MoveToItem(int index, float offset = 0);
  /// Makes room at once; by the next frame the list notices by itself.
  void OnItemSizeChanged(int index);

  /// In the order of their indexes. They reach a little beyond the viewport.
  const std::vector<Ref<ListItem>>& ShownItems() const { return shown; }
  /// Empty when that index has no view.
  Ref<ListItem> ShownItem(int index) const;
  /// The view's top left corner, from the viewport's; y points up.
  Vec2 CornerInViewport(const ListItem& item) const;
  ScrollView& Scroll() const;
  Vec2 Velocity() const { return Scroll().velocity; }

  /// The item whose centre is nearest to the viewport's. It is kept up only while `snap` is on.
  int NearestIndex() const { return nearest.value_or(0); }
  /// Positive for an item that lies beyond the centre.
  float DistanceFromSnapPoint(const ListItem& item) const;
  /// Glides to an item.
  void SetSnapTarget(int index);
  /// The list settles on the nearest item.
  void ClearSnapTarget();
  /// Brings `NearestIndex` up to date within the frame.
  void UpdateSnapData();

  Event<> DragBegan, Dragged, DragEnded;
  Event<ListItem&> NearestChanged, SnapFinished;

  /// The originals of the views, known by their nodes' names. Those inside the scene are deactivated.
  std::vector<Ref<Node>> templates;
  float spacing = 0;
  float paddingStart = 0;
  float paddingEnd = 0;
  bool snap = false;

 private:
  struct Move {
    int index;
    float offset;
  };

  void OnCreated() override;
  void OnFrame() override;
  void OnLateFrame() override { Update(); }
  Rect ScrollRange() const override;
  bool StepByWheel(float steps) override;

  int Along() const { return Scroll().vertical ? 1 : 0; }
  float ViewLength() const { return Scroll().Viewport().Size()[Along()]; }
  /// Where the viewport starts, in the measure of `ListItem::start`.
  float Offset() const;
  void SetOffset(float offset);
  bool Has(int index) const { return count == kEndless || (index >= 0 && index < count); }
  int Clamped(int index) const;
  float AverageStep() const;
  /// The offset that puts an item at the snap point; estimated for one that is not shown.
  float SnapOffset(int index) const;

  void Update();
  void ApplyMove(Move move);
  void ApplyRefresh();
  void Arrange();
  void Fill();
  void Leap(float from, float to, float step);
  Ref<ListItem> Request(int index);
  void Measure(ListItem& item) const;
  void Settle();
  Ref<ListItem> FreeView(const Node& original) const;

  mutable Ref<ScrollView> scroll;
  Ref<const Object> providerOwner;
  std::shared_ptr<Provider> provider;
  SnapSettings snapSettings;
  int count = 0;

  std::vector<Ref<ListItem>> views, shown;
  Ref<ListItem> offered;
  /// What was asked for while the list was inactive or inside its provider.
  std::optional<Move> pendingMove;
  bool pendingRefresh = false;
  bool pendingClamp = false;
  bool updating = false;
  bool viewsChanged = false;

  std::optional<int> nearest, snapTarget;
  bool snapDue = true;
  float snapSpeed = 0;
  float wheelSteps = 0;
};

}  // namespace tessaly
