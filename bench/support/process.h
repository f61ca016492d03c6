// What a process can tell about itself. The programs in bench/programs/ print it, one "name value" to a line.
#pragma once

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace tessaly::bench {

/// On a clock that all processes share.
inline double ClockSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// "VmRSS:" is the resident memory now, and "VmHWM:" its peak, of this process or of the one whose id is given.
inline double Megabytes(const std::string& field, const std::string& process = "self") {
  std::ifstream status("/proc/" + process + "/status");
  double kilobytes = 0;
  for (std::string word; status >> word;) {
    if (word == field) status >> kilobytes;
  }
  return kilobytes / 1024;
}

inline void Tell(const char* name, double value) { std::printf("%s %.6f\n", name, value); }

}  // namespace tessaly::bench
