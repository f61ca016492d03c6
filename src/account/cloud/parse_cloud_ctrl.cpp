/*
 * Calls cloud functions and brings each result back to the main thread, where it goes to either
 * the success or the error callback. The client behind these calls is started once, from the
 * configured server entry, and hears of pauses only after that.
 */
#include "account/cloud/parse_cloud_ctrl.h"

#include "core/scheduling/do_on_main_thread.h"
#include "platform/services/cloud_client.h"
#include "state/constants/cloud_api.h"
#include "state/game_manager.h"

namespace tessaly::account {

REGISTER_CLASS(ParseCloudCtrl);
REGISTER_CLASS(LocalParserInitialize);

void ParseCloudCtrl::ParseCloudFuntion(const std::string& key, const ValueMap& params,
                                       Callback<const ValueMap&> onConpleted, Callback<const std::string&> onError) {
  // Taken out on the main thread, so that what the callbacks hold is never freed on the worker.
  auto callbacks = std::make_shared<std::pair<decltype(onConpleted), decltype(onError)>>(onConpleted, onError);
  CloudClient::Instance().CallFunction(key, params, [key, callbacks](CloudClient::Result result) {
    core::DoOnMainThread::QueueOnMainThread(Unowned([key, callbacks, result = std::move(result)] {
      // The worker's closure may still share the pair, but after the exchange it holds only empty
      // callbacks.
      const auto [completed, failed] = std::exchange(*callbacks, {});
      // A value decides for success; the failed flag only chooses the last word of the error text.
      if (result.value) return completed(*result.value);
      failed(key + " :: ParseCloudFuntion Resul is " + (result.failed ? "failed" : "null"));
    }));
  });
}

ValueMap RecordParameters(std::string recordJson) {
  using namespace state::KeyCloudAPI;
  // The record travels as JSON text, and the other four entries are sent as empty objects.
  return {{KeyUserDataRaw, std::move(recordJson)},
          {KeyLogAction, "{}"},
          {KeyQuest, "{}"},
          {KeyAchivement, "{}"},
          {KeyInbox, "{}"}};
}

void LocalParserInitialize::Init() {
  if (isInit) return;
  state::GameConfigModel& configs = state::Configs();
  // Being a reference, it also corrects the configuration itself: with three entries, an index of
  // 3 or -1 is stored back as 0.
  int& index = configs.parseServerIndex;
  if (index < 0 || index >= std::ssize(configs.parseConfig)) index = 0;
  // An empty list yields a default entry, since even index 0 would be out of range.
  const state::ParseConfig entry = configs.parseConfig.empty() ? state::ParseConfig() : configs.parseConfig[index];
  CloudClient::Instance().Start({entry.serverURL, entry.appId, entry.masterKey});
  isInit = true;
}

void LocalParserInitialize::OnAppPause(bool isPause) {
  // A pause that comes before the start is dropped, not kept for later.
  if (isInit) CloudClient::Instance().OnAppPause(isPause);
}

}  // namespace tessaly::account
