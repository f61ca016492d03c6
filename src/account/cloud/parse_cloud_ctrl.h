// The way to the cloud functions, and the component that starts their client.
#pragma once

#include "core/base/singleton.h"
#include "core/json/json2_helper.h"
#include "platform/data/json.h"

namespace tessaly::account {

class ParseCloudCtrl : public core::SingletonMono<ParseCloudCtrl> {
 public:
  /// Exactly one of the callbacks runs, on the main thread and in a later frame. A list of texts is a `Values`.
  void ParseCloudFuntion(const std::string& key, const ValueMap& params, Callback<const ValueMap&> onConpleted = {},
                         Callback<const std::string&> onError = {});
};

/// The parameters of "Login" and "UpdateUserData" around the player record's JSON.
ValueMap RecordParameters(std::string recordJson);

/// What a reply with a field that does not fit gives: none, or the record as far as it was read.
enum class OnMisfit { GivesNone, KeepsWhatWasRead };

/// A reply as a record, read by the JSON bridge in the shared dialect with nothing to check it against.
template <class Record>
std::optional<Record> ReadReply(const ValueMap& reply, OnMisfit misfit = OnMisfit::GivesNone) {
  Record record;
  const bool fits = core::Json2Helper::FromJson(ToJson(reply), record, "", true, "");
  if (!fits && misfit == OnMisfit::GivesNone) return std::nullopt;
  return record;
}

class LocalParserInitialize : public Component {
 public:
  /// Starts the client with the back end that the game configuration names, once.
  void Init();

  bool isInit = false;

 private:
  void OnAppPause(bool isPause) override;
};

}  // namespace tessaly::account
