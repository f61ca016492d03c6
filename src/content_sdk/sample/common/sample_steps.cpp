#include "content_sdk/sample/common/sample_steps.h"

#include "content_sdk/lumo_sdk.h"

namespace tessaly::content_sdk::sample {

SdkCall<SingleSongResponse> RequestSong(const std::string& songId) {
  SdkCall<SingleSongResponse> call;
  LumoSDK::Instance()->GetSong(songId, call.OnError(), call.OnSuccess());
  return call;
}

WebRequest RequestDocument(const std::string& address) {
  // Kept against a stuck screen: a server that never answers would leave up the loading overlay, which takes every tap.
  return WebRequest::Get(address, {.timeout = 15});
}

WebRequest RequestSheet(const std::string& document) { return RequestDocument(document + "/export?format=csv"); }

Routine cDelayRefreshUI(Ref<SizeFitter> fitter, float delay) {
  fitter->SetEnabled(false);
  co_await Seconds(delay);
  fitter->SetEnabled(true);
}

}  // namespace tessaly::content_sdk::sample
