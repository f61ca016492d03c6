// Binders that choose the sprite of their node's image, as in <HttpImageBinder image="AvatarUrl"/>.
#pragma once

#include "platform/canvas/image.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

class ImageBinder : public ElementBinder<Image> {
 public:
  static void Reflect(Type<ImageBinder>& type);

  virtual void OnUpdateImage(const Value& value) = 0;
  void OnUpdateColor(const Value& value);

  BindingField imageValue{"Image"};
  BindingField imageColor{"Color"};
  bool autoCorrectSize = false;  ///< The node takes the size of each sprite.

 protected:
  void OnBind() override;
  void ShowSprite(std::shared_ptr<Sprite> sprite);
};

/// The built-in sprite at `resourcePath` + the value. An empty value makes the image transparent, and it stays so until
/// its colour is set.
class InternalImageBinder : public ImageBinder {
 public:
  static void Reflect(Type<InternalImageBinder>& type);

  void OnUpdateImage(const Value& value) override;

  std::string resourcePath = "Images/";
  std::shared_ptr<Sprite> fallback;  ///< For a value that names no sprite.
};

/// Shows the picture of the latest address, in whatever order the answers come. Where there is none to be had, it shows
/// the sprite that the template gave the image.
class AddressImageBinder : public ImageBinder {
 public:
  virtual void OnLoadComplete(const std::shared_ptr<Sprite>& sprite) { ShowSprite(sprite ? sprite : placeholder); }

  std::string Url;

 protected:
  void OnBind() override;
  /// An address that is not `allowed` fails at once.
  void Fetch(std::string address, bool allowed);

 private:
  std::shared_ptr<Sprite> placeholder;
};

/// The file at `resourcePath` + the value, below the data folder.
class ExternalImageBinder : public AddressImageBinder {
 public:
  static void Reflect(Type<ExternalImageBinder>& type);

  void OnUpdateImage(const Value& value) override;

  std::string resourcePath = "/Images/";
};

/// The value is an http or https address.
class HttpImageBinder : public AddressImageBinder {
 public:
  static void Reflect(Type<HttpImageBinder>& type);

  void OnUpdateImage(const Value& value) override;
  void OnLoadComplete(const std::shared_ptr<Sprite>& sprite) override;

  bool zeroAlphaOnImageNull = false;  ///< The image is transparent while it has no picture of the latest address.
};

/// Ignores its member: the owner loads the picture and hands it over.
class HttpImageCustomBinder : public ImageBinder {
 public:
  static void Reflect(Type<HttpImageCustomBinder>& type);

  HttpImageCustomBinder() { imageValue.label = "String Image"; }

  void OnUpdateImage(const Value&) override {}
  void OnLoadComplete(const std::shared_ptr<Sprite>& sprite) { ShowSprite(sprite); }

  std::shared_ptr<Sprite> DefaultImage;
  std::string FormatUrl;
  std::string FormatResourcePath = "/Images/Avatar/{0}";
};

}  // namespace tessaly::ui
