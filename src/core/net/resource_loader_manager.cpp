#include "core/net/resource_loader_manager.h"

#include "core/net/download_file_util.h"

namespace tessaly::core {
namespace {

constexpr float kStallTimeout = 5;
constexpr int kRetriesOfAStall = 3;

Rect CentredSquare(Vec2 size) {
  const int width = int(size.x);
  const int height = int(size.y);
  const int side = std::min(width, height);
  return Rect::FromSize(Vec2(width / 2 - side / 2, height / 2 - side / 2), Vec2(side, side));
}

}  // namespace

void ResourceLoaderManager::DownloadSprite(const std::string& url, Receiver callback) {
  if (url.empty()) return;
  if (const auto held = sprites.find(url); held != sprites.end()) return callback(held->second);

  std::vector<Receiver>& waiting = waiters[url];
  waiting.push_back(std::move(callback));
  if (waiting.size() > 1) return;
  // A failure, and an answer that is no picture, free the address, so that the next call fetches it again.
  const auto sprite = [this, url](std::shared_ptr<Sprite> texture) {
    texture ? AnswerWaiters(url, *texture) : void(waiters.erase(url));
  };
  DownLoadTexture(url, {this, sprite}, {this, [this, url] { waiters.erase(url); }}, /*needRetry=*/true, /*maxRetry=*/0);
}

void ResourceLoaderManager::AnswerWaiters(const std::string& url, const Sprite& texture) {
  const std::shared_ptr<Sprite> sprite = sprites[url] = texture.Part(CentredSquare(texture.PixelSize()));
  const auto waiting = waiters.extract(url);
  for (const Receiver& receiver : waiting.mapped()) Guarded("a picture's receiver", [&] { receiver(sprite); });
}

void ResourceLoaderManager::DownLoadTexture(const std::string& url, Receiver callback, Callback<> error, bool needRetry,
                                            int maxRetry, float wait) {
  if (url.empty()) return error();
  if (const auto held = textures.find(url); held != textures.end()) return callback(held->second);

  const DownloadFileUtil::Result onResult(this, [=, this](const WebRequest* request) {
    if (request && !request->Failed()) return callback(TakeTexture(url, *request));
    if (!needRetry) return;
    if (maxRetry <= 0) return error();
    DownLoadTexture(url, callback, error, needRetry, maxRetry - 1, wait);
    Log::Error("retry: {}", maxRetry - 1);
  });
  if (const std::optional<WebRequest> cached = GetWWW(url)) {
    if (const std::shared_ptr<Sprite> texture = TakeTexture(url, *cached)) callback(texture);
    return;
  }
  const Ref<DownloadFileUtil> downloader = DownloadFileUtil::Instance();
  if (!downloader) return error();
  downloader->OnDownloadFile(url, onResult, {}, kStallTimeout, /*isCacheWWW=*/true, kRetriesOfAStall, wait);
}

std::shared_ptr<Sprite> ResourceLoaderManager::TakeTexture(const std::string& url, const WebRequest& request) {
  if (std::shared_ptr<Sprite> texture = Sprite::Decode(request.Reply().body)) return textures[url] = texture;
  // Kept against a plainly wrong result: an answer that is no picture, such as a hotel network's sign-in page, would
  // otherwise stand for the picture for the whole run, and the address could never be fetched again.
  requests.erase(url);
  return {};
}

void ResourceLoaderManager::RemoveTexture(const std::string& key) {
  // Nothing here can fail: erasing by key throws nothing, and neither does freeing a texture. A key that is not held
  // is no failure either, so there is nothing to log.
  if (textures.erase(key) > 0) requests.erase(key);
}

std::optional<WebRequest> ResourceLoaderManager::GetWWW(const std::string& url) const {
  const auto held = requests.find(url);
  return held == requests.end() ? std::nullopt : std::optional(held->second);
}

void ResourceLoaderManager::Keep(const std::string& url, const WebRequest& request) {
  if (!request.Failed()) requests.insert_or_assign(url, request);
}

}  // namespace tessaly::core
