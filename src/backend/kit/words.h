// Comparing the texts that clients send.
#pragma once

#include <string>
#include <string_view>

namespace tessaly::backend {

/// One form for all spellings of a text that differ only in case or in how a character is composed.
std::string Folded(std::string_view text);

/// Whether `item` is one of the texts that `list` joins by commas.
bool IsListed(std::string_view item, std::string_view list);

}  // namespace tessaly::backend
