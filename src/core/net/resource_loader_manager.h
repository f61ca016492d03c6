// Pictures by address, fetched once in a run and kept in memory. Main thread only.
#pragma once

#include <unordered_map>

#include "core/base/singleton.h"
#include "platform/graphics/sprite.h"
#include "platform/web/web_request.h"

namespace tessaly::core {

/// A picture that is already held is handed over inside the call.
class ResourceLoaderManager : public Object, public Singleton<ResourceLoaderManager> {
 public:
  using Receiver = Callback<std::shared_ptr<Sprite>>;

  /// The largest centred square of the picture. Everyone who asks during a fetch is answered by it; a failure calls
  /// nobody, and the next call tries again.
  void DownloadSprite(const std::string& url, Receiver callback);

  /// The whole picture, or null for an answer that is no picture. With `needRetry` a failed fetch is repeated
  /// `maxRetry` times, each after `wait` seconds, and then `error` is called; without it a failure reports nothing.
  void DownLoadTexture(const std::string& url, Receiver callback, Callback<> error = {}, bool needRetry = false,
                       int maxRetry = 0, float wait = 0);

  /// Forgets a picture and its request. Sprites made from it stay whole.
  void RemoveTexture(const std::string& key);

  /// The cache of finished requests, which takes only those without an error.
  std::optional<WebRequest> GetWWW(const std::string& url) const;
  void Keep(const std::string& url, const WebRequest& request);

 private:
  /// Null when the answer is no picture.
  std::shared_ptr<Sprite> TakeTexture(const std::string& url, const WebRequest& request);
  void AnswerWaiters(const std::string& url, const Sprite& texture);

  std::unordered_map<std::string, WebRequest> requests;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> textures;
  std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites;
  std::unordered_map<std::string, std::vector<Receiver>> waiters;
};

}  // namespace tessaly::core
