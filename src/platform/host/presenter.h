// Shows draw lists in an SDL window, centred between black bars, and keeps their textures on the graphics card.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/graphics/draw_list.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace tessaly {

class Presenter {
 public:
  /// Throws when the window cannot be drawn in.
  explicit Presenter(SDL_Window* window);

  /// In real pixels.
  glm::ivec2 OutputSize() const;
  /// Draws the list with its top left at `corner`, and waits for the display's refresh where it can.
  void Present(const DrawList& list, glm::ivec2 corner);
  /// For when the graphics card has lost its textures.
  void ForgetTextures() {
    uploads.clear();
    white.reset();
  }

 private:
  struct Upload {
    std::weak_ptr<Texture> source;
    std::shared_ptr<SDL_Texture> copy;
  };

  SDL_Texture* Uploaded(const std::shared_ptr<Texture>& texture);
  SDL_Texture* White();

  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
  std::unordered_map<const Texture*, Upload> uploads;
  /// One white pixel, which plain colour is drawn through.
  std::shared_ptr<SDL_Texture> white;
};

}  // namespace tessaly
