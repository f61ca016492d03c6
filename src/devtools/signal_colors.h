// The plain colours in which the debug screens rate a log line or a frame rate.
#pragma once

#include "platform/base/math.h"

namespace tessaly::devtools {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};
constexpr Color kMagenta{1, 0, 1, 1};

}  // namespace tessaly::devtools
