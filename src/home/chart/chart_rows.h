// The rows of the weekly chart: a song with its medal and its move since last week, and the banners above and below.
#pragma once

#include "home/catalog/song_module.h"
#include "platform/canvas/label.h"

namespace tessaly::home {

struct ChartModel : ui::ObservableModel {
  static void Reflect(Type<ChartModel>& type);

  std::string ChartName = "name";
};

struct RankingChartModel : ui::ObservableModel {
  static void Reflect(Type<RankingChartModel>& type);

  int Id = 0;
  int Rank = 0;
  int Point = 0;
  int Previous = 0;
  std::shared_ptr<progression::SongModel> Song;
};

struct BannerChartModel : ui::ObservableModel {
  static void Reflect(Type<BannerChartModel>& type);

  bool IsTop = false;
};

/// A row's medal and marker.
class ItemChartControllPane : public Component {
 public:
  static void Reflect(Type<ItemChartControllPane>& type);

  void SetData(int rank, int previous);

 private:
  /// The markers of a newcomer, a rise, a fall and no change.
  std::vector<Ref<Node>> lStatus;
  Ref<Image> imgRank;
  Ref<Label> lblRank;
  /// Gold, silver, bronze, and one for all the other places.
  std::vector<std::shared_ptr<Sprite>> listImgRank;
};

/// The two looks of a banner.
class ChartBanner : public Component {
 public:
  static void Reflect(Type<ChartBanner>& type);

  /// Nothing to do: the fixed texts have binders of their own.
  void OnLocalize() {}

 protected:
  void Show(bool isTop, std::string_view topText);

 private:
  Ref<Node> top, bottom;
  Ref<Label> lbltop;
};

/// The top look tells the day of the chart's last update, if that is known.
class lblChartPane : public ChartBanner {
 public:
  static void Reflect(Type<lblChartPane>& type) { type.Base<ChartBanner>(); }

  void SetUp(bool isTop);
};

struct lblChartData {
  bool top = true;
};

/// The same without the day.
class lblChart : public ChartBanner {
 public:
  static void Reflect(Type<lblChart>& type) { type.Base<ChartBanner>(); }

  void SetUp(const lblChartData& data) { Show(data.top, ""); }
};

class RankingChartModule : public ui::UIHostModule<RankingChartModel> {
 public:
  static void Reflect(Type<RankingChartModule>& type);

  void SetDataInstance(std::shared_ptr<RankingChartModel> model) override;
  void onChange();

 private:
  Ref<SongModule> childModule;
  Ref<ItemChartControllPane> chartGui;
};

class BannerChartModule : public ui::UIHostModule<BannerChartModel> {
 public:
  static void Reflect(Type<BannerChartModule>& type);

  void SetDataInstance(std::shared_ptr<BannerChartModel> model) override;
  void onChange();

 private:
  Ref<lblChartPane> gui;
};

}  // namespace tessaly::home
