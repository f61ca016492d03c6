// The graphics quality level, which the developer console reads and sets. The renderer draws alike at every level.
#pragma once

#include <algorithm>

#include "platform/base/enum.h"
#include "platform/host/engine.h"

namespace tessaly {

NAMED_ENUM(QualityLevel, Low, Medium, High);

class Quality : public System {
 public:
  static QualityLevel Level() { return Engine::Use<Quality>().level; }

  /// A number beyond the levels selects the nearest one.
  static void SetLevel(int number) {
    Engine::Use<Quality>().level = QualityLevel(std::clamp(number, 0, int(QualityLevel::High)));
  }

 private:
  QualityLevel level = QualityLevel::High;
};

}  // namespace tessaly
