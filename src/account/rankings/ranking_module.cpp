/*
 * Gives friend rows and global rows one common model, shows such a model with its player's
 * picture, and decides which notice a list gets. Because both conversions end in `RankingModel`,
 * one row module serves either ranking. Binding a model starts the picture load, and `cacheUrl`
 * remembers whose picture the row is waiting for.
 */
#include "account/rankings/ranking_module.h"

#include "account/social/facebook_manager.h"
#include "ui/loading/image_factory.h"

namespace tessaly::account {

REGISTER_CLASS(RankingModel);
REGISTER_CLASS(RankingModule);

// Rows win over everything, so a list that has some stays up while it reloads or after a logout.
// Without rows, a missing login outranks loading: signed out and loading gives `SignedOut`.
BoardState StateOfBoard(bool hasRows, bool loading) {
  if (hasRows) return BoardState::Filled;
  if (!FacebookManager::Instance()->IsCheckLogin()) return BoardState::SignedOut;
  return loading ? BoardState::Loading : BoardState::Empty;
}

void RankingModel::Reflect(Type<RankingModel>& type) {
  using Self = RankingModel;
  type.Base<ObservableModel>();
  type.Property("TotalRanking", &Self::TotalRanking).Property("FacebookID", &Self::FacebookID);
  type.Property("UserName", &Self::UserName).Property("Level", &Self::Level).Property("TotalCrown", &Self::TotalCrown);
  type.Property("TotalStar", &Self::TotalStar).Property("Country", &Self::Country).Property("Ranking", &Self::Ranking);
  // Derived from `Ranking`: 7 reads "7", and 0 reads as a dash.
  type.Property("RankText", [](Self& row) { return row.Ranking > 0 ? std::to_string(row.Ranking) : "–"; });
}

void RankingModule::Reflect(Type<RankingModule>& type) {
  type.Base<UIHostModule>();
  type.Field("AvatarImg", &RankingModule::AvatarImg).Field("ImageDefault", &RankingModule::ImageDefault);
}

// The place comes from the caller, since `row.rank` is the map of song results.
std::shared_ptr<RankingModel> RankingModule::convertRankingData(const OnePlayerRankingData& row, int rank) {
  auto model = std::make_shared<RankingModel>();
  model->TotalRanking = row.totalRanking;
  model->FacebookID = row.id;
  model->UserName = row.name;
  model->Level = row.level;
  model->TotalStar = row.totalStar;
  model->TotalCrown = row.totalCrown;
  model->Ranking = rank;
  return model;
}

std::shared_ptr<RankingModel> RankingModule::convertRankingData(const GlobalRankingPlayer& row, int rank) {
  auto model = std::make_shared<RankingModel>();
  model->TotalRanking = row.total_ranking;
  model->FacebookID = row.user_id;
  model->UserName = row.user_name;
  model->Level = row.level;
  model->TotalStar = row.total_star;
  model->TotalCrown = row.total_crown;
  model->Ranking = rank;
  return model;
}

void RankingModule::SetDataInstance(std::shared_ptr<RankingModel> model) {
  // Has to come first, because the download reads the player's id from `DataInstance()`.
  UIHostModule::SetDataInstance(std::move(model));
  DownloadAvatarImage();
}

void RankingModule::DownloadAvatarImage() {
  // Clears the previous player's picture at once; the default also remains if no new one arrives.
  AvatarImg->sprite = ImageDefault;
  // Without a model the address becomes empty, which also turns away a picture still on its way
  // for the earlier player.
  cacheUrl = DataInstance() ? ProfilePictureUrl(DataInstance()->FacebookID) : "";
  if (cacheUrl.empty()) return;
  // The row may be showing another player by the time that the picture arrives.
  ui::ImageFactory::Instance()->LoadSprite(cacheUrl,
                                           {this, [this, url = cacheUrl](const std::shared_ptr<Sprite>& sprite) {
                                              if (sprite && url == cacheUrl) AvatarImg->sprite = sprite;
                                            }});
}

}  // namespace tessaly::account
