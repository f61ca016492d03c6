// Binders that pick an image's colour or sprite from a list, by a bound number.
#pragma once

#include "platform/canvas/image.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

class OrderBinder : public BinderBase {
 public:
  static void Reflect(Type<OrderBinder>& type);

 protected:
  /// `index` may lie outside the list.
  virtual void Show(Image& target, size_t index) const = 0;

 private:
  void OnBind() override;
  void OnUpdateTextOrder(int order) { Show(*image, size_t(int64_t(order) + PlusValue)); }

  /// By default the one on the binder's node.
  Ref<Image> image;
  BindingField Order{"Int"};
  int PlusValue = 0;
};

class ColorOrderBinder : public OrderBinder {
 public:
  static void Reflect(Type<ColorOrderBinder>& type);

 private:
  void Show(Image& target, size_t index) const override;

  std::vector<Color> ListColor;
  Color DefaultColor;
};

class ImageOrderBinder : public OrderBinder {
 public:
  static void Reflect(Type<ImageOrderBinder>& type);

 private:
  void Show(Image& target, size_t index) const override;

  std::vector<std::shared_ptr<Sprite>> ListSprite;
  /// Without one, a number outside the list leaves the sprite as it is.
  std::shared_ptr<Sprite> DefaultSprite;
};

}  // namespace tessaly::ui
