// The servers over a scratch folder and a catalog of four songs, called directly.
#pragma once

#include <gmock/gmock.h>

#include "backend/kit/json.h"
#include "backend/servers.h"

namespace tessaly::backend {

/// A reply with its body parsed.
struct Answered {
  int status;
  Json json;
  HttpReply reply;
};

struct Player {
  std::string id;
  std::string token;
};

class ServerTest : public testing::Test {
 protected:
  ServerTest();
  ~ServerTest() override;

  /// Replaces the servers by new ones over the same data, under the present `config`.
  void Restart() { servers = MakeServers(config); }

  Answered Send(HttpRequest request);
  Answered Get(const std::string& path, HttpHeaders headers = {}) { return Send({"GET", path, std::move(headers)}); }
  Answered Post(const std::string& path, const Json& body, HttpHeaders headers = {}) {
    return Send({"POST", path, std::move(headers), body.dump()});
  }

  Player SignUp(const std::string& name) { return Enter("create", name); }
  Player SignInAgain(const std::string& name) { return Enter("login", name); }
  static HttpHeaders As(const Player& player);

  std::filesystem::path folder;
  ServerConfig config;
  HttpHandler servers;

 private:
  Player Enter(const std::string& route, const std::string& name);
};

/// That member of each item of a list.
std::vector<Json> Column(const Json& list, const char* key);

}  // namespace tessaly::backend
