// One request on its way, as the main thread and the thread that carries it share it. Private to the web layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/web/http.h"

namespace tessaly {

class Transfer {
 public:
  Transfer(HttpRequest request, std::filesystem::path saveTo, std::size_t maxBytes);

  /// Takes the next bytes of the body, into memory or into the file. False when the transfer must end.
  bool Receive(std::string_view bytes);
  /// Takes a reply that is already whole, and ends.
  void FinishWith(HttpReply whole);
  /// Ends the transfer; an empty reason means that the reply came whole.
  void Finish(std::string reason = {});

  const HttpRequest request;
  const std::size_t maxBytes;
  long connectSeconds = 0;  ///< Set before the transfer is handed to its thread.

  // The carrying thread owns these two until it has set `finished`; after that the main thread does.
  HttpReply reply{.status = 0};
  std::string error;

  std::atomic<bool> finished = false;
  std::atomic<bool> cancelled = false;
  std::atomic<std::int64_t> sent = 0;
  std::atomic<std::int64_t> received = 0;
  std::atomic<std::int64_t> expected = 0;  ///< 0 while unknown.

 private:
  bool GoesToFile() const { return !saveTo.empty() && reply.IsSuccess(); }
  bool Write(std::string_view bytes);
  void KeepFile();

  const std::filesystem::path saveTo;
  std::filesystem::path partial;  ///< Renamed to `saveTo` once whole, so that nobody reads half a file.
  std::ofstream file;
};

}  // namespace tessaly
