// The pictures that the servers draw, each as the bytes of a PNG file. Any thread may call these.
#pragma once

#include <string>
#include <string_view>

namespace tessaly::backend {

/// The name's first letter, on colours that follow from the name.
std::string DrawAvatar(std::string_view name);

/// Stands in for a flag.
std::string DrawCountryBadge(std::string_view code);

/// A shared result. The score may be empty.
std::string DrawResultCard(std::string_view heading, std::string_view score);

}  // namespace tessaly::backend
