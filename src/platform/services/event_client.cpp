#include "platform/services/event_client.h"

#include <algorithm>
#include <iterator>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"
#include "platform/time/date_time.h"
#include "platform/time/routine.h"

namespace tessaly {
namespace {

constexpr float kFlushSeconds = 60;
constexpr float kTimeoutSeconds = 30;
constexpr size_t kMaxBatch = 200;

std::filesystem::path OutboxPath() { return DataFolder() / "analytics/outbox.jsonl"; }

}  // namespace

void EventClient::Init(Config settings) {
  config = std::move(settings);
  // Room for the events of a long spell between sends; more grow it.
  outbox.reserve(64 << 10);
  lineEnds.reserve(size_t(std::max(config->options.storedRequestLimit, config->options.eventQueueThreshold)) + 1);
  std::error_code ignored;
  std::filesystem::create_directories(OutboxPath().parent_path(), ignored);
  std::ifstream stored(OutboxPath());
  bool damaged = false;
  for (std::string line; std::getline(stored, line);) {
    // A kill can leave half a line.
    const bool whole = line.starts_with('{') && TryFromJson<RawJson>(line);
    damaged |= !whole;
    if (!whole) continue;
    outbox += line;
    outbox += '\n';
    lineEnds.push_back(outbox.size());
  }
  if (damaged) {
    Store();
  } else {
    file.open(OutboxPath(), std::ios::app);
  }

  CallEvery(kFlushSeconds, kFlushSeconds, {this, &EventClient::Flush});
  Engine::Current().Paused.Add(this, [this](bool paused) {
    if (paused) Flush();
  });
  Flush();
}

void EventClient::RecordEvent(std::string_view name, const ValueMap* segmentation) {
  if (!config) return;
  const size_t start = outbox.size();
  outbox += R"({"key":)";
  AppendJson(outbox, name);
  fmt::format_to(std::back_inserter(outbox), R"(,"count":1,"sum":0,"timestamp":{},"segmentation":)",
                 DateTime::UtcNow().UnixMilliseconds());
  segmentation ? AppendJson(outbox, *segmentation) : void(outbox += "null");
  outbox += "}\n";
  lineEnds.push_back(outbox.size());
  if (!file) {
    // The file could not be written before: try it afresh.
    file = std::ofstream(OutboxPath(), std::ios::app);
  }
  file.write(outbox.data() + start, std::streamsize(outbox.size() - start)).flush();
  if (std::ssize(lineEnds) > config->options.storedRequestLimit && sending == 0) {
    // A tenth at a time, so that a long spell offline does not rewrite the file for every event.
    Drop(Waiting() / 10 + 1);
    Store();
  }
  if (std::ssize(lineEnds) >= config->options.eventQueueThreshold && !lastSendFailed) Flush();
}

void EventClient::UseHeaders(const Object& owner, const HttpHeaders& collection) {
  headerOwner = &owner;
  headers = &collection;
}

void EventClient::Flush() {
  if (!config || sending > 0 || lineEnds.empty()) return;
  sending = std::min(Waiting(), kMaxBatch);
  std::string events = outbox.substr(0, lineEnds[sending - 1] - 1);
  std::ranges::replace(events, '\n', ',');
  const std::string body = fmt::format(R"({{"app_key":{},"device_id":{},"events":[{}]}})", ToJson(config->appKey),
                                       ToJson(config->deviceId), events);
  WebRequest::PostJson(config->serverUrl, body, headerOwner ? *headers : HttpHeaders{}, {.timeout = kTimeoutSeconds})
      .Then({this, &EventClient::OnAnswer});
}

void EventClient::OnAnswer(const WebRequest& request) {
  const size_t sent = std::exchange(sending, 0);
  lastSendFailed = request.Failed();
  if (lastSendFailed && config->options.enableConsoleErrorLogging) {
    Log::Warning("The event back end took no events: {}", request.Error());
  }
  if (lastSendFailed) return;
  Drop(sent);
  Store();
  if (sent == kMaxBatch) Flush();
}

void EventClient::Drop(size_t count) {
  const size_t bytes = lineEnds[count - 1];
  outbox.erase(0, bytes);
  lineEnds.erase(lineEnds.begin(), lineEnds.begin() + std::ptrdiff_t(count));
  for (size_t& end : lineEnds) end -= bytes;
}

void EventClient::Store() {
  file.close();
  try {
    ReplaceFile(OutboxPath(), outbox, {.durable = false});
  } catch (const FileError& error) {
    Log::Warning("Cannot keep the waiting events: {}", error.what());
  }
  file.open(OutboxPath(), std::ios::app);
}

}  // namespace tessaly
