/*
 * Brings the kit from creation to ready. OnCreated admits one instance and starts InitRoutine,
 * which waits for permission, starts the adapters in order, starts the event pipeline and then
 * raises the ready callbacks; from then on OnFrame raises the frame event. Status, permission and
 * callbacks sit in KitRun, outside the component, so the static calls work before a kit exists.
 */
#include "telemetry/kit/vel_gdk.h"

#include <algorithm>

#include "platform/host/engine.h"
#include "platform/scene/scene.h"
#include "telemetry/kit/analytics.h"
#include "telemetry/kit/kit_config.h"

namespace tessaly::telemetry {
namespace {

constexpr char kInitCalled[] = "init has been called!";
/// For all adapters together. Passing it only warns.
constexpr float kAdapterBudgetSeconds = 3;

struct KitRun : System {
  Ref<VelGDK> instance;
  Status status = Status::None;
  bool allowInit = false;
  Event<> onReady;
  Event<> frameUpdate;
};

KitRun& Kit() { return Engine::Use<KitRun>(); }

Routine WaitForManualInit() {
  for (int frames = 1; !Kit().allowInit; ++frames) {
    co_await NextFrame();
    // Warns first at frame 601 and then every 300 frames. The seconds assume 60 frames each, so
    // 601 reads as 10 s and 901 as 15 s.
    if (frames > 600 && frames % 300 == 1) {
      Logging::LogWarning(fmt::format("Waiting for manual Init() call (~ {}s passed!)", RoundToInt(frames / 60.0)));
    }
  }
}

Routine StartAdapters() {
  auto& adapters = Adapter::ListAdapters();
  std::ranges::stable_sort(adapters, {}, &AdapterInfo::initOrder);
  float waited = 0;
  for (const auto& info : adapters) {
    Logging::Log(fmt::format("Initing {} --> initOrder: {}", info->id, info->initOrder));
    info->Init();
    while (info->status == Status::Initialize) {
      // The budget is shared: after 2 s on one adapter and 1.5 s on the next, waited is 3.5 and
      // the warning names the second. The loop ends only when the adapter leaves Initialize, so
      // each one must report its completion.
      waited += Time::Delta();
      co_await NextFrame();
      if (waited > kAdapterBudgetSeconds) {
        Logging::LogWarningOnce(fmt::format("{} init time out: {}", info->id, kAdapterBudgetSeconds));
      }
    }
    if (info->IsReady()) Logging::Log("Adapter " + info->id + " inited!");
  }
}

}  // namespace

REGISTER_CLASS(VelGDK);

Status VelGDK::GetStatus() { return Kit().status; }

Event<>& VelGDK::_frameUpdate() { return Kit().frameUpdate; }

void VelGDK::Init(Callback<> onReady) {
  if (isReady()) {
    Logging::LogWarning(kInitCalled);
    return onReady();
  }
  // Stored before the permission check, so a repeated call still gets its callback.
  if (onReady) SetOnReadyCallback(std::move(onReady));
  if (std::exchange(Kit().allowInit, true)) return Logging::LogWarning(kInitCalled);
  if (!Kit().instance) Node::Create("VelGDK5")->Add<VelGDK>();
}

void VelGDK::SetOnReadyCallback(Callback<> onReady) {
  if (!onReady) return Logging::LogWarning("Can not add a null callback!");
  Kit().onReady.Remove(onReady);
  Kit().onReady.Add(std::move(onReady));
}

void VelGDK::DestroyAndReset() {
  for (const Ref<VelGDK>& kit : Scene::FindComponents<VelGDK>(Search::All)) {
    if (kit) kit->GetNode().Destroy();
  }
  Kit().allowInit = false;
  Kit().status = Status::None;
  Adapter::ListAdapters().clear();
}

void VelGDK::OnCreated() {
  if (Kit().instance) {
    Logging::LogWarning("multiple instance found!");
    return Destroy();
  }
  Kit().instance = this;
  // Or-ing keeps a permission that Init gave before this component existed.
  Kit().allowInit |= autoInit;
  GetNode().KeepAcrossScenes();
  StartRoutine(InitRoutine());
}

Routine VelGDK::InitRoutine() {
  if (!KitConfig()) throw Error("[VelGDK] VelGDKConfig not found in Resources!");
  co_await WaitForManualInit();
  Kit().status = Status::Initialize;
  co_await StartAdapters();
  Analytics::Instance().Init();
  Kit().status = Status::Ready;
  // The event is taken out before the raise, so a callback added meanwhile lands in the fresh one.
  std::exchange(Kit().onReady, {}).Raise();
  Log::Info("[VelGDK] init success!");
}

void VelGDK::OnFrame() {
  if (isReady()) Kit().frameUpdate.Raise();
}

}  // namespace tessaly::telemetry
