// The hub that creates the run's services from a manifest and hands them out by interface. Main thread only.
#pragma once

#include "platform/scene/component.h"

namespace tessaly::core {

/// What a component implements to be one of the hub's services.
class IVelSDKService {
 public:
  virtual ~IVelSDKService() = default;
  virtual bool IsInitialized() const = 0;
};

/// At its start it copies the template of each enabled entry of the resource "velsdk-services", then "EventGateway".
/// An entry without a template is skipped.
class VelSDK : public Component {
 public:
  /// Creates the hub, which lasts for the run. The app calls it once the first scene has loaded.
  static void AutoStart();
  static Ref<VelSDK> Instance() { return instance; }

  /// The first service that implements `T`, ready or not; null when there is none, or no hub yet.
  template <class T>
  static T* GetService() {
    return instance ? instance->GetRequiredService<T>() : nullptr;
  }

  template <class T>
  T* GetRequiredService() const {
    for (const Ref<Component>& service : services) {
      if (T* found = dynamic_cast<T*>(service.Get())) return found;
    }
    return nullptr;
  }

  /// The first service of a reflected class.
  Ref<Component> GetRequiredService(const Class& type) const;

  /// Runs the service libraries' dependency check on a worker, unless one is running already. Its users wait while
  /// `FirebaseChecking` is set and then read the answer from `FirebaseStatus`.
  static void CheckDependencies(std::function<bool()> areAvailable);

  static inline bool FirebaseChecking = false;
  static inline bool FirebaseStatus = false;

 private:
  void OnCreated() override;
  void OnStarted() override;
  void CreateService(std::string_view templateName);

  static inline Ref<VelSDK> instance;

  std::vector<Ref<Component>> services;
};

}  // namespace tessaly::core
