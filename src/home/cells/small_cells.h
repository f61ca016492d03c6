// Plain cells and models for lists of albums, charts and players. No screen uses them yet.
#pragma once

#include "platform/canvas/label.h"
#include "progression/cards/song_model.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::home {

/// A cell that shows nothing but a name.
class NameCell : public Component {
 public:
  static void Reflect(Type<NameCell>& type) { type.Field("label", &NameCell::label); }

  void Init(std::string_view name) { label->SetText(name); }

 private:
  Ref<Label> label;
};

class AlbumItem : public NameCell {};
class ChartItem : public NameCell {};
class SongItem : public NameCell {};

struct AlbumModel : ui::ObservableModel {
  static void Reflect(Type<AlbumModel>& type);

  std::string AlbumName = "name";
  std::shared_ptr<progression::SongModel> Songs;
  bool IsExpland = false;
};

class AlbumModule : public ui::UIHostModule<AlbumModel> {
 public:
  static void Reflect(Type<AlbumModule>& type);

  void SetDataInstance(std::shared_ptr<AlbumModel> model) override;
  void onChange(const AlbumModel& model) { label->SetText(model.AlbumName); }
  void OnClickPlay() {}
  void OnClickFavorite() {}

 private:
  Ref<Label> label;
};

// Three summaries of a player. The real record is `player::PlayerDataModel`.

struct PlayerData {
  void SetFavorite(int /*id*/, bool /*isTrue*/) {}
  void InitNewPlayer() {}

  int Level = 0, CurrentEXP = 0, CapacityEXP = 0, Heart = 0, Coin = 0, Diamond = 0;
};

struct PlayerModel : ui::ObservableModel {
  static void Reflect(Type<PlayerModel>& type);

  int Level = 0, CurrentEXP = 0, CapacityEXP = 0, Heart = 0, Coin = 0, Diamond = 0;
};

struct PlayerModelInfor : ui::ObservableModel {
  static void Reflect(Type<PlayerModelInfor>& type);

  int Level = 0, CurrentExp = 0, CapacityExp = 0, Live = 0, Gold = 0, Diamond = 0;
};

}  // namespace tessaly::home
