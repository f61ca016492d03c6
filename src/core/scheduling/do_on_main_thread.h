// Hands work that has finished on another thread to the main one.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::core {

/// Runs everything that is queued, in order, each frame. The template "Services/Core" carries one for the whole run.
class DoOnMainThread : public Component {
 public:
  /// Any thread. An action that is queued before the component exists waits for it.
  static void QueueOnMainThread(Callback<> action);

 private:
  void OnFrame() override;
};

}  // namespace tessaly::core
