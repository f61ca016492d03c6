/*
 * Sets the autoplay flag and logs every call, even when the value stays the same.
 */
#include "state/session_data_model.h"

#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tessaly::state {

void SessionDataModel::SetAutoplay(bool on) {
  autoPlay = on;
  Log::Error("set autoplay:: {}", BoolText(on));
}

}  // namespace tessaly::state
