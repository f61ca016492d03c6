#include "platform/services/event_file.h"

#include "platform/host/engine.h"
#include "platform/time/date_time.h"

namespace tessaly {
namespace {

constexpr std::streamoff kMaxBytes = 512 << 10;

}  // namespace

EventFile::EventFile(std::string_view name) : path(DataFolder() / "analytics" / (std::string(name) + ".jsonl")) {}

void EventFile::Append(const ValueMap& fields) {
  std::string& out = Begin();
  for (const auto& [name, value] : fields) {
    // The time is always the file's own, and last.
    if (name == "time") continue;
    AppendJson(out, std::string_view(name));
    out += ':';
    AppendJson(out, value);
    out += ',';
  }
  Commit();
}

std::string& EventFile::Begin() {
  line.assign(1, '{');
  return line;
}

void EventFile::Commit() {
  std::error_code ignored;
  if (stream.is_open() && stream.tellp() >= kMaxBytes) {
    stream.close();
    std::filesystem::rename(path, std::filesystem::path(path).replace_extension(".1.jsonl"), ignored);
  }
  if (!stream.is_open() || !stream) {
    std::filesystem::create_directories(path.parent_path(), ignored);
    stream = std::ofstream(path, std::ios::app | std::ios::ate);
  }
  line += R"("time":")";
  DateTime::UtcNow().IsoTo(line);
  line += "\"}\n";
  stream.write(line.data(), std::streamsize(line.size())).flush();
}

}  // namespace tessaly
