/*
 * Finds colliders by a linear scan over one shared list. A collider joins the list when it is
 * enabled and stays there while disabled, so each query skips null and inactive entries itself and
 * works out the bounds afresh.
 */
#include "platform/physics/box_collider.h"

#include <utility>
#include <vector>

namespace tessaly {
namespace {

/// A board has a few dozen, so a plain list is the fastest index.
std::vector<Ref<BoxCollider>> colliders;

}  // namespace

REGISTER_CLASS(BoxCollider);

void BoxCollider::Reflect(Type<BoxCollider>& type) {
  type.Field("size", &BoxCollider::size).Field("offset", &BoxCollider::offset);
}

Rect BoxCollider::Bounds() const { return GetNode().ToWorld().Bounds(Rect::Around(offset, size)); }

void BoxCollider::OnEnabled() {
  // Drops dead entries and any earlier one for this collider, so enabling it twice lists it once.
  std::erase_if(colliders, [this](const Ref<BoxCollider>& collider) { return !collider || collider == this; });
  colliders.emplace_back(this);
}

Ref<BoxCollider> OverlapArea(Vec2 corner, Vec2 oppositeCorner, int layerMask, const ColliderPreference& prefer) {
  const Rect area = Rect::Between(corner, oppositeCorner);
  BoxCollider* best = nullptr;
  std::pair<bool, float> bestRank;
  for (const Ref<BoxCollider>& collider : colliders) {
    if (!collider || !collider->IsActiveAndEnabled() || !(layerMask >> (collider->GetNode().layer & 31) & 1)) continue;
    const Rect bounds = collider->Bounds();
    if (!bounds.Overlaps(area)) continue;
    // False sorts before true, so an accepted collider at distance 9 beats a rejected one at
    // distance 1.
    const std::pair rank(prefer && !prefer(*collider), Length(bounds.Center() - area.Center()));
    if (best && bestRank <= rank) continue;
    best = collider.Get();
    bestRank = rank;
  }
  return best;
}

}  // namespace tessaly
