#include "platform/services/event_client.h"

#include <fstream>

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
  std::error_code ignored;
  std::filesystem::create_directories(OutboxPath().parent_path(), ignored);
  std::ifstream file(OutboxPath());
  bool damaged = false;
  for (std::string line; std::getline(file, line);) {
    // A kill can leave half a line.
    const bool whole = line.starts_with('{') && TryFromJson<RawJson>(line);
    damaged |= !whole;
    if (whole) outbox.push_back(std::move(line));
  }
  if (damaged) Store();

  CallEvery(kFlushSeconds, kFlushSeconds, {this, &EventClient::Flush});
  Engine::Current().Paused.Add(this, [this](bool paused) {
    if (paused) Flush();
  });
  Flush();
}

void EventClient::RecordEvent(std::string_view name, const std::optional<ValueMap>& segmentation) {
  if (!config) return;
  const ValueMap event{{"key", name},
                       {"count", 1},
                       {"sum", 0},
                       {"timestamp", DateTime::UtcNow().UnixMilliseconds()},
                       {"segmentation", segmentation}};
  std::ofstream(OutboxPath(), std::ios::app) << outbox.emplace_back(ToJson(event)) << '\n';
  if (std::ssize(outbox) > config->storedLimit && sending == 0) {
    // A tenth at a time, so that a long spell offline does not rewrite the file for every event.
    outbox.erase(outbox.begin(), outbox.begin() + outbox.size() / 10 + 1);
    Store();
  }
  if (std::ssize(outbox) >= config->queueThreshold && !lastSendFailed) Flush();
}

void EventClient::Flush() {
  if (!config || sending > 0 || outbox.empty()) return;
  sending = std::min(outbox.size(), kMaxBatch);
  const std::string body = fmt::format(R"({{"app_key":{},"device_id":{},"events":[{}]}})", ToJson(config->appKey),
                                       ToJson(config->deviceId), Join({outbox.begin(), outbox.begin() + sending}, ","));
  WebRequest::PostJson(config->serverUrl, body, headers, {.timeout = kTimeoutSeconds})
      .Then({this, &EventClient::OnAnswer});
}

void EventClient::OnAnswer(const WebRequest& request) {
  const size_t sent = std::exchange(sending, 0);
  lastSendFailed = request.Failed();
  if (lastSendFailed) return;
  outbox.erase(outbox.begin(), outbox.begin() + sent);
  Store();
  if (sent == kMaxBatch) Flush();
}

void EventClient::Store() const {
  try {
    ReplaceFile(OutboxPath(), outbox.empty() ? "" : Join(outbox, "\n") + '\n', {.durable = false});
  } catch (const FileError& error) {
    Log::Warning("Cannot keep the waiting events: {}", error.what());
  }
}

}  // namespace tessaly
