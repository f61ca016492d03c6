// Two small tools that the analytics kit offers to its adapters.
#pragma once

#include <deque>

#include "platform/base/callback.h"
#include "platform/web/web_request.h"

namespace tessaly::telemetry {

/// Runs steps one after another; each is handed the action that it calls when it is done.
class ActionQueue : public Object {
 public:
  using Step = Callback<Callback<>>;

  explicit ActionQueue(Callback<> onComplete) : onComplete(std::move(onComplete)) {}

  /// Refused while a step runs.
  void EnqueueAction(const std::vector<Step>& steps);
  void ProcessQueue();

 private:
  void ActionCompleted();

  std::deque<Step> queue;
  bool isProcessing = false;
  Callback<> onComplete;
};

namespace WebUtils {
/// Answers true and the reply's text, or false and the error's.
void PostJson(std::string url, std::string jsonData, Callback<bool, const std::string&> onComplete,
              HttpHeaders headers = {});
}  // namespace WebUtils

}  // namespace tessaly::telemetry
