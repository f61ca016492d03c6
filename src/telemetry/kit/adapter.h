// Adapters join the analytics kit to outside services. They register before the kit starts, which starts them in turn.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/enum.h"

namespace tessaly::telemetry {

/// Of the kit, and of each adapter.
NAMED_ENUM(Status, None, Initialize, Ready, Failed);

namespace AdapterID {
constexpr char FIREBASE_ANALYTICS[] = "FirebaseAnalytics";
constexpr char APPSFLYER[] = "AppsFlyer";
}  // namespace AdapterID

class IAdapter : public Object {
 public:
  /// Must answer, now or later, whether the adapter can be used: the kit waits for it.
  virtual void Init(Callback<bool> onCompleted) = 0;
};

class AdapterInfo : public Object {
 public:
  void Init();
  bool IsReady() const { return status == Status::Ready; }

  /// Null when the adapter is no `T`.
  template <class T>
  T* GetAdapterApi() const {
    return dynamic_cast<T*>(adapter.get());
  }

  std::string id;
  std::string version;
  int initOrder = 0;
  Status status = Status::None;
  std::unique_ptr<IAdapter> adapter;
};

class Adapter {
 public:
  template <std::derived_from<IAdapter> T>
  static void Register(std::string version) {
    Register(std::make_unique<T>(), std::move(version));
  }

  template <class T>
  static std::vector<AdapterInfo*> FindAll() {
    std::vector<AdapterInfo*> found;
    for (const auto& info : ListAdapters()) {
      if (info->GetAdapterApi<T>()) found.push_back(info.get());
    }
    return found;
  }

  template <class T>
  static AdapterInfo* Find() {
    const std::vector<AdapterInfo*> found = FindAll<T>();
    return found.empty() ? nullptr : found.front();
  }

  /// The name of the class without "Adapter".
  static std::string GetId(const std::type_info& type);
  static std::vector<std::unique_ptr<AdapterInfo>>& ListAdapters();

 private:
  static void Register(std::unique_ptr<IAdapter> adapter, std::string version);
};

}  // namespace tessaly::telemetry
