/*
 * Parses the text table into rows by id and answers lookups from one shared state, which holds the
 * table, the current language and whether the last parse succeeded. The reader goes through the
 * text character by character and closes cells and rows as it meets their ends. A lookup needs
 * both the id's row and a text at the language's index; otherwise it shows the id in braces.
 * Parsing and switching language both update the state first and announce afterwards, so listeners
 * that ask again get the new texts.
 */
#include "core/localization/localization_manager.h"

#include <unordered_map>

#include "core/base/singleton.h"
#include "core/bus/message_bus.h"
#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/pattern.h"
#include "platform/storage/preferences.h"

namespace tessaly::core {
namespace {

constexpr std::string_view kLanguagePreference = "PREF_LOCALIZATION_INDEX";
constexpr int kFirstTextColumn = 2;  // After the id and the note.

struct Table {
  std::optional<int> FindLanguage(std::string_view name) const {
    for (const auto& language : languages) {
      if (language.name == name) return language.index;
    }
    return {};
  }

  std::vector<LocalizationManager::Language> languages;
  // Texts by id, each row indexed by language: `texts[305][0]` comes from the third column of the
  // row with id 305.
  std::unordered_map<int, std::vector<std::string>> texts;
  // The highest language index, counted from the texts of id 1 and not from the header.
  int lastLanguage = 0;
};

/// A cell ends at a tab or a carriage return; a line feed only starts the next row.
class TableReader {
 public:
  Table Read(std::string_view text) && {
    for (const char c : text) {
      if (c == '\t' || c == '\r') {
        EndCell();
      } else if (c == '\n') {
        EndRow();
      } else {
        cell += c;
      }
    }
    // Closes a last cell that has no line end after it. When the text does end in CR LF, this is
    // an empty cell in column 0, which changes nothing.
    EndCell();

    // The row with id 1 sets the number of languages: with three texts, `lastLanguage` is 2. Rows
    // are made only when a text is added, so a row that is found has at least one.
    const auto first = table.texts.find(1);
    if (first == table.texts.end()) throw Error("The localization table has no text with id 1");
    table.lastLanguage = int(first->second.size()) - 1;
    return std::move(table);
  }

 private:
  void EndCell() {
    inHeader ? TakeHeaderCell() : TakeDataCell();
    cell.clear();
    ++column;
  }

  // The carriage return has already closed the row's last cell, so here the column only starts
  // again at 0. `id` is kept on purpose, for a row that continues this one.
  void EndRow() {
    if (inHeader) cell.clear();
    inHeader = false;
    column = 0;
  }

  void TakeHeaderCell() {
    if (column < kFirstTextColumn || cell.empty()) return;
    if (table.FindLanguage(cell)) throw Error("The localization table has the language {} twice", cell);
    // The index follows the column, not the place in the list. If the fourth header cell is empty
    // and the fifth is "French", French gets index 2 although it is only the second language
    // listed.
    table.languages.push_back({cell, column - kFirstTextColumn});
  }

  void TakeDataCell() {
    if (column == 0 && !cell.empty()) {
      id = ParseInt(cell);
      if (!id) throw Error("The localization id \"{}\" is not an integer", cell);
    } else if (column >= kFirstTextColumn) {
      if (!id) throw Error("The localization table has a text before its first id");
      // Texts are appended, so a continuing row or a repeated id adds further indexes behind the
      // ones already there. The two characters backslash and n become a real line feed, which the
      // table itself can't hold inside a cell.
      table.texts[*id].push_back(Replace(cell, "\\n", "\n"));
    }
  }

  Table table;
  std::string cell;
  std::optional<int> id;  ///< A row without one continues the row before it.
  int column = 0;
  bool inHeader = true;
};

struct Localization : Singleton<Localization> {
  Table table;
  int language = 0;
  bool isInit = false;
};

}  // namespace

bool LocalizationManager::ParseLocalization(std::string_view text) {
  Localization& state = *Localization::Instance();
  try {
    // The reader fills a table of its own, which replaces the old one only once it is complete. An
    // error halfway therefore leaves the old texts to be served, though `isInit` turns false.
    state.table = TableReader().Read(text);
  } catch (const Error& error) {
    Log::Error("{}", error.what());
    return state.isInit = false;
  }
  state.language = Preferences::GetInt(kLanguagePreference);
  state.isInit = true;
  MessageBus::Annouce(MessageBusType::LocalizeUpdate);
  return true;
}

std::string LocalizationManager::GetTextByID(int id) {
  return GetTextInLanguage(id, Localization::Instance()->language);
}

std::optional<std::string> LocalizationManager::FormatTextByID(int id, const Values& values) {
  try {
    return FormatValues(GetTextByID(id), values);
  } catch (const std::exception& failure) {
    Log::Warning("Text {} is no pattern for its values: {}", id, failure.what());
    return std::nullopt;
  }
}

std::string LocalizationManager::GetTextInLanguage(int id, int language) {
  const Localization& state = *Localization::Instance();
  const auto row = state.table.texts.find(id);
  if (row != state.table.texts.end() && language >= 0 && size_t(language) < row->second.size()) {
    return row->second[language];
  }
  // Doubled braces print as single ones, so id 305 gives "{305}".
  return fmt::format("{{{}}}", id);
}

void LocalizationManager::ChangeIndexLocal(int index) {
  // Before the first table is read the limit is 0, so no index above 0 is accepted until then.
  if (index > MaxIndexLanguage()) return Log::Error("indexLocalize is out of range");
  Localization::Instance()->language = index;
  Preferences::SetInt(kLanguagePreference, index);
  Preferences::Save();
  MessageBus::Annouce(MessageBusType::LocalizeUpdate);
}

const std::vector<LocalizationManager::Language>& LocalizationManager::IndexLocalization() {
  return Localization::Instance()->table.languages;
}

std::optional<int> LocalizationManager::FindLanguage(std::string_view name) {
  return Localization::Instance()->table.FindLanguage(name);
}

int LocalizationManager::IndexLocalize() { return Localization::Instance()->language; }
int LocalizationManager::MaxIndexLanguage() { return Localization::Instance()->table.lastLanguage; }
bool LocalizationManager::IsInit() { return Localization::Instance()->isInit; }

}  // namespace tessaly::core
