#include "ui/widgets/anim_scrollview_horizontal.h"

#include <algorithm>

#include "core/util/vel_helpers.h"
#include "platform/animation/tween.h"
#include "platform/scene/scene.h"

namespace tessaly::ui {

REGISTER_CLASS(AnimScrollviewHorizontal);

void AnimScrollviewHorizontal::Reflect(Type<AnimScrollviewHorizontal>& type) {
  using Self = AnimScrollviewHorizontal;
  type.Field("posCacheType", &Self::posCacheType)
      .Field("objActive", &Self::objActive)
      .Field("scrollView", &Self::scrollView)
      .Field("duration", &Self::duration)
      .Field("delayStep", &Self::delayStep)
      .Field("distanDown", &Self::distanDown)
      .Field("timeAnim", &Self::timeAnim)
      .Field("centerPos", &Self::centerPos)
      .Field("rightPos", &Self::rightPos)
      .Field("leftPos", &Self::leftPos)
      .Field("topPos", &Self::topPos)
      .Field("bottomPos", &Self::bottomPos)
      .Field("swichType", &Self::swichType)
      .Field("lBaseTrans", &Self::lBaseTrans)
      .Field("baseUpdown", &Self::baseUpdown)
      .Method("init", &Self::init)
      .Method("SwitchTo", &Self::SwitchTo)
      .Method("SwitchDown", &Self::SwitchDown)
      .Method("FlipTypeHorizontal", &Self::FlipTypeHorizontal)
      .Method("SetSwitchType", &Self::SetSwitchType)
      .Method("HideContent", &Self::HideContent);
}

void AnimScrollviewHorizontal::SetRef() {
  const std::pair<Ref<Node>*, std::string_view> markers[] = {{&centerPos, "CenterPos"},
                                                             {&rightPos, "RightPos"},
                                                             {&leftPos, "LeftPos"},
                                                             {&topPos, "TopPos"},
                                                             {&bottomPos, "BottomPos"}};
  for (const auto& [marker, name] : markers) {
    if (!*marker) *marker = Scene::Find(name);
  }
}

void AnimScrollviewHorizontal::init(PosCache defaultPos) {
  SetChildMove([this](Node& trans, int i, PosCache pos, bool last) { SetDefaultPos(trans, i, pos, last); }, defaultPos,
               false);
  if (defaultPos != PosCache::CENTER) HideContent();
}

PosCache AnimScrollviewHorizontal::GetNext() {
  const PosCache side = swichType == PosCache::RIGHT ? PosCache::RIGHT : PosCache::LEFT;
  return posNextType = posCacheType == PosCache::CENTER ? side : PosCache::CENTER;
}

float AnimScrollviewHorizontal::GetPosNext(PosCache next) const {
  if (next == PosCache::TOP || next == PosCache::BOTTOM) return 0;
  return (next == PosCache::LEFT ? leftPos : next == PosCache::RIGHT ? rightPos : centerPos)->WorldPosition().x;
}

void AnimScrollviewHorizontal::SwitchTo() {
  if (scrollView) scrollView->StopMovement();
  activeInScene = false;
  SetChildMove(std::bind_front(&AnimScrollviewHorizontal::MoveAnim, this), GetNext(), true);
}

std::vector<Ref<Node>> AnimScrollviewHorizontal::SlidingNodes(bool topFirst) const {
  const float top = topPos->WorldPosition().y;
  std::vector<Ref<Node>> nodes = lBaseTrans;
  for (const Ref<Node>& child : GetNode().Children()) nodes.push_back(child);
  std::erase_if(nodes,
                [&](const Ref<Node>& node) { return !node || !node->IsActive() || node->WorldPosition().y >= top; });
  const auto height = [](const Ref<Node>& node) { return node->WorldPosition().y; };
  std::ranges::stable_sort(nodes, {}, height);
  if (!topFirst) return nodes;
  // Each place takes the highest of the rest by swaps, so two at one height may change their order.
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (size_t j = i + 1; j < nodes.size(); ++j) {
      if (height(nodes[i]) < height(nodes[j])) std::swap(nodes[i], nodes[j]);
    }
  }
  return nodes;
}

void AnimScrollviewHorizontal::SetChildMove(const MoveStep& OnMove, PosCache posType, bool sort) {
  const std::vector<Ref<Node>> nodes = SlidingNodes(sort);
  for (size_t i = 0; i < nodes.size(); ++i) {
    core::VelHelpers::SetX(*nodes[i], GetPosNext(posCacheType));
    OnMove(*nodes[i], int(i), posType, i + 1 == nodes.size());
  }
  posCacheType = posType;
  // Kept against a plainly wrong result: a page with nothing to slide would come back with its content hidden.
  if (!nodes.empty() || posType == PosCache::CENTER) ShowContent(true);
  if (nodes.empty()) Arrive(posType);
}

void AnimScrollviewHorizontal::MoveAnim(Node& trans, int i, PosCache pos, bool isLastItem) {
  Tween::KillAll(&trans);
  const Tween slide = Tween::Between(&trans, trans.WorldPosition().x, GetPosNext(pos), duration,
                                     [&trans](float x) { core::VelHelpers::SetX(trans, x); });
  slide.SetDelay(delayStep * float(i));
  if (isLastItem) slide.OnComplete({this, [this, pos] { Arrive(pos); }});
}

void AnimScrollviewHorizontal::SetDefaultPos(Node& trans, int, PosCache pos, bool) {
  core::VelHelpers::SetX(trans, GetPosNext(pos));
}

void AnimScrollviewHorizontal::Arrive(PosCache pos) {
  if (pos == PosCache::CENTER) {
    activeInScene = true;
  } else {
    HideContent();
  }
}

void AnimScrollviewHorizontal::ShowContent(bool show) {
  if (objActive) objActive->SetActive(show);
}

void AnimScrollviewHorizontal::SetSwitchType(PosCache type) {
  swichType = type;
  if (posCacheType != PosCache::CENTER) posCacheType = posNextType = type;
}

void AnimScrollviewHorizontal::SwitchDown(bool down) {
  if (scrollView) {
    scrollView->StopMovement();
    scrollView->SetEnabled(false);
  }
  AnimDown(down);
}

void AnimScrollviewHorizontal::AnimDown(bool down) {
  Tween last;
  for (const Ref<Node>& node : baseUpdown) {
    if (!down) node->SetActive(true);
    last = Tween::MoveY(node, node->place.position.y + (down ? -distanDown : distanDown), timeAnim);
  }
  last.OnComplete({this, [this, down] {
                     if (down) return baseUpdown.back()->SetActive(false);
                     activeInScene = true;
                     if (scrollView) scrollView->SetEnabled(true);
                   }});
}

void AnimScrollviewHorizontal::SetDefaultPos(bool down) {
  for (const Ref<Node>& node : baseUpdown) node->place.position.y += down ? -distanDown : distanDown;
}

}  // namespace tessaly::ui
