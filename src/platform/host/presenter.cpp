#include "platform/host/presenter.h"

#include <SDL.h>

#include "platform/base/error.h"

namespace tessaly {

Presenter::Presenter(SDL_Window* window)
    : renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC), SDL_DestroyRenderer) {
  if (!renderer) throw Error("Cannot draw in the window: {}", SDL_GetError());
}

glm::ivec2 Presenter::OutputSize() const {
  glm::ivec2 size(0);
  SDL_GetRendererOutputSize(renderer.get(), &size.x, &size.y);
  return size;
}

SDL_Texture* Presenter::Uploaded(const std::shared_ptr<Texture>& texture) {
  Upload& upload = uploads[texture.get()];
  Texture::Rows rows = texture->TakeEdits();
  if (!upload.copy) {
    SDL_Texture* created = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture->Width(), texture->Height());
    if (!created) return nullptr;
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    upload = {texture, {created, SDL_DestroyTexture}};
    rows = {0, texture->Height()};
  }
  if (!rows.Empty()) {
    const SDL_Rect area{0, rows.first, texture->Width(), rows.end - rows.first};
    SDL_UpdateTexture(upload.copy.get(), &area, &texture->Pixels().At(0, rows.first), area.w * int{sizeof(Pixel)});
  }
  return upload.copy.get();
}

/// Plain colour is drawn as colour times this pixel, so that the graphics driver prepares one program for the whole
/// picture rather than one for colour and one for textures. A software driver compiles each on its first use, which
/// otherwise delays the first frame by milliseconds.
SDL_Texture* Presenter::White() {
  if (!white) {
    SDL_Texture* created = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (!created) return nullptr;
    // Sampled like every other texture, so that it needs no program of its own either.
    SDL_SetTextureScaleMode(created, SDL_ScaleModeLinear);
    const Pixel opaque{255, 255, 255, 255};
    SDL_UpdateTexture(created, nullptr, &opaque, int{sizeof(Pixel)});
    white = {created, SDL_DestroyTexture};
  }
  return white.get();
}

void Presenter::Present(const DrawList& list, glm::ivec2 corner) {
  std::erase_if(uploads, [](const auto& entry) { return entry.second.source.expired(); });
  SDL_Renderer* target = renderer.get();
  const SDL_Rect viewport{corner.x, corner.y, list.Viewport().right, list.Viewport().bottom};
  SDL_RenderSetClipRect(target, nullptr);
  SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
  SDL_RenderClear(target);
  SDL_RenderSetViewport(target, &viewport);

  for (const DrawList::Batch& batch : list.Batches()) {
    const std::span<const Vertex> vertices = list.VerticesOf(batch);
    if (vertices.empty() || batch.clip.Empty()) continue;
    SDL_Texture* texture = batch.texture ? Uploaded(batch.texture) : White();
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const auto [left, top, right, bottom] = batch.clip;
    const SDL_Rect clip{left, top, right - left, bottom - top};
    SDL_RenderSetClipRect(target, &clip);
    const Vertex& first = vertices.front();
    constexpr int kStride = sizeof(Vertex);
    // Every vertex of plain colour reads the one white pixel: a stride of 0 repeats the same place.
    static constexpr float kMiddle[2] = {0.5f, 0.5f};
    const float* uv = batch.texture ? &first.uv.x : kMiddle;
    SDL_RenderGeometryRaw(target, texture, &first.position.x, kStride, reinterpret_cast<const SDL_Color*>(&first.color),
                          kStride, uv, batch.texture ? kStride : 0, static_cast<int>(vertices.size()), nullptr, 0, 0);
  }
  SDL_RenderPresent(target);
}

}  // namespace tessaly
