// Pictures from addresses and from the data folder. Each is fetched once and kept for the run.
#pragma once

#include <map>

#include "platform/base/ordered_map.h"
#include "platform/graphics/sprite.h"
#include "platform/web/web_request.h"
#include "ui/base/singleton_behaviour.h"

namespace tessaly::ui {

/// A "texture" is the one decoded picture of an address, which all its sprites share.
class ImageFactory : public SingletonBehaviour<ImageFactory> {
 public:
  using Picture = std::shared_ptr<Sprite>;
  using PictureCallback = Callback<const Picture&>;

  /// Calls back inside the call for a known address, and otherwise in the first frame that finds its one download
  /// ended. An answer that holds no picture gives none and is tried again by the next request; its status is not looked
  /// at. Without a callback it only fetches.
  void LoadSprite(const std::string& url, PictureCallback onLoadComplete = {});
  void LoadTexture(const std::string& url, PictureCallback onLoadComplete = {});

  /// A file below the data folder, or else the built-in sprite of that path without its ".png".
  Picture LoadLocalSprite(const std::string& localUrl, PictureCallback onLoadComplete = {},
                          Callback<const std::string&> onLoadFail = {});

  static Picture CreateSprite(const Picture& texture);
  static Rect GetTextureRect(const Sprite& texture) { return {{0, 0}, texture.PixelSize()}; }

 private:
  struct Download {
    WebRequest request;
    std::vector<PictureCallback> textureCallbacks;
    std::vector<PictureCallback> spriteCallbacks;
  };

  /// Answers the downloads that have ended, in the order in which they were started.
  void OnFrame() override;

  Download& Join(const std::string& url);
  void Complete(const std::string& url, const Download& download);

  OrderedMap<std::string, Download> inprogressWWW;
  std::map<std::string, Picture> cache;
  std::map<std::string, Picture> cacheLocal;
};

}  // namespace tessaly::ui
