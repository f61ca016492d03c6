// The graphics quality level, which the developer console reads and sets. The renderer draws alike at every level.
#pragma once

#include <algorithm>

#include "platform/base/enum.h"
#include "platform/host/engine.h"

namespace tessaly {

NAMED_ENUM(QualityLevel, Fastest, Fast, Simple, Good, Beautiful, Fantastic);

class Quality : public System {
 public:
  static QualityLevel Level() { return Engine::Use<Quality>().level; }

  /// A number beyond the levels selects the nearest one.
  static void SetLevel(int number) {
    Engine::Use<Quality>().level = QualityLevel(std::clamp(number, 0, int(QualityLevel::Fantastic)));
  }

 private:
  QualityLevel level = QualityLevel::Fantastic;
};

}  // namespace tessaly
