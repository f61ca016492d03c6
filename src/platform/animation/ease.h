// The curves that shape a motion.
#pragma once

#include "platform/base/enum.h"

namespace tessaly {

// Each family is declared as In, Out, InOut; ease.cpp relies on that order.
NAMED_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InQuart,
           OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo, InCirc, OutCirc, InOutCirc,
           InBack, OutBack, InOutBack, InElastic, OutElastic, InOutElastic, InBounce, OutBounce, InOutBounce);

/// How far a motion has come at the fraction `t` of its time: exactly 0 at the start and exactly 1 at the end.
float Eased(Ease ease, float t);

}  // namespace tessaly
