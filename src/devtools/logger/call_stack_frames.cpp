// Reads the current call stack. It has a file to itself because the stack-trace headers are heavy to compile.
#include <fmt/core.h>

#include <boost/stacktrace.hpp>

#include "devtools/logger/gm_logger.h"
#include "platform/base/text.h"

namespace tessaly::devtools::logger {
namespace {

/// The scopes of a name such as "game::Shop<int>::Buy(int) const", without template arguments or parameters.
std::vector<std::string> ScopesOf(std::string_view signature) {
  const std::string function = Replace(signature, "(anonymous namespace)::", "");
  std::vector<std::string> scopes(1);
  int depth = 0;
  for (std::size_t at = 0; at < function.size(); ++at) {
    const char letter = function[at];
    if (letter == '<') {
      ++depth;
    } else if (letter == '>') {
      --depth;
    } else if (depth == 0 && letter == '(') {
      break;
    } else if (depth == 0 && function.compare(at, 2, "::") == 0) {
      scopes.emplace_back();
      ++at;
    } else if (depth == 0 && letter == ' ') {
      scopes = {""};  // What came before was the return type.
    } else if (depth == 0) {
      scopes.back() += letter;
    }
  }
  return scopes;
}

}  // namespace

Caller CallerOf(std::string_view function) {
  const std::vector<std::string> scopes = ScopesOf(function);
  return {scopes.size() > 1 ? scopes[scopes.size() - 2] : "", scopes.back()};
}

std::string CallStackLine(std::string_view function, std::string file, int line) {
  const Caller caller = CallerOf(function);
  if (file.empty()) return fmt::format("${}:{}\n", caller.className, caller.methodName);
  file = Replace(file, "\\", "/");
  if (const std::size_t assets = file.find("Assets/"); assets != std::string::npos) file.erase(0, assets);
  return fmt::format("$@{}:{} (at {}:{})\n", caller.className, caller.methodName, file, line);
}

std::string GMLogger::CallStack() {
  const boost::stacktrace::stacktrace frames;
  std::size_t at = 0;
  // This function, `Log` and the level operation are the logger's own; the first frame after them is its caller.
  while (at < frames.size() && frames[at].name().find("GMLogger::") != std::string::npos) ++at;
  std::string text;
  for (; at < frames.size(); ++at) {
    text += CallStackLine(frames[at].name(), frames[at].source_file(), static_cast<int>(frames[at].source_line()));
  }
  return text;
}

}  // namespace tessaly::devtools::logger
