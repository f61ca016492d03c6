// Where the analytics stand-ins put what a real service would upload: a file of JSON lines that a developer can read.
#pragma once

#include <filesystem>
#include <fstream>

#include "platform/data/json.h"

namespace tessaly {

/// "analytics/<name>.jsonl" in the data folder. At half a megabyte it becomes "<name>.1.jsonl" and starts afresh.
class EventFile {
 public:
  explicit EventFile(std::string_view name);

  /// Adds the time. A line that cannot be written is lost without a word, as it would be on a bad connection.
  void Append(ValueMap line);

 private:
  std::filesystem::path path;
  std::ofstream stream;
};

}  // namespace tessaly
