/*
 * Uses a bound number plus PlusValue as an index into a list of colours or sprites. OrderBinder
 * finds the image and binds the number, and each update goes to Show, where the subclass picks the
 * entry.
 */
#include "ui/binders/order_binders.h"

namespace tessaly::ui {

REGISTER_CLASS(ColorOrderBinder);
REGISTER_CLASS(ImageOrderBinder);

void OrderBinder::Reflect(Type<OrderBinder>& type) {
  type.Base<BinderBase>()
      .Field("Image", &OrderBinder::image)
      .Field("Order", &OrderBinder::Order)
      .Field("PlusValue", &OrderBinder::PlusValue);
}

void OrderBinder::OnBind() {
  // Comes before Bind, because an update dereferences the image.
  if (!image) image = Get<Image>();
  Bind(Order, &OrderBinder::OnUpdateTextOrder);
}

void ColorOrderBinder::Reflect(Type<ColorOrderBinder>& type) {
  type.Base<OrderBinder>()
      .Field("ListColor", &ColorOrderBinder::ListColor)
      .Field("DefaultColor", &ColorOrderBinder::DefaultColor);
}

void ColorOrderBinder::Show(Image& target, size_t index) const {
  // The index is unsigned, so a negative sum arrives as a huge number and one comparison guards
  // both ends: order 0 with PlusValue -1 takes DefaultColor.
  target.color = index < ListColor.size() ? ListColor[index] : DefaultColor;
}

void ImageOrderBinder::Reflect(Type<ImageOrderBinder>& type) {
  type.Base<OrderBinder>()
      .Field("ListSprite", &ImageOrderBinder::ListSprite)
      .Field("DefaultSprite", &ImageOrderBinder::DefaultSprite);
}

void ImageOrderBinder::Show(Image& target, size_t index) const {
  if (index < ListSprite.size()) {
    // A null entry inside the list is shown as it is; the default serves only numbers outside.
    target.sprite = ListSprite[index];
  } else if (DefaultSprite) {
    target.sprite = DefaultSprite;
  }
}

}  // namespace tessaly::ui
