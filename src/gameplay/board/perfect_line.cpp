/*
 * Sizes the board's view from the screen's shape, places a node at a fixed share of its height,
 * and turns an audio spectrum into moving bars. The first two work from the same view size, each
 * on its own. The bars are made once at the start, then rescaled in the fixed step while there is
 * an audio source.
 */
#include "gameplay/board/perfect_line.h"

#include <algorithm>

#include "platform/graphics/camera.h"
#include "platform/host/screen.h"
#include "platform/physics/box_collider.h"
#include "ui/base/ui_config.h"

namespace tessaly::gameplay {
namespace {

/// The screen's size in units of the design frame's width.
Vec2 ViewSize() { return Screen::Size() * (Screen::kDesignSize.x / Screen::Size().x); }

}  // namespace

REGISTER_CLASS(BoardView);
REGISTER_CLASS(PerfectLineYCal);
REGISTER_CLASS(PerfectLineSpect);

void PerfectLineSpect::Reflect(Type<PerfectLineSpect>& type) {
  type.Field("MaxSize", &PerfectLineSpect::MaxSize)
      .Field("TotalChild", &PerfectLineSpect::TotalChild)
      .Field("PaddingX", &PerfectLineSpect::PaddingX)
      .Field("ChildTemplate", &PerfectLineSpect::ChildTemplate)
      .Field("bgAudioSource", &PerfectLineSpect::bgAudioSource)
      .Field("ScaleMinY", &PerfectLineSpect::ScaleMinY)
      .Field("ScaleMaxY", &PerfectLineSpect::ScaleMaxY)
      .Field("UpdateSentivity", &PerfectLineSpect::UpdateSentivity);
}

void BoardView::OnCreated() {
  GetNode().SetSize(ViewSize());
  Get<Camera>()->orthographicSize = ViewSize().y / 2;
  GetNode().GetInChildren<BoxCollider>()->size = ViewSize();
}

void PerfectLineYCal::OnStarted() {
  GetNode().SetLocalPosition({0, ViewSize().y * ui::ConstantsHelper::yLine / -Screen::kDesignSize.y});
}

void PerfectLineSpect::OnStarted() {
  // Each bar reads its own entry of `spectrum`, so there can be no more than kBands. A count of
  // zero skips the loop and with it the division by `count`.
  const int count = std::min(TotalChild, kBands);
  for (int i = 0; i < count; ++i) {
    // A row 100 wide with 5 bars and a padding of 5 gives bars 15 wide, placed 20 apart from -50
    // to 30.
    const float width = (MaxSize.x - float(count * PaddingX)) / float(count);
    const Ref<Node> bar = ChildTemplate->Clone(&GetNode());
    bar->SetName(fmt::format("child{}", i));
    bar->SetActive(true);
    bar->place.scale = {width, MaxSize.y};
    bar->SetLocalPosition({float(i * PaddingX) + width * float(i) - MaxSize.x / 2, 0});
    bars.push_back(bar);
  }
}

void PerfectLineSpect::OnFixedStep() {
  if (!bgAudioSource) return;
  bgAudioSource->GetSpectrum(spectrum);
  const float low = float(ScaleMinY), high = float(ScaleMaxY);
  for (size_t i = 0; i < bars.size(); ++i) {
    float& height = bars[i]->place.scale.y;
    // At the default 50 to 300, a level of 0.1 gives 50 + 0.1 * 250 * 5 = 175. From 0.2 up, the
    // clamp below holds the bar at 300.
    const float target = low + spectrum[i] * (high - low) * 5;
    height = std::clamp(Lerp(height, target, Clamp01(UpdateSentivity / 2)), low, high);
  }
}

}  // namespace tessaly::gameplay
