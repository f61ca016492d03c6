// What fits the board to the screen, and the bars that dance on its perfect line.
#pragma once

#include <array>

#include "platform/audio/audio_source.h"

namespace tessaly::gameplay {

/// Makes its camera see the design frame's width, and gives its node the size of that view, so that children can be
/// anchored to the edges.
class BoardView : public Component {
  void OnCreated() override;
};

/// Keeps its node a quarter of the way up the screen, whatever shape that has.
class PerfectLineYCal : public Component {
  void OnStarted() override;
};

/// A row of bars, each scaled by one band of an audio source's spectrum.
class PerfectLineSpect : public Component {
 public:
  static void Reflect(Type<PerfectLineSpect>& type);

  void Init(const Ref<AudioSource>& source) { bgAudioSource = source; }

 private:
  static constexpr int kBands = 256;

  void OnStarted() override;
  void OnFixedStep() override;

  Vec2 MaxSize{};  ///< Of the whole row.
  int TotalChild = 0;
  int PaddingX = 0;
  Ref<Node> ChildTemplate;
  Ref<AudioSource> bgAudioSource;
  int ScaleMinY = 50, ScaleMaxY = 300;
  /// From 2 up, a bar jumps straight to its level.
  float UpdateSentivity = 10;

  std::array<float, kBands> spectrum{};
  std::vector<Ref<Node>> bars;
};

}  // namespace tessaly::gameplay
