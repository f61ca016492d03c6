// A row of the leaderboard screen.
#pragma once

#include "account/rankings/ranking_data.h"
#include "platform/canvas/image.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::account {

/// Why a list shows what it does. Templates pick a notice by it.
enum class BoardState { Filled, Loading, SignedOut, Empty };

BoardState StateOfBoard(bool hasRows, bool loading);

struct RankingModel : ui::ObservableModel {
  static void Reflect(Type<RankingModel>& type);

  int64_t TotalRanking = 0;
  std::string FacebookID;
  std::string UserName;
  int Level = 0;
  int TotalCrown = 0;
  int64_t TotalStar = 0;
  std::string Country;
  int Ranking = 0;  ///< From 1; 0 for a player without a place.
};

class RankingModule : public ui::UIHostModule<RankingModel> {
 public:
  static void Reflect(Type<RankingModule>& type);

  static std::shared_ptr<RankingModel> convertRankingData(const OnePlayerRankingData& row, int rank);
  static std::shared_ptr<RankingModel> convertRankingData(const GlobalRankingPlayer& row, int rank);

  /// Also loads the player's picture.
  void SetDataInstance(std::shared_ptr<RankingModel> model) override;

 private:
  void DownloadAvatarImage();

  Ref<Image> AvatarImg;
  std::shared_ptr<Sprite> ImageDefault;
  std::string cacheUrl;
};

}  // namespace tessaly::account
