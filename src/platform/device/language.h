// The languages that a device can report.
#pragma once

#include <string_view>

namespace tessaly {

/// The numbers reach servers, so they are fixed.
enum class SystemLanguage {
  // clang-format off
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
  English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
  Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian,
  Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian, Vietnamese,
  Unknown
  // clang-format on
};

/// The English name, as the localisation table's header has it.
std::string_view LanguageName(SystemLanguage language);

/// The language of a locale such as "vi-VN" or "es_MX".
SystemLanguage LanguageOfLocale(std::string_view locale);

}  // namespace tessaly
