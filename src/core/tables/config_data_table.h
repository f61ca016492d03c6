// The part of a configuration table that does not depend on its record type: how a load begins, ends and fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessaly::core {

/// A table as a loadable unit. Main thread only.
class IConfigDataTable {
 public:
  virtual ~IConfigDataTable() = default;

  /// The name given at construction, or else the name of the table's class.
  std::string GetName() const;
  bool IsLoaded() const { return isLoaded; }

  /// Texts loaded between these two add up, and the load completes at the end.
  void BeginLoadAppend() { isAppendLoading = true; }
  void EndLoadAppend();

  /// Outside an append this replaces the records. Throws for an empty text and for any line that does not parse, and
  /// then none of the text is added.
  void LoadFromString(std::string_view content);
  void LoadFromAsset(const std::optional<std::string>& asset);
  /// Loads the built-in text resource of that name.
  void LoadFromAssetPath(std::string_view path);

  /// A whole append of one text, which logs a failure and answers false instead of throwing.
  bool AppendConfigFromData(std::string_view data);

  /// Drops the records. The indices go on answering until the next complete load rebuilds them.
  void Clear();

 protected:
  explicit IConfigDataTable(std::string name) : name(std::move(name)) {}

  /// Runs after every complete load: the place to build indices and to sort.
  virtual void OnDataLoaded() {}

 private:
  virtual void AppendRecords(std::string_view content) = 0;
  virtual void DropRecords() = 0;

  void CompleteLoad();

  std::string name;
  bool isLoaded = false;
  bool isAppendLoading = false;
};

}  // namespace tessaly::core
