/*
 * Registers the list cells and models for albums, charts, songs and players, and describes members
 * by name for reflection. An album reaches the screen through its module: the new model first
 * passes through onChange, which puts its name in the label, and then goes to the host base class.
 */
#include "home/cells/small_cells.h"

namespace tessaly::home {

REGISTER_CLASS(AlbumItem);
REGISTER_CLASS(ChartItem);
REGISTER_CLASS(SongItem);
REGISTER_CLASS(AlbumModel);
REGISTER_CLASS(AlbumModule);
REGISTER_CLASS(PlayerModel);
REGISTER_CLASS(PlayerModelInfor);

void AlbumModel::Reflect(Type<AlbumModel>& type) {
  type.Base<ObservableModel>()
      .Property("AlbumName", &AlbumModel::AlbumName)
      .Property("Songs", &AlbumModel::Songs)
      .Property("IsExpland", &AlbumModel::IsExpland);
}

void AlbumModule::Reflect(Type<AlbumModule>& type) {
  type.Base<UIHostModule>()
      .Field("label", &AlbumModule::label)
      .Method("OnClickPlay", &AlbumModule::OnClickPlay)
      .Method("OnClickFavorite", &AlbumModule::OnClickFavorite);
}

// The label is filled first, because the pointer may be empty once it has been moved into the base
// call. A null model keeps the old text but is still passed on.
void AlbumModule::SetDataInstance(std::shared_ptr<AlbumModel> model) {
  if (model) onChange(*model);
  UIHostModule::SetDataInstance(std::move(model));
}

void PlayerModel::Reflect(Type<PlayerModel>& type) {
  type.Base<ObservableModel>()
      .Property("Level", &PlayerModel::Level)
      .Property("CurrentEXP", &PlayerModel::CurrentEXP)
      .Property("CapacityEXP", &PlayerModel::CapacityEXP)
      .Property("Heart", &PlayerModel::Heart)
      .Property("Coin", &PlayerModel::Coin)
      .Property("Diamond", &PlayerModel::Diamond);
}

// These names differ from PlayerModel's, even in case: CurrentExp here is CurrentEXP there, so a
// name written for one model does not fit the other.
void PlayerModelInfor::Reflect(Type<PlayerModelInfor>& type) {
  type.Base<ObservableModel>()
      .Property("Level", &PlayerModelInfor::Level)
      .Property("CurrentExp", &PlayerModelInfor::CurrentExp)
      .Property("CapacityExp", &PlayerModelInfor::CapacityExp)
      .Property("Live", &PlayerModelInfor::Live)
      .Property("Gold", &PlayerModelInfor::Gold)
      .Property("Diamond", &PlayerModelInfor::Diamond);
}

}  // namespace tessaly::home
