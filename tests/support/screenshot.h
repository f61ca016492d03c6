// Pictures that a test leaves behind for a person to look at.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/host/headless_host.h"

namespace tessaly::test {

/// With SCREENSHOTS naming a folder, writes the screen there as `name`.png, `width` pixels wide; else does nothing.
inline void Screenshot(HeadlessHost& host, std::string_view name, int width = 540) {
  if (const char* folder = std::getenv("SCREENSHOTS")) {
    host.Screenshot(std::filesystem::path(folder) / (std::string(name) + ".png"), width);
  }
}

}  // namespace tessaly::test
