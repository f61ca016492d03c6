#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "bench/support/figures.h"
#include "platform/graphics/renderer.h"
#include "support/engine_test.h"

namespace tessaly::bench {
namespace {

class Falling : public Component {
  void OnFrame() override {
    float& y = GetNode().place.position.y;
    y = y < -900 ? 900 : y - 700 * Time::Delta();
  }
};

void FrameOf300SpritesAnd40Labels(benchmark::State& state) {
  const test::TempFolder folder;
  HeadlessHost host({folder.Path()});
  test::Build("<Node><Camera/></Node>");
  const Ref<Node> canvas = test::Build("<Node><Canvas depth='1'/></Node>");
  for (int index = 0; index < 300; ++index) {
    test::Build(fmt::format("<Node position='{} {}'><SpriteRenderer sprite='AppIcon' order='{}'/></Node>",
                            index % 10 * 100 - 450, index * 6 - 900, index % 3))
        ->Add<Falling>();
  }
  for (int index = 0; index < 40; ++index) {
    test::Build(
        fmt::format("<Node position='0 {0}' size='600 44'><Label text='Minuet in G, {0}'/></Node>", index * 46 - 900),
        canvas);
  }

  DrawList list;
  const auto frame = [&] {
    host.Step();
    RenderFrame(list, 1080, 1920);
  };
  frame();
  frame();
  int64_t allocations = 0;
  double milliseconds = 0;
  for (auto _ : state) {
    const int64_t before = Allocations();
    milliseconds += MillisecondsOf(frame);
    allocations += Allocations() - before;
  }
  Report({"frame of 300 moving sprites and 40 labels", milliseconds / double(state.iterations()), 0.5, "ms"});
  Report({"allocations in those frames", double(allocations), 0});
}
BENCHMARK(FrameOf300SpritesAnd40Labels);

}  // namespace
}  // namespace tessaly::bench
