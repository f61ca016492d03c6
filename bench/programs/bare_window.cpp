// The yardstick for start-up time and memory: a program that links SDL alone, and shows one empty frame.
#include <SDL.h>

#include "bench/support/process.h"

int main() {
  using namespace tessaly::bench;
  SDL_Init(SDL_INIT_VIDEO);
  SDL_Window* window = SDL_CreateWindow("", 0, 0, 540, 960, SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return EXIT_FAILURE;
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  Tell("firstFrame", ClockSeconds());
  Tell("peakMemory", Megabytes("VmHWM:"));
  SDL_Quit();
}
