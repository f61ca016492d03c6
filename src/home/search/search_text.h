// What the song search and the artist search do with a typed text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessaly::home {

/// The same rule serves an index and its queries.
std::vector<std::string> LowerCaseWords(std::string_view text);

/// For analytics: each run of anything but ASCII letters and digits becomes one blank, and a text of more than
/// `MaximumKeyWords` characters is withheld.
std::string ReportableSearchText(std::string_view text);

}  // namespace tessaly::home
