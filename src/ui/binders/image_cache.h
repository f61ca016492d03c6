// The scene's table of sprites by lower-case file name, and the binder that shows one of them.
#pragma once

#include <map>
#include <utility>

#include "core/base/singleton.h"
#include "platform/canvas/image.h"
#include "ui/binding/binder_base.h"

namespace tessaly::ui {

class ImageCache : public core::SingletonMono<ImageCache> {
 public:
  static void Reflect(Type<ImageCache>& type);

  /// False, with a warning, while there is no sprite to cache.
  bool Init();
  bool IsInit() const { return isInit; }

  /// One name of the cache, to read or to replace: `cache["gold"] = sprite`.
  class Entry {
   public:
    Entry(ImageCache& cache, std::string key) : cache(cache), key(std::move(key)) {}
    Entry& operator=(std::shared_ptr<Sprite> value) {
      cache.cacheImage[key] = std::move(value);
      return *this;
    }
    operator std::shared_ptr<Sprite>() const { return std::as_const(cache)[key]; }

   private:
    ImageCache& cache;
    std::string key;
  };

  /// The key is taken exactly. One that is not in the cache gives `Default`.
  const std::shared_ptr<Sprite>& operator[](std::string_view key) const;
  Entry operator[](std::string key) { return {*this, std::move(key)}; }

  std::vector<std::shared_ptr<Sprite>> ListImageCache;
  std::shared_ptr<Sprite> Default;

 private:
  void OnEnabled() override { Init(); }

  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cacheImage;
  bool isInit = false;
};

/// Takes the name in any case. The empty name makes the image clear.
class ImageCacheBinder : public ElementBinder<Image> {
 public:
  static void Reflect(Type<ImageCacheBinder>& type);

 private:
  void OnBind() override { Bind(imageValue, &ImageCacheBinder::OnUpdateImage); }
  void OnUpdateImage(const Value& value);

  BindingField imageValue{"Image"};
  bool autoCorrectSize = false;
};

/// A mark that templates may carry. It does nothing.
class SpriteImageBinder : public Component {};

}  // namespace tessaly::ui
