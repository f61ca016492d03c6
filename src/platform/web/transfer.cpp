/*
 * Collects one reply, piece by piece, in memory or in a partial file beside the target. Receive
 * takes the pieces and Finish settles the outcome, renaming the partial file only on success;
 * FinishWith does both for a reply that is already whole.
 */
#include "platform/web/transfer.h"

#include <fmt/format.h>

namespace tessaly {

Transfer::Transfer(HttpRequest request, std::filesystem::path saveTo, std::size_t maxBytes)
    : request(std::move(request)), maxBytes(maxBytes), saveTo(std::move(saveTo)) {}

bool Transfer::Receive(std::string_view bytes) {
  if (cancelled) return false;
  // With a limit of 10 and 8 received, 2 more bytes fit, while a piece of 3 is refused whole.
  if (static_cast<std::size_t>(received) + bytes.size() > maxBytes) {
    error = fmt::format("The reply is larger than {} bytes", maxBytes);
    return false;
  }
  if (!GoesToFile()) {
    reply.body += bytes;
  } else if (!Write(bytes)) {
    return false;
  }
  received += std::ssize(bytes);
  return true;
}

void Transfer::FinishWith(HttpReply whole) {
  reply.status = whole.status;
  reply.headers = std::move(whole.headers);
  reply.headers.Set("Content-Length", std::to_string(whole.body.size()));
  sent = std::ssize(request.body);
  expected = std::ssize(whole.body);
  Receive(whole.body);
  Finish();
}

void Transfer::Finish(std::string reason) {
  // The first error wins, so a size or write failure isn't replaced by the caller's more general
  // reason.
  if (error.empty()) error = std::move(reason);
  if (error.empty() && !cancelled && GoesToFile()) KeepFile();
  if (!partial.empty()) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
  }
  finished = true;
}

bool Transfer::Write(std::string_view bytes) {
  if (partial.empty()) {
    static std::atomic<int> downloads = 0;
    // The counter keeps two downloads to one target apart, as a.zip.1.partial and a.zip.2.partial.
    partial = fmt::format("{}.{}.partial", saveTo.string(), ++downloads);
    std::error_code seenAtTheWrite;
    std::filesystem::create_directories(saveTo.parent_path(), seenAtTheWrite);
    file.open(partial, std::ios::binary);
  }
  if (!file.write(bytes.data(), std::ssize(bytes))) error = "Cannot write " + saveTo.string();
  return error.empty();
}

void Transfer::KeepFile() {
  if (!Write("")) return;  // An empty body still makes a file.
  file.close();
  std::error_code failure;
  // Closing flushes, and a failed flush shows in the stream, so the rename is skipped.
  if (file) std::filesystem::rename(partial, saveTo, failure);
  if (!file || failure) error = "Cannot write " + saveTo.string();
}

}  // namespace tessaly
