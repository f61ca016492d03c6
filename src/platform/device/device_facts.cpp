/*
 * Gathers facts about a Linux machine from its system files and calls, with substitutes for some
 * that are missing. The facts are collected on the first request and shared from then on. The
 * local address is looked up anew on each call.
 */
#include "platform/device/device_facts.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>
#include <thread>

namespace tessaly {
namespace {

/// What follows `label` and its separator on the first line that starts with it.
std::string Entry(const char* file, std::string_view label = {}) {
  // A file that cannot be opened yields no lines, so the result is empty and the caller's
  // substitute applies.
  std::ifstream lines(file);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(label)) continue;
    const std::size_t first = line.find_first_not_of(" \t:=\"", label.size());
    // For PRETTY_NAME="Arch Linux" the label ends at 11, `first` is 13 and the last kept character
    // is at 22, which leaves 10 characters without the quotes.
    return first == std::string::npos ? "" : line.substr(first, line.find_last_not_of(" \"") + 1 - first);
  }
  return {};
}

DeviceFacts AskSystem() {
  utsname system{};
  ::uname(&system);

  DeviceFacts facts;
  facts.model = Entry("/sys/class/dmi/id/product_name");
  if (facts.model.empty()) facts.model = "PC";
  facts.name = system.nodename;
  facts.operatingSystem = Entry("/etc/os-release", "PRETTY_NAME");
  if (facts.operatingSystem.empty()) facts.operatingSystem = std::string(system.sysname) + " " + system.release;
  facts.processorType = Entry("/proc/cpuinfo", "model name");
  if (facts.processorType.empty()) facts.processorType = system.machine;
  facts.processorCount = int(std::thread::hardware_concurrency());
  // `atoi` stops at the decimal point, so "2400.123" gives 2400, and an empty entry gives 0.
  facts.processorMegahertz = std::atoi(Entry("/proc/cpuinfo", "cpu MHz").c_str());
  // The product is taken before the shift: 4194304 pages of 4096 bytes give 16384.
  facts.memoryMegabytes = int(::sysconf(_SC_PHYS_PAGES) * ::sysconf(_SC_PAGESIZE) >> 20);
  return facts;
}

}  // namespace

const DeviceFacts& ReadDeviceFacts() {
  // The language runs this initialisation once, even when several threads arrive together.
  static const DeviceFacts facts = AskSystem();
  return facts;
}

std::string LocalIpAddress() {
  ifaddrs* first = nullptr;
  if (::getifaddrs(&first) != 0) return {};
  const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(first, &::freeifaddrs);
  for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
    // An interface may have no address at all, so the pointer is tested before its family is read.
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr, text, sizeof text);
    return text;
  }
  return {};
}

}  // namespace tessaly
