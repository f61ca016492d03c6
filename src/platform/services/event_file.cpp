#include "platform/services/event_file.h"

#include "platform/host/engine.h"
#include "platform/time/date_time.h"

namespace tessaly {
namespace {

constexpr std::streamoff kMaxBytes = 512 << 10;

}  // namespace

EventFile::EventFile(std::string_view name) : path(DataFolder() / "analytics" / (std::string(name) + ".jsonl")) {}

void EventFile::Append(ValueMap line) {
  std::error_code ignored;
  if (stream.is_open() && stream.tellp() >= kMaxBytes) {
    stream.close();
    std::filesystem::rename(path, std::filesystem::path(path).replace_extension(".1.jsonl"), ignored);
  }
  if (!stream.is_open() || !stream) {
    std::filesystem::create_directories(path.parent_path(), ignored);
    stream = std::ofstream(path, std::ios::app | std::ios::ate);
  }
  line["time"] = DateTime::UtcNow().ToIso();
  stream << ToJson(line) << std::endl;
}

}  // namespace tessaly
