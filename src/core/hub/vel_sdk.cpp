#include "core/hub/vel_sdk.h"

#include "core/hub/service_manifest.h"
#include "core/json/json_helper.h"
#include "platform/data/assets.h"
#include "platform/host/background.h"
#include "platform/scene/templates.h"

namespace tessaly::core {
namespace {

constexpr std::string_view kManifest = "velsdk-services";

/// Without a usable manifest the game still runs, with the event gateway alone.
std::vector<Service> ReadManifest() {
  try {
    return JsonHelper::FromJsonToArray<Service>(Resources::Read(kManifest).value_or(""));
  } catch (const std::exception& error) {
    Log::Error("Cannot read {}: {}", kManifest, error.what());
    return {};
  }
}

}  // namespace

REGISTER_CLASS(VelSDK);

void VelSDK::AutoStart() { Node::Create("VelSDK")->Add<VelSDK>(); }

Ref<Component> VelSDK::GetRequiredService(const Class& type) const {
  for (const Ref<Component>& service : services) {
    if (service && Class::Of(*service).IsA(type)) return service;
  }
  return {};
}

void VelSDK::CheckDependencies(std::function<bool()> areAvailable) {
  if (std::exchange(FirebaseChecking, true)) return;
  Background::Compute(
      [check = std::move(areAvailable)] {
        bool available = false;
        Guarded("the dependency check", [&] { available = check(); });
        return available;
      },
      [](bool available) {
        FirebaseChecking = false;
        FirebaseStatus = available;
      });
}

void VelSDK::OnCreated() {
  if (instance) return GetNode().Destroy();
  instance = this;
  GetNode().KeepAcrossScenes();
}

void VelSDK::OnStarted() {
  Log::Info("Start VelSDK");
  for (const Service& entry : ReadManifest()) {
    if (entry.isEnable) CreateService(entry.name);
  }
  CreateService("EventGateway");
}

void VelSDK::CreateService(std::string_view templateName) {
  Guarded(templateName, [&] {
    const Ref<Node> original = Templates::Find(templateName);
    const Ref<Node> copy = original ? original->Clone(&GetNode()) : nullptr;
    if (copy) services.emplace_back(dynamic_cast<Component*>(copy->TryGet<IVelSDKService>()));
  });
}

}  // namespace tessaly::core
