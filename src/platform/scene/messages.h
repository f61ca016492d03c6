// Calls by name, for the few callers that know a method only as text.
#pragma once

#include "platform/scene/component.h"

namespace tessaly {

/// Calls the reflected method of that name on each component of the node that has one, with as many of the arguments
/// as it takes. Gives the number of calls made.
int CallByName(const Node& node, std::string_view method, const Values& arguments = {});

}  // namespace tessaly
