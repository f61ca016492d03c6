// What the machine and the app are, for analytics and for servers that ask.
#pragma once

#include <string>

namespace tessaly {

/// A fact that the machine does not give is empty or 0.
struct DeviceFacts {
  std::string model;
  std::string name;
  std::string type = "Desktop";
  std::string operatingSystem;
  std::string operatingSystemFamily = "Linux";
  std::string processorType;
  int processorCount = 0;
  int processorMegahertz = 0;
  int memoryMegabytes = 0;
  bool supportsAudio = true;
  bool supportsAsyncCompute = false;
};

struct AppFacts {
  /// The game and its servers know the phones alone, and without a known platform a player gets no identity.
  std::string platform = "Android";
  std::string identifier;  ///< The package id.
  std::string productName;
  std::string companyName;
  std::string version;
  std::string engineVersion = "1.0";
};

/// Read once from the system. Any thread.
const DeviceFacts& ReadDeviceFacts();

/// The first IPv4 address of a network interface other than loopback, or empty. Sends nothing.
std::string LocalIpAddress();

}  // namespace tessaly
