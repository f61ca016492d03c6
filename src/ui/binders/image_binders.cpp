/*
 * Turns a bound value into the sprite of the node's image. ImageBinder binds the picture and the
 * colour, and the subclasses that load make the value into a resource name, a file address or a
 * web address. Addresses go through Fetch, which notes the latest one in Url, and come back
 * through OnLoadComplete. Every route to a new sprite ends in ShowSprite.
 */
#include "ui/binders/image_binders.h"

#include "platform/data/settings.h"
#include "platform/host/engine.h"
#include "platform/storage/files.h"
#include "platform/web/url.h"
#include "ui/binders/text_binders.h"
#include "ui/loading/image_factory.h"
#include "ui/loading/resource_factory.h"

namespace tessaly::ui {

REGISTER_CLASS(InternalImageBinder);
REGISTER_CLASS(ExternalImageBinder);
REGISTER_CLASS(HttpImageBinder);
REGISTER_CLASS(HttpImageCustomBinder);

void ImageBinder::Reflect(Type<ImageBinder>& type) {
  type.Base<BinderBase>()
      .Field("image", &ImageBinder::imageValue)
      .Field("color", &ImageBinder::imageColor)
      .Field("autoCorrectSize", &ImageBinder::autoCorrectSize);
}

void ImageBinder::OnBind() {
  Bind(imageValue, &ImageBinder::OnUpdateImage);
  Bind(imageColor, &ImageBinder::OnUpdateColor);
}

void ImageBinder::OnUpdateColor(const Value& value) { ApplyColor(Target(), value); }

void ImageBinder::ShowSprite(std::shared_ptr<Sprite> sprite) {
  Target().sprite = std::move(sprite);
  // Without a sprite there is no native size to take, so the node keeps the size it has.
  if (autoCorrectSize && Target().sprite) Target().SetNativeSize();
}

void InternalImageBinder::Reflect(Type<InternalImageBinder>& type) {
  type.Base<ImageBinder>()
      .Field("resourcePath", &InternalImageBinder::resourcePath)
      .Field("fallback", &InternalImageBinder::fallback);
}

void InternalImageBinder::OnUpdateImage(const Value& value) {
  const std::string name = value.ToText();
  // Returns before the sprite is touched: the old one stays assigned but cannot be seen.
  if (name.empty()) return Target().SetAlpha(0);
  const std::shared_ptr<Sprite> sprite = ResourceFactory::Load<Sprite>(resourcePath + name);
  ShowSprite(sprite ? sprite : fallback);
}

void AddressImageBinder::OnBind() {
  // Must come before the base class binds, because an update may replace the sprite that the
  // template gave.
  placeholder = Target().sprite;
  ImageBinder::OnBind();
}

void AddressImageBinder::Fetch(std::string address, bool allowed) {
  // Noted before the check, so that a refused address also outdates an answer still under way for
  // the one before it.
  Url = address;
  if (!allowed) return OnLoadComplete(nullptr);
  const auto showIfCurrent = [this, address](const std::shared_ptr<Sprite>& sprite) {
    // If A is asked for and then B, and A answers last, A no longer equals Url and is dropped.
    if (address == Url) OnLoadComplete(sprite);
  };
  ImageFactory::Instance()->LoadSprite(address, {this, showIfCurrent});
}

void ExternalImageBinder::Reflect(Type<ExternalImageBinder>& type) {
  type.Base<ImageBinder>().Field("resourcePath", &ExternalImageBinder::resourcePath);
}

void ExternalImageBinder::OnUpdateImage(const Value& value) {
  // One leading slash is cut, so "/Images/" and "a.png" give "Images/a.png". Left in, it would
  // make the path absolute, and joining it would discard the data folder.
  const std::string path = resourcePath.substr(resourcePath.starts_with('/') ? 1 : 0) + value.ToText();
  Fetch("file://" + (DataFolder() / path).string(), IsSafeRelativePath(path));
}

void HttpImageBinder::Reflect(Type<HttpImageBinder>& type) {
  type.Base<ImageBinder>().Field("zeroAlphaOnImageNull", &HttpImageBinder::zeroAlphaOnImageNull);
}

void HttpImageBinder::OnUpdateImage(const Value& value) {
  // Hidden before the fetch, because a refused address reaches OnLoadComplete inside Fetch, and
  // that may make the image visible again.
  if (zeroAlphaOnImageNull) Target().SetAlpha(0);
  const std::string address = Settings::Expand(value.ToText());
  Fetch(address, IsHttpUrl(address));
}

void HttpImageBinder::OnLoadComplete(const std::shared_ptr<Sprite>& sprite) {
  AddressImageBinder::OnLoadComplete(sprite);
  // Looks at the sprite now on the image, which may be the placeholder, so alpha stays 0 only when
  // there is neither a picture nor a placeholder.
  if (zeroAlphaOnImageNull && Target().sprite) Target().SetAlpha(1);
}

void HttpImageCustomBinder::Reflect(Type<HttpImageCustomBinder>& type) {
  type.Base<ImageBinder>()
      .Field("defaultImage", &HttpImageCustomBinder::DefaultImage)
      .Field("formatUrl", &HttpImageCustomBinder::FormatUrl)
      .Field("formatResourcePath", &HttpImageCustomBinder::FormatResourcePath);
}

}  // namespace tessaly::ui
