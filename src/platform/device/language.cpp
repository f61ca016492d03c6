/*
 * Maps languages to English names and locale codes to languages through a single table. The
 * position of a row is the number of its language, so both lookups depend on the table following
 * the enum's order.
 */
#include "platform/device/language.h"

#include <iterator>

namespace tessaly {
namespace {

struct Language {
  std::string_view name;
  std::string_view codes;  ///< ISO 639-1, separated by blanks.
};

constexpr Language kLanguages[] = {
    {"Afrikaans", "af"},  {"Arabic", "ar"},     {"Basque", "eu"},          {"Belarusian", "be"},
    {"Bulgarian", "bg"},  {"Catalan", "ca"},    {"Chinese", "zh"},         {"Czech", "cs"},
    {"Danish", "da"},     {"Dutch", "nl"},      {"English", "en"},         {"Estonian", "et"},
    {"Faroese", "fo"},    {"Finnish", "fi"},    {"French", "fr"},          {"German", "de"},
    {"Greek", "el"},      {"Hebrew", "he"},     {"Hungarian", "hu"},       {"Icelandic", "is"},
    {"Indonesian", "id"}, {"Italian", "it"},    {"Japanese", "ja"},        {"Korean", "ko"},
    {"Latvian", "lv"},    {"Lithuanian", "lt"}, {"Norwegian", "no nb nn"}, {"Polish", "pl"},
    {"Portuguese", "pt"}, {"Romanian", "ro"},   {"Russian", "ru"},         {"SerboCroatian", "sh sr hr bs"},
    {"Slovak", "sk"},     {"Slovenian", "sl"},  {"Spanish", "es"},         {"Swedish", "sv"},
    {"Thai", "th"},       {"Turkish", "tr"},    {"Ukrainian", "uk"},       {"Vietnamese", "vi"}};
// Checks the row count alone. A new language needs its row at the same position as in the enum, or
// later names and codes shift.
static_assert(std::size(kLanguages) == std::size_t(SystemLanguage::Unknown));

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
  // A negative number turns into a huge one here, so one comparison covers both ends.
  const auto number = std::size_t(language);
  return number < std::size(kLanguages) ? kLanguages[number].name : "Unknown";
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
  // "es_MX" gives "es" and "vi-VN" gives "vi"; a locale without a separator is taken whole.
  const std::string_view code = locale.substr(0, locale.find_first_of("-_."));
  // The length test matters because `find` matches parts: an empty code would be found in the
  // first row and give Afrikaans. With two letters, "nb" is found in "no nb nn" and gives
  // Norwegian. Capitals do not match.
  for (std::size_t number = 0; code.size() == 2 && number < std::size(kLanguages); ++number) {
    if (kLanguages[number].codes.find(code) != std::string_view::npos) return SystemLanguage(number);
  }
  return SystemLanguage::Unknown;
}

}  // namespace tessaly
