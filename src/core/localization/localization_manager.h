// Every text that a player reads, by id and in the chosen language. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/value.h"

namespace tessaly::core {

/// A new table and a change of language are both announced as `LocalizeUpdate`.
class LocalizationManager {
 public:
  struct Language {
    std::string name;  ///< As in the table's header: "English".
    int index = 0;
  };

  /// Takes tab-separated text with CR LF line ends: a header that names the languages from its third column on, then
  /// rows of id, note and one text per language. A failure is logged and leaves the earlier texts in place.
  static bool ParseLocalization(std::string_view text);

  /// "{305}" when id 305 has no text in the current language.
  static std::string GetTextByID(int id);
  /// The same in the language of that column, whichever is current.
  static std::string GetTextInLanguage(int id, int language);
  /// The text with the values put in its places, as `FormatPattern` does. The table comes from a server, so a text may
  /// be missing or be no pattern for these values: that is warned of, and gives nothing.
  static std::optional<std::string> FormatTextByID(int id, const Values& values);
  template <class... Args>
  static std::optional<std::string> FormatTextByID(int id, const Args&... args) {
    return FormatTextByID(id, Values{Value(args)...});
  }

  /// Switches the language and remembers the choice. An index above the table's last language is refused with an error
  /// line; one below 0 is taken, and every text then shows as "{id}".
  static void ChangeIndexLocal(int index);

  /// The languages in column order.
  static const std::vector<Language>& IndexLocalization();
  static std::optional<int> FindLanguage(std::string_view name);

  static int IndexLocalize();
  static int MaxIndexLanguage();
  /// Whether the last parse succeeded.
  static bool IsInit();
};

}  // namespace tessaly::core
