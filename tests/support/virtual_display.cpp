/*
 * Starts an Xvfb process, points the environment at its display and stops it again; a separate
 * helper runs a shell line and collects its output and exit status.
 */
#include "support/virtual_display.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/base/error.h"

namespace tessaly::test {

VirtualDisplay::VirtualDisplay() {
  int ends[2];
  if (pipe(ends) != 0) throw Error("Cannot make a pipe");
  const std::string writeEnd = std::to_string(ends[1]);
  server = fork();
  if (server < 0) throw Error("Cannot start a process");
  if (server == 0) {
    // Ends the server with its parent even if the destructor never runs.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execlp("Xvfb", "Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "1280x1080x24", "-noreset", nullptr);
    _exit(EXIT_FAILURE);
  }
  // Without this the pipe would keep a writer, and the read below would wait forever if the server
  // died early.
  close(ends[1]);
  // The server writes the number of its display once it is ready.
  std::string number;
  for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) number += digit;
  close(ends[0]);
  if (number.empty()) throw Error("Xvfb did not start");
  setenv("DISPLAY", (":" + number).c_str(), 1);
  // Left set, these two could steer a window away from the X display.
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
}

VirtualDisplay::~VirtualDisplay() {
  unsetenv("DISPLAY");
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

CommandResult RunCommand(const std::string& line) {
  FILE* stream = popen(line.c_str(), "r");
  if (!stream) throw Error("Cannot run {}", line);
  std::string output;
  // Reads to the end before closing, so that the command cannot block on a full pipe.
  for (int byte; (byte = std::fgetc(stream)) != EOF;) output += static_cast<char>(byte);
  const int status = pclose(stream);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace tessaly::test
