/*
 * Turns the shared state of a running transfer into the outcome, error and progress that the main
 * thread sees. Refresh copies the counts and settles the outcome once the transfer has finished,
 * while Cut settles it early. Both then let go of the transfer, so later calls to Refresh change
 * nothing.
 */
#include "platform/web/exchange.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/text.h"
#include "platform/web/stalls.h"

namespace tessaly {
namespace {

float Fraction(std::int64_t part, std::int64_t whole) {
  // An unknown or empty whole gives 0, and more bytes than expected still give 1.
  return whole > 0 ? std::min(1.0f, static_cast<float>(part) / static_cast<float>(whole)) : 0;
}

}  // namespace

void Exchange::Refresh(double now) {
  if (!transfer) return;
  const bool finished = transfer->finished;  // Read first, so that the counts below are final when it is true.
  received = transfer->received;
  progress = Fraction(received, transfer->expected);
  uploadProgress = Fraction(transfer->sent, std::ssize(transfer->request.body));
  if (!finished) {
    // A timeout of 0 or less means no limit. A transfer that has finished is past this check, so a
    // late reply still counts.
    if (timeout > 0 && now - started >= timeout) Cut(WebOutcome::TimedOut);
    return;
  }
  if (!transfer->error.empty()) {
    outcome = WebOutcome::NetworkError;
    error = transfer->error;
  } else {
    reply = std::move(transfer->reply);
    outcome = reply.IsSuccess() ? WebOutcome::Success : WebOutcome::HttpError;
    // Trim drops the space left at the end when the status has no known phrase.
    if (!reply.IsSuccess()) error = Trim(fmt::format("HTTP/1.1 {} {}", reply.status, StatusPhrase(reply.status)));
  }
  transfer.reset();
}

void Exchange::Cut(WebOutcome why) {
  // The first outcome stands; a finished request cannot be aborted afterwards.
  if (outcome != WebOutcome::Pending) return;
  outcome = why;
  error = why == WebOutcome::TimedOut ? "Request timed out" : "Request aborted";
  if (transfer) transfer->cancelled = true;
  transfer.reset();
}

bool Exchange::IsMoving() {
  if (!transfer || transfer->finished || outwaited) return false;
  if (stall.expired()) stall = Stalls::Take(transfer->request.url);
  const std::shared_ptr<const std::int64_t> bytes = stall.lock();
  // With a stall at 100 bytes, 40 received still counts as moving and 100 does not.
  return !bytes || transfer->received < *bytes;
}

}  // namespace tessaly
