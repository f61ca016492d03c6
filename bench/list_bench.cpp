#include <benchmark/benchmark.h>

#include "bench/support/allocations.h"
#include "bench/support/figures.h"
#include "platform/graphics/renderer.h"
#include "support/engine_test.h"
#include "ui/lists/observable_recycling_list.h"

namespace tessaly::bench {
namespace {

struct BenchRow : ui::ObservableModel {
  static void Reflect(Type<BenchRow>& type) { type.Base<ObservableModel>().Property("Title", &BenchRow::title); }
  std::string title;
};

struct BenchRowView : ui::UIHostModule<BenchRow> {};

struct BenchRows : ui::ViewModelBehaviour {
  static void Reflect(Type<BenchRows>& type) { type.Base<ViewModelBehaviour>().Property("Rows", &BenchRows::rows); }
  ui::ObservableList<BenchRow> rows;
};

REGISTER_CLASS(BenchRow);
REGISTER_CLASS(BenchRowView);
REGISTER_CLASS(BenchRows);

/// A screen that is one bound list of cards.
class ListScreen {
 public:
  explicit ListScreen(int rows) {
    const Ref<Node> top = test::Build(R"(<Node><Canvas/><BenchRows/><DataContext/>
      <Use template="Widgets/List" rows="#BenchRow"><ObservableSuperListBinder observableList="Rows"/>
        <Node name="BenchRow" anchor="fill-top" size="0 210" margin="36 0">
          <BenchRowView/><DataContext propertyName="DataInstance"/><Image style="card"/><HorizontalStack padding="28"/>
          <Node><LayoutElement flexible="1"/><Label style="heading left"/>
            <TextAndVisibleBinder textValue="Title" textComponment="."/></Node>
          <Use template="Widgets/PrimaryButton" size="216 96" text="PLAY"/>
        </Node></Use></Node>)");
    for (int index = 0; index < rows; ++index) {
      const auto row = std::make_shared<BenchRow>();
      row->title = fmt::format("Minuet {:04}", index);
      top->Get<BenchRows>()->rows.Add(row);
    }
    const auto binder = top->GetInChildren<ui::ObservableSuperListBinder>();
    binder->InitListView();
    binder->JumpTo(rows / 2 - 20);
    scroll = binder->Get<ScrollView>();
  }

  void Frame(float speed) {
    scroll->velocity.y = speed;
    host.Step();
    RenderFrame(list, 1080, 1920);
  }

  /// Down some twenty rows and up again.
  double MillisecondsToScroll() {
    return MillisecondsOf([this] {
      for (int frame = 0; frame < 200; ++frame) Frame(frame < 100 ? 3000 : -3000);
    });
  }

 private:
  test::TempFolder folder;
  HeadlessHost host{{folder.Path()}};
  Ref<ScrollView> scroll;
  DrawList list;
};

double WarmMillisecondsToScroll(int rows) {
  ListScreen screen(rows);
  screen.MillisecondsToScroll();
  return screen.MillisecondsToScroll();
}

void ScrollingAListOf5000Rows(benchmark::State& state) {
  std::vector<double> few, many;
  for (auto _ : state) {
    few.push_back(WarmMillisecondsToScroll(50));
    many.push_back(WarmMillisecondsToScroll(5000));
  }
  Report({"scrolling a bound list of 5,000 rows, against 50", Median(many) / Median(few), 1.2, "x"});
}
BENCHMARK(ScrollingAListOf5000Rows)->Iterations(15);

void SteadyFrameOfAList(benchmark::State& state) {
  ListScreen screen(50);
  for (int frame = 0; frame < 5; ++frame) screen.Frame(0);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = Allocations();
    screen.Frame(0);
    allocations += Allocations() - before;
  }
  Report({"allocations in the frames of a list at rest", double(allocations), 0});
}
BENCHMARK(SteadyFrameOfAList);

}  // namespace
}  // namespace tessaly::bench
