// Finds stack frames in a text. It has a file to itself because <regex> is slow to compile.
#include <regex>

#include "devtools/logger/gm_logger.h"

namespace tessaly::devtools::logger {
namespace {

/// "Class:Method (parameters) [0xaddress] (at file:line)"; only the method, the file and the line must be there.
const std::regex& FramePattern() {
  static const std::regex pattern(R"((?:\s\sat\s)?(?:[\w.]+:)?[\w.]+\s?(?:\([\w&,.\s\[\]]*\))?\s(?:\[0x\w+\]\s)?)"
                                  R"(\(?(?:at|in)\s[\w/.\\:]+:\d+\)?\s?\r?\n?)");
  return pattern;
}

}  // namespace

std::string GMLogger::FormatCallstack(const std::string& text) {
  const auto [message, frames] = BreakMessageAndFormatCallstack(text);
  if (frames.empty()) return text;
  return message.empty() ? frames : "$" + message + frames;
}

std::pair<std::string, std::string> GMLogger::BreakMessageAndFormatCallstack(const std::string& text) {
  std::string message = text, frames;
  for (std::sregex_iterator frame(text.begin(), text.end(), FramePattern()), end; frame != end; ++frame) {
    if (frames.empty()) {
      message = frame->prefix();
    } else if (frame->prefix().length() > 0) {
      frames += "$" + frame->prefix().str();
    }
    frames += "$@" + frame->str();
  }
  return {message, frames};
}

}  // namespace tessaly::devtools::logger
