// Gives the analytics kit its adapters, and reports the A/B draws through it.
#include "app/wiring.h"
#include "state/ab_tests/abtest_controller.h"
#include "telemetry/analytic_service.h"
#include "telemetry/kit/service_adapters.h"

namespace tessaly::app {

const Wiring kTelemetry([] {
  telemetry::RegisterServiceAdapters();
  state::AbtestController::Instance()->Drawn.Add(
      Owner(), [](const std::string& eventName) { telemetry::AnalyticService::LogEvent(eventName); });
});

}  // namespace tessaly::app
