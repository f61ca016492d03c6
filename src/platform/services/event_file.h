// Where the analytics stand-ins put what a real service would upload: a file of JSON lines that a developer can read.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/data/json.h"

namespace tessaly {

/// "analytics/<name>.jsonl" in the data folder. At half a megabyte it becomes "<name>.1.jsonl" and starts afresh.
class EventFile {
 public:
  explicit EventFile(std::string_view name);
  EventFile(const EventFile&) = delete;
  EventFile& operator=(const EventFile&) = delete;
  ~EventFile();

  /// Adds the time. A line that cannot be written is lost without a word, as it would be on a bad connection.
  void Append(const ValueMap& line);

  /// The same in two steps, through a buffer that the file keeps, so that a line allocates nothing once the buffer has
  /// grown to its length: `Begin` gives the line's JSON object, opened, to which the caller adds its members, each
  /// followed by a comma; `Commit` adds the time and writes the line.
  std::string& Begin();
  void Commit();

 private:
  void Close();

  std::filesystem::path path;
  int file = -1;
  std::int64_t size = 0;  ///< In bytes, as far as this run has seen.
  std::string line;
};

}  // namespace tessaly
