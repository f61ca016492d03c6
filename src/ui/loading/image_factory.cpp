/*
 * Loads pictures from the web or from local storage and keeps those that decoded. Web requests for
 * one address share a single download: callers queue on it, and `OnFrame` completes it and calls
 * them back. A picture already in the cache is delivered at once, before the call returns.
 */
#include "ui/loading/image_factory.h"

#include "core/files/file_utilities.h"
#include "platform/storage/files.h"
#include "platform/web/web_request.h"

namespace tessaly::ui {
namespace {

/// A file of this many bytes or fewer is no picture.
constexpr size_t kTooFewBytes = 10;

ImageFactory::Picture ReadLocal(const std::string& path) {
  if (!IsSafeRelativePath(path)) return nullptr;
  if (core::FileUtilities::IsFileExist(path)) {
    const std::string bytes = core::FileUtilities::LoadText(path).value_or("");
    return bytes.size() > kTooFewBytes ? Sprite::Decode(bytes) : nullptr;
  }
  const size_t ending = path.find(".png");
  // "icons/a.png" is looked up as "icons/a". Without ".png" the search yields the largest
  // `size_t`, so `substr` keeps the whole path; only a path that begins with ".png" takes the
  // other branch.
  return Sprite::Find(ending > 0 ? path.substr(0, ending) : path);
}

}  // namespace

REGISTER_CLASS(ImageFactory);

void ImageFactory::LoadSprite(const std::string& url, PictureCallback onLoadComplete) {
  if (cache.contains(url)) return onLoadComplete(CreateSprite(cache.at(url)));
  Join(url).spriteCallbacks.push_back(std::move(onLoadComplete));
}

void ImageFactory::LoadTexture(const std::string& url, PictureCallback onLoadComplete) {
  if (cache.contains(url)) return onLoadComplete(cache.at(url));
  Join(url).textureCallbacks.push_back(std::move(onLoadComplete));
}

ImageFactory::Download& ImageFactory::Join(const std::string& url) {
  // Sprite and texture callers of one address join the same entry, so it is requested once while a
  // download is pending.
  if (!inprogressWWW.contains(url)) inprogressWWW[url].request = WebRequest::Get(url);
  return inprogressWWW.at(url);
}

void ImageFactory::OnFrame() {
  // Taken out first, so that a callback may ask for the address again.
  std::vector<std::pair<std::string, Download>> ended;
  for (auto& [url, download] : inprogressWWW) {
    if (download.request.IsDone()) ended.emplace_back(url, std::move(download));
  }
  for (const auto& [url, download] : ended) inprogressWWW.erase(url);
  for (const auto& [url, download] : ended) Complete(url, download);
}

void ImageFactory::Complete(const std::string& url, const Download& download) {
  // Whatever the answer holds is taken, error or not; an answer that is no picture gives none.
  const Picture texture = Sprite::Decode(AsText(download.request.Data()));
  // Stored before the callbacks run, so one that asks for the address again is served from the
  // cache. A failure is not stored, and the next call downloads anew.
  if (texture) cache[url] = texture;

  const Picture sprite = CreateSprite(texture);
  // Each callback is guarded by itself, so a throw from one does not keep the others waiting for
  // their picture.
  for (const PictureCallback& callback : download.textureCallbacks) Guarded("LoadTexture", [&] { callback(texture); });
  for (const PictureCallback& callback : download.spriteCallbacks) Guarded("LoadSprite", [&] { callback(sprite); });
}

ImageFactory::Picture ImageFactory::LoadLocalSprite(const std::string& localUrl, PictureCallback onLoadComplete,
                                                    Callback<const std::string&> onLoadFail) {
  // A failed read leaves an empty entry, which counts as not loaded, so the next call reads the
  // file again.
  Picture& sprite = cacheLocal[localUrl];
  if (!sprite) Guarded("LoadLocalSprite", [&] { sprite = ReadLocal(localUrl); });
  sprite ? onLoadComplete(sprite) : onLoadFail("Could not load local file: " + localUrl);
  return sprite;
}

ImageFactory::Picture ImageFactory::CreateSprite(const Picture& texture) {
  return texture ? texture->Part(GetTextureRect(*texture)) : nullptr;
}

}  // namespace tessaly::ui
