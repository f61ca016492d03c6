// A carousel: items shrink and fade away from the centre, a flick moves by one item, and the item that it settles on
// plays its preview.
#pragma once

#include "ui/lists/observable_recycling_list.h"

namespace tessaly::ui {

class LoopGalleryModel : public ObservableModel {
 public:
  static void Reflect(Type<LoopGalleryModel>& type);

  /// An offer has no preview.
  bool IsOffer = false;
};

/// The view model of a gallery's item. The screen that uses the gallery supplies the preview.
class LoopGalleryItem : public UIHostModule<LoopGalleryModel> {
 public:
  static void Reflect(Type<LoopGalleryItem>& type);

  bool IsOffer() const { return DataInstance() && DataInstance()->IsOffer; }
  bool IsPlaying() const { return playing; }
  void SetPlayingStatus(bool isPlaying);
  void TurnOffSongFunction();

  /// What shrinks and fades; it carries a `CanvasGroup`.
  Ref<Node> rootObj;
  WiredEvent<bool> onPreviewChanged;

 private:
  bool playing = false;
};

class ObservableSuperLoopGallery : public ObservableRecyclingListBase {
 public:
  void Verify() override;

 private:
  /// Throws when a row template has no `LoopGalleryItem`.
  void CheckItems();
  void OnBind() override;
  void OnLateFrame() override;
  void OnEndDrag() override;
  void OnSnapNearestChanged(ListItem&) override { isSnapChange = true; }
  void OnSnapItemFinished(ListItem& item) override;

  /// The nearest item has changed since the last snap.
  bool isSnapChange = false;
};

}  // namespace tessaly::ui
