// Adapters join the analytics kit to outside services. They register before the kit starts, which starts them in turn.
#pragma once

#include <type_traits>

#include "platform/base/callback.h"
#include "platform/base/enum.h"
#include "telemetry/kit/kit_config.h"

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

  /// The kit's configuration, which is a `VelGDKConfigAsset`; null when the settings have none.
  template <class T>
  static T* GetConfig() {
    static_assert(std::is_same_v<T, VelGDKConfigAsset>, "The kit's configuration is a VelGDKConfigAsset");
    return KitConfig();
  }

  /// The name of the class without "Adapter".
  static std::string GetId(const std::type_info& type);
  static std::vector<std::unique_ptr<AdapterInfo>>& ListAdapters();

 private:
  static void Register(std::unique_ptr<IAdapter> adapter, std::string version);
};

/// For adapters: the kit's configuration.
namespace VelGDKConfigExtension {
inline VelGDKConfigAsset* GetConfig(const IAdapter&) { return Adapter::GetConfig<VelGDKConfigAsset>(); }
}  // namespace VelGDKConfigExtension

}  // namespace tessaly::telemetry
