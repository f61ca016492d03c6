/*
 * Splits typed text into lower-case words for matching and reduces it to plain ASCII for
 * analytics.
 */
#include "home/search/search_text.h"

#include <cctype>

#include "platform/base/text.h"
#include "state/game_manager.h"

namespace tessaly::home {

std::vector<std::string> LowerCaseWords(std::string_view text) { return Words(ToLower(text)); }

std::string ReportableSearchText(std::string_view text) {
  if (Utf16Length(text) > state::Configs().MaximumKeyWords) return "Search Text is too long to send";
  std::string cleaned;
  for (const unsigned char byte : text) {
    // Bytes of a multi-byte UTF-8 character are all 0x80 or more, so "Café 21!" becomes "Caf 21 ".
    if (byte < 0x80 && std::isalnum(byte)) {
      cleaned += char(byte);
    } else if (!cleaned.ends_with(' ')) {
      cleaned += ' ';
    }
  }
  return cleaned;
}

}  // namespace tessaly::home
