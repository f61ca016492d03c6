// What is said to and by the share server, which draws the picture of a result.
#pragma once

#include "platform/graphics/sprite.h"
#include "platform/reflect/reflect.h"

namespace tessaly::account {

/// Requests carry the name.
NAMED_ENUM(TYPESCENESHARE, normalResultScore, friendLeaderboard, globalLeaderboard, friendSongLeaderboard,
           globalSongLeaderboard, multiplayerResult, rankUp, challengeResult, sagaResult);

/// One row of the shared board.
struct RawDataUserShare {
  static void Reflect(Type<RawDataUserShare>& type);
  /// The row that stands for those left out.
  static RawDataUserShare Placeholder() { return {.name = "..."}; }

  int rank = 0;
  std::optional<std::string> fbId{};
  std::optional<std::string> name{};
  int totalCrown = 0;
  int level = 0;
  int score = 0;
  bool me = false;
};

/// Sorts the lowest rank first.
inline bool ShareDataUserComparer(const RawDataUserShare& a, const RawDataUserShare& b) { return a.rank < b.rank; }

/// The request, despite its name.
struct ShareDataRepones {
  static void Reflect(Type<ShareDataRepones>& type);

  std::string appId = "ondrel2";
  std::optional<std::string> typeScene{};
  std::optional<std::string> fbToken{};
  std::optional<std::string> songName{};
  int totalFriends = 0;
  int myRank = 0;
  int indexMe = 1;
  std::vector<RawDataUserShare> rawDataUser{};
};

struct ResultSagaEventRequest {
  static void Reflect(Type<ResultSagaEventRequest>& type);

  std::string appId = "ondrel";
  std::string typeScene = "sagaResult";
  std::string fbId{};
  std::string fbName{};
  std::string title{};
};

/// The reply, despite its name.
struct IResultShareRequest {
  static void Reflect(Type<IResultShareRequest>& type);

  std::string image;
  std::string link;
  std::string title;
  std::string description;
  /// The picture at `image`, once it has been downloaded.
  std::shared_ptr<Sprite> texture;
};

}  // namespace tessaly::account
