// The project's exception, and the fence that keeps one failing hook or callback from ending the frame.
#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <string_view>

namespace tessaly {

/// Refused input or a broken rule, with a message that a person can act on.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> pattern, Args&&... args)
      : std::runtime_error(fmt::format(pattern, std::forward<Args>(args)...)) {}
};

/// Logs the exception being handled. Call it from a catch block only.
void LogCurrentException(std::string_view where) noexcept;

/// Runs `action`; an exception that leaves it is logged under `where`, and the answer is false.
template <class Action>
bool Guarded(std::string_view where, Action&& action) noexcept {
  try {
    action();
    return true;
  } catch (...) {
    LogCurrentException(where);
    return false;
  }
}

}  // namespace tessaly
