// Reads what the analytics stand-ins wrote.
#pragma once

#include "platform/data/json.h"

namespace tessaly::test {

/// The lines of "analytics/<file>.jsonl" in the running engine's data folder that have the key `kind`.
std::vector<ValueMap> AnalyticsLines(const std::string& file = "events", const std::string& kind = "event");

/// The names of those events, in order.
std::vector<std::string> EventNames(const std::string& file = "events");

/// The parameters of the latest event of that name, as JSON; empty when there was none.
std::string EventParameters(const std::string& name, const std::string& file = "events");

}  // namespace tessaly::test
