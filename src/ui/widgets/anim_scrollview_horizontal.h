// One page of a tabbed screen. Its children slide between three stations as a cascade from the top down, each putting
// its pivot at the world x of the station's marker.
#pragma once

#include "platform/canvas/scroll/scroll_view.h"

namespace tessaly::ui {

NAMED_ENUM(PosCache, LEFT, CENTER, RIGHT, TOP, BOTTOM);

class AnimScrollviewHorizontal : public Component {
 public:
  /// Takes a sliding node, its place in the order, the station to go to, and whether it is the last.
  using MoveStep = std::function<void(Node& trans, int i, PosCache pos, bool isLastItem)>;

  static void Reflect(Type<AnimScrollviewHorizontal>& type);

  /// Puts the page at a station at once.
  virtual void init(PosCache defaultPos);
  /// Slides from the centre to the page's side, or from anywhere else to the centre.
  void SwitchTo();
  PosCache GetNext();
  /// The world x of a station; 0 for the top and the bottom.
  float GetPosNext(PosCache next) const;

  /// Walks the active nodes below `topPos`: with `sort` from the top down, otherwise upwards.
  void SetChildMove(const MoveStep& OnMove, PosCache posType, bool sort);
  void MoveAnim(Node& trans, int i, PosCache pos, bool isLastItem);
  void SetDefaultPos(Node& trans, int i, PosCache pos, bool isLastItem);

  /// Drops `baseUpdown` out of view or raises it again, with the scroll view off meanwhile.
  void SwitchDown(bool down);
  void AnimDown(bool down);
  void SetDefaultPos(bool down);

  void FlipTypeHorizontal() { swichType = swichType == PosCache::LEFT ? PosCache::RIGHT : PosCache::LEFT; }
  /// A page that waits outside is also taken to wait on that side.
  void SetSwitchType(PosCache type);
  void HideContent() { ShowContent(false); }

  /// Where the page is, or is going.
  PosCache posCacheType = PosCache::CENTER;
  /// The side that it leaves towards; anything but `RIGHT` is the left.
  PosCache swichType = PosCache::RIGHT;
  PosCache posNextType = PosCache::RIGHT;
  /// Whether it has settled at the centre.
  bool activeInScene = false;

  /// Hidden once the page has left.
  Ref<Node> objActive;
  Ref<ScrollView> scrollView;
  float duration = 0.25f;
  float delayStep = 0.03f;
  float distanDown = 1500;
  float timeAnim = 0.25f;
  /// A missing marker is looked for in the scene as "CenterPos", "RightPos" and so on.
  Ref<Node> centerPos, rightPos, leftPos, topPos, bottomPos;
  /// Slide along with the children.
  std::vector<Ref<Node>> lBaseTrans;
  std::vector<Ref<Node>> baseUpdown;

 private:
  void OnCreated() override { SetRef(); }
  void SetRef();
  std::vector<Ref<Node>> SlidingNodes(bool topFirst) const;
  void Arrive(PosCache pos);
  void ShowContent(bool show);
};

}  // namespace tessaly::ui
