// The two adapters that carry the kit's events to the analytics service and to the attribution service.
#pragma once

namespace tessaly::telemetry {

/// Call it before the kit is created.
void RegisterServiceAdapters();

}  // namespace tessaly::telemetry
