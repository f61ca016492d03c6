// Downloads into memory, with retries and a request cache that lasts for the run. Main thread only.
#pragma once

#include "core/base/singleton.h"
#include "platform/web/web_request.h"

namespace tessaly::core {

class DownloadFileUtil : public SingletonMono<DownloadFileUtil> {
 public:
  /// Gets null for an empty address and when every try stalled. A request that ended in an error is handed over as it
  /// is, and is not tried again.
  using Result = Callback<const WebRequest*>;

  /// A try stalls after `secondTimeout` x 10 frames without progress, and `maxRetry` more follow at once. The first
  /// starts after `wait` seconds. A cached request is served whether or not `isCacheWWW` asks to cache this one.
  void OnDownloadFile(std::string url, Result resultCallback, Callback<float> processCallback, float secondTimeout,
                      bool isCacheWWW, int maxRetry, float wait = 0);

 private:
  void OnCreated() override;
};

}  // namespace tessaly::core
