/*
 * Keeps the registry of adapters and runs the start-up of each entry. Registration fills an entry
 * with its id, version and configured order, and is refused once the kit has left None. `Init`
 * then takes the entry through Initialize to Ready or Failed.
 */
#include "telemetry/kit/adapter.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/host/engine.h"
#include "telemetry/kit/kit_config.h"
#include "telemetry/kit/vel_gdk.h"

namespace tessaly::telemetry {
namespace {

struct AdapterRegistry : System {
  std::vector<std::unique_ptr<AdapterInfo>> adapters;
};

int ConfiguredOrder(const std::string& id) {
  if (!KitConfig()) return 0;
  const auto entry = std::ranges::find(KitConfig()->initOrder, id, &InitOrder::id);
  return entry == KitConfig()->initOrder.end() ? 0 : entry->order;
}

}  // namespace

void AdapterInfo::Init() {
  // Only an entry still at None starts; a second call, even after Failed, just warns.
  if (status != Status::None) return Logging::LogWarning("Invalid status: " + EnumName(status));
  // Set before the call, since an adapter may answer inside its own `Init` and that answer must
  // stand.
  status = Status::Initialize;
  adapter->Init({this, [this](bool usable) { status = usable ? Status::Ready : Status::Failed; }});
}

std::string Adapter::GetId(const std::type_info& type) { return Replace(TypeName(type), "Adapter", ""); }

std::vector<std::unique_ptr<AdapterInfo>>& Adapter::ListAdapters() { return Engine::Use<AdapterRegistry>().adapters; }

void Adapter::Register(std::unique_ptr<IAdapter> adapter, std::string version) {
  if (VelGDK::GetStatus() != Status::None) {
    return Logging::LogWarningOnce("RegisterAdapter - Invalid status: " + EnumName(VelGDK::GetStatus()));
  }
  AdapterInfo& info = *ListAdapters().emplace_back(std::make_unique<AdapterInfo>());
  // Read before `adapter` is moved into the entry below, which leaves it null.
  info.id = GetId(typeid(*adapter));
  info.version = std::move(version);
  info.initOrder = ConfiguredOrder(info.id);
  info.adapter = std::move(adapter);
}

}  // namespace tessaly::telemetry
