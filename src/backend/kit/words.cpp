/*
 * Gives texts a common form for comparison and looks up items in comma-separated lists.
 */
#include "backend/kit/words.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <stdexcept>

#include "platform/base/text.h"

namespace tessaly::backend {

std::string Folded(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // ICU owns this shared instance, so it must not be deleted. Full-width "Ａ" and plain "A" both
  // fold to "a".
  const icu::Normalizer2* folder = icu::Normalizer2::getNFKCCasefoldInstance(status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  std::string folded;
  return folder->normalize(icu::UnicodeString::fromUTF8(text), status).toUTF8String(folded);
}

// Whole pieces are compared and case counts: "ab" is not found in "abc,d".
bool IsListed(std::string_view item, std::string_view list) { return std::ranges::count(Split(list, ','), item) > 0; }

}  // namespace tessaly::backend
