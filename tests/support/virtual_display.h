// An X server without a screen, for whatever must open a real window.
#pragma once

#include <sys/types.h>

#include <string>

namespace tessaly::test {

/// Points DISPLAY at a server of its own, 1280 x 1080, for as long as it lives. Throws when Xvfb does not start.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;

 private:
  pid_t server;
};

struct CommandResult {
  int status;  ///< -1 when a signal ended it.
  std::string output;
};

/// Runs a line in the shell and waits for it.
CommandResult RunCommand(const std::string& line);

}  // namespace tessaly::test
