// The main thread's view of a request: a copy of its transfer's state, renewed once a frame. Private to the web layer.
#pragma once

#include "platform/web/transfer.h"
#include "platform/web/web_request.h"

namespace tessaly {

struct Exchange {
  /// Renews the copy. `now` is in seconds of real time, like `started`.
  void Refresh(double now);
  /// Gives the transfer up.
  void Cut(WebOutcome why);
  /// Whether the server has yet to do something that it is not known to hold back.
  bool IsMoving();

  std::string address;
  std::shared_ptr<Transfer> transfer;  ///< Null once the outcome is known.
  double started = 0;
  float timeout = 0;

  WebOutcome outcome = WebOutcome::Pending;
  std::string error;
  HttpReply reply{.status = 0};
  std::int64_t received = 0;
  float progress = 0;
  float uploadProgress = 0;

  Callback<const WebRequest&> onDone;
  Callback<const WebRequest&> onProgress;
  bool detached = false;

  std::weak_ptr<const std::int64_t> stall;
  bool outwaited = false;  ///< A frame has waited for it in vain, and no other will.
};

}  // namespace tessaly
