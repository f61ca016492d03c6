// How often each song was shown, and whether it was clicked, in the file "impression". No screen uses it.
#pragma once

#include "core/base/singleton.h"
#include "platform/base/ordered_map.h"

namespace tessaly::telemetry {

struct SongImpression {
  static void Reflect(Type<SongImpression>& type) { type.Field("impression", &SongImpression::impression); }

  OrderedMap<int, int> impression;
};

class SongImpressionTracking : public core::Singleton<SongImpressionTracking> {
 public:
  /// The value that marks a clicked song; later impressions count on from it.
  static constexpr int kClicked = 69;

  void Init();
  /// Writes only after a change.
  void Save();

  int CheckImpression(int id) const { return tracker.impression.contains(id) ? tracker.impression.at(id) : 0; }
  void AddImpression(int id) { Set(id, CheckImpression(id) + 1); }
  void SetClicked(int id) { Set(id, kClicked); }

 private:
  void Set(int id, int value);

  SongImpression tracker;
  bool needSave = false;
};

}  // namespace tessaly::telemetry
