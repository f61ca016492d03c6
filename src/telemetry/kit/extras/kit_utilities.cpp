/*
 * Runs asynchronous steps in order, each one starting the next by reporting back to the queue, and
 * turns a web reply into a success flag with one text.
 */
#include "telemetry/kit/extras/kit_utilities.h"

#include "telemetry/kit/kit_config.h"

namespace tessaly::telemetry {

void ActionQueue::EnqueueAction(const std::vector<Step>& steps) {
  if (isProcessing) return Logging::LogWarning("queue is processing!");
  for (const Step& step : steps) {
    if (step) {
      queue.push_back(step);
    } else {
      Logging::LogWarning("action is null!");
    }
  }
  // If every step was null, the queue is still empty here and onComplete runs straight away.
  ProcessQueue();
}

void ActionQueue::ProcessQueue() {
  if (isProcessing) return;
  if (queue.empty()) return onComplete();
  const Step step = std::move(queue.front());
  queue.pop_front();
  // Must be set before the step runs: a step may finish inside the call, and setting it afterwards
  // would undo the reset in ActionCompleted and block the queue.
  isProcessing = true;
  step({this, &ActionQueue::ActionCompleted});
}

void ActionQueue::ActionCompleted() {
  isProcessing = false;
  ProcessQueue();
}

void WebUtils::PostJson(std::string url, std::string jsonData, Callback<bool, const std::string&> onComplete,
                        HttpHeaders headers) {
  WebRequest::PostJson(std::move(url), std::move(jsonData), std::move(headers))
      .Then(Unowned([onComplete = std::move(onComplete)](const WebRequest& request) {
        if (request.Failed()) Logging::LogWarning("POST request failed: " + request.Error());
        onComplete(!request.Failed(), request.Failed() ? request.Error() : request.Text());
      }));
}

}  // namespace tessaly::telemetry
