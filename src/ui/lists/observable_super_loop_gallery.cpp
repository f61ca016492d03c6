/*
 * Turns a recycling list into a snapping carousel. Each late frame derives the scale and opacity
 * of the shown items from their distance to the snap point and stops previews that are too far
 * out. The end of a drag picks the snap target, and the finished snap starts the preview of the
 * item it reached.
 */
#include "ui/lists/observable_super_loop_gallery.h"

#include <algorithm>

#include <cmath>

#include "platform/canvas/canvas_group.h"

namespace tessaly::ui {

namespace {

constexpr float kFadeDistance = 700;
constexpr float kSmallestScale = 0.85f;
constexpr float kPreviewScale = 0.9f;
constexpr float kFlickSpeed = 30;

}  // namespace

REGISTER_CLASS(LoopGalleryModel);
REGISTER_CLASS(LoopGalleryItem);
REGISTER_CLASS(ObservableSuperLoopGallery);

void LoopGalleryModel::Reflect(Type<LoopGalleryModel>& type) {
  type.Base<ObservableModel>().Property("IsOffer", &LoopGalleryModel::IsOffer);
}

void LoopGalleryItem::Reflect(Type<LoopGalleryItem>& type) {
  type.Base<UIHostModule<LoopGalleryModel>>()
      .Field("rootObj", &LoopGalleryItem::rootObj)
      .Field("onPreviewChanged", &LoopGalleryItem::onPreviewChanged);
}

void LoopGalleryItem::SetPlayingStatus(bool isPlaying) {
  // An offer returns before `playing` is touched, and the event is raised only when the state
  // really changes.
  if (!IsOffer() && std::exchange(playing, isPlaying) != isPlaying) onPreviewChanged.Raise(isPlaying);
}

void LoopGalleryItem::TurnOffSongFunction() {
  if (std::exchange(playing, false)) onPreviewChanged.Raise(false);
}

void ObservableSuperLoopGallery::CheckItems() {
  for (const Ref<Node>& row : ListView().templates) {
    if (!row->TryGet<LoopGalleryItem>()) throw Error("The gallery item \"{}\" has no LoopGalleryItem", row->Name());
  }
}

void ObservableSuperLoopGallery::Verify() {
  ObservableRecyclingListBase::Verify();
  CheckItems();
}

void ObservableSuperLoopGallery::OnBind() {
  // The late frame uses each row's `LoopGalleryItem` without a test, so a template lacking one has
  // to fail before the list is bound.
  CheckItems();
  ListView().snap = true;
  ObservableRecyclingListBase::OnBind();
}

void ObservableSuperLoopGallery::OnLateFrame() {
  RecyclingList& list = ListView();
  list.UpdateSnapData();
  for (size_t i = 0; i < list.ShownItems().size(); ++i) {
    const ListItem& view = *list.ShownItems()[i];
    LoopGalleryItem& item = *view.Get<LoopGalleryItem>();
    // At 35 units the scale is 0.95; past about 70 it drops below 0.9 and the preview stops, and
    // from 105 on it stays at 0.85.
    const float scale = std::max(1 - std::abs(list.DistanceFromSnapPoint(view)) / kFadeDistance, kSmallestScale);
    if (item.IsOffer() || scale < kPreviewScale) item.TurnOffSongFunction();
    item.rootObj->Get<CanvasGroup>()->alpha = scale;
    item.rootObj->place.scale = Vec2(scale);
  }
}

void ObservableSuperLoopGallery::OnEndDrag() {
  RecyclingList& list = ListView();
  const int nearest = list.NearestIndex();
  const float speed = list.Velocity().x;
  // If the nearest item already changed since the last snap, the drag itself has moved the
  // gallery, and a flick must not add another step.
  if (!list.ShownItem(nearest) || isSnapChange) return list.ClearSnapTarget();
  list.SetSnapTarget(std::abs(speed) < kFlickSpeed ? nearest : speed > 0 ? nearest - 1 : nearest + 1);
}

void ObservableSuperLoopGallery::OnSnapItemFinished(ListItem& item) {
  isSnapChange = false;
  item.Get<LoopGalleryItem>()->SetPlayingStatus(true);
}

}  // namespace tessaly::ui
