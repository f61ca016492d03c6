// The analytics kit: starts its adapters one after another, reports itself ready, and from then on sends the queued
// events every frame. Main thread only.
#pragma once

#include "platform/scene/component.h"
#include "telemetry/kit/adapter.h"

namespace tessaly::telemetry {

class VelGDK : public Component {
 public:
  static constexpr char VERSION[] = "0.1.17";

  static void Reflect(Type<VelGDK>& type) { type.Field("autoInit", &VelGDK::autoInit); }

  static Status GetStatus();
  static bool isReady() { return GetStatus() == Status::Ready; }

  /// Starts a kit that does not start by itself, and creates one if the scene has none.
  static void Init(Callback<> onReady = {});
  /// Never called when the kit is ready already.
  static void SetOnReadyCallback(Callback<> onReady);
  /// Raised every frame while the kit is ready.
  static Event<>& _frameUpdate();

  /// For tools: destroys the kit and forgets its adapters. The event pipeline keeps its state.
  static void DestroyAndReset();

 private:
  void OnCreated() override;
  void OnFrame() override;

  Routine InitRoutine();

  bool autoInit = true;
};

}  // namespace tessaly::telemetry
