/*
 * Files sprites under their lower-case names and shows the one that a bound name asks for.
 * ImageCache fills its map from ListImageCache in Init, once; ImageCacheBinder reaches it through
 * Instance and lowers the name before the lookup.
 */
#include "ui/binders/image_cache.h"

#include "platform/base/text.h"

namespace tessaly::ui {

REGISTER_CLASS(ImageCache);
REGISTER_CLASS(ImageCacheBinder);
REGISTER_CLASS(SpriteImageBinder);

void ImageCache::Reflect(Type<ImageCache>& type) {
  type.Field("ListImageCache", &ImageCache::ListImageCache).Field("Default", &ImageCache::Default);
}

bool ImageCache::Init() {
  if (isInit) return true;
  if (ListImageCache.empty()) {
    Log::Warning("No Image to cache");
    return false;
  }
  // Names that differ only in case share a key, and the later sprite in the list wins.
  for (const std::shared_ptr<Sprite>& sprite : ListImageCache) {
    // Kept against a crash: a sprite that the template could not find has no name to be filed under.
    if (sprite) (*this)[ToLower(sprite->name)] = sprite;
  }
  // Set only after a fill, so a call that found the list empty can be repeated later.
  return isInit = true;
}

const std::shared_ptr<Sprite>& ImageCache::operator[](std::string_view key) const {
  const auto entry = cacheImage.find(key);
  return entry == cacheImage.end() ? Default : entry->second;
}

void ImageCacheBinder::Reflect(Type<ImageCacheBinder>& type) {
  type.Base<BinderBase>()
      .Field("imageValue", &ImageCacheBinder::imageValue)
      .Field("autoCorrectSize", &ImageCacheBinder::autoCorrectSize);
}

void ImageCacheBinder::OnUpdateImage(const Value& value) {
  const std::string key = value.ToText();
  Image& image = Target();
  // Set both ways, so that a name following an empty one brings the image back.
  image.SetAlpha(key.empty() ? 0 : 1);
  if (key.empty()) return;
  if (const Ref<ImageCache> cache = ImageCache::Instance(); cache && cache->IsInit()) {
    // The const view selects the plain lookup; otherwise the brackets would build an Entry.
    image.sprite = std::as_const(*cache)[ToLower(key)];
  } else {
    Log::Error("Image Call before Init");
  }
  if (autoCorrectSize) image.SetNativeSize();
}

}  // namespace tessaly::ui
