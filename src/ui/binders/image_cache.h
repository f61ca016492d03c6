// The scene's table of sprites by lower-case file name, and the binder that shows one of them.
#pragma once

#include <map>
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

  /// The key is taken exactly. One that is not in the cache gives `Default`.
  const std::shared_ptr<Sprite>& operator[](std::string_view key) const;
  void Store(const std::string& key, std::shared_ptr<Sprite> value) { cacheImage[key] = std::move(value); }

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
