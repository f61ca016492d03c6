// A board drawn as rows of four canvas tiles, with its song card and its counter of records. The scrolling board uses
// none of them; they are there for screens that want a still picture of a level.
#pragma once

#include <array>

#include "platform/canvas/canvas_group.h"
#include "platform/canvas/image.h"
#include "platform/canvas/label.h"
#include "songs/level/level_data_model.h"
#include "songs/level/tile_data.h"

namespace tessaly::gameplay {

class Tile : public Component {
 public:
  /// By `TileType`.
  static constexpr std::array spriteNames{"tile_white",       "tile_black",      "finishedTile",
                                          "bonus_tile_music", "bonus_tile_life", "tile_miss",
                                          "long_head",        "black",           "long_tilelight"};

  static void Reflect(Type<Tile>& type);

  /// None is logged, and leaves the tile without data.
  void SetTileData(std::shared_ptr<songs::TileData> data);
  songs::TileType GetBaseType() const { return tileData ? tileData->type : songs::TileType::Empty; }
  songs::NoteList GetNotesData() const { return tileData ? tileData->notes : songs::NoteList(); }

  void Tap();
  void Hold() { Tap(); }
  void ChangeSpriteOnClicked();
  void Flash() { CurrentType = songs::TileType::Error; }
  void Recover() { CurrentType = GetBaseType(); }
  void Reset() { tileData = nullptr; }
  /// A still tile has one look at any height, and no hold to show.
  bool ShowHoldEffect(int /*height*/, bool /*isBeginToShow*/) { return true; }
  void RefreshView() {}
  void SetTileHeight(int /*height*/) {}

  /// Of the first tile that started; -1 before.
  static inline int touchSpriteInitialHeight = -1;
  int ID = 0;
  songs::TileType CurrentType = songs::TileType::Normal;
  bool Interactable = false;

 private:
  void OnCreated() override { touchSprite->GetNode().SetActive(false); }
  void OnStarted() override;

  Ref<Image> sprite, headSprite, touchSprite;
  std::shared_ptr<songs::TileData> tileData;
};

class TilesRow : public Component {
 public:
  static void Reflect(Type<TilesRow>& type);

  /// Makes every tile empty and usable. Only a height above 0 also drops their data.
  void Reset(int height);
  void SetTileData(int index, std::shared_ptr<songs::TileData> data);
  const Ref<Tile>& GetTileAt(int index) const { return tiles.at(index); }
  /// Those that are to be tapped or held.
  const std::vector<Ref<Tile>>& GetMainTiles() const { return mainTile; }
  void SetInteractable(bool value);
  void FlashError();
  void Recover();
  /// A still row answers no finger.
  void OnTileItemHold(Tile& /*tile*/) {}
  void OnTileItemClicked(Tile& /*tile*/) {}

  int RowHeight = 0;
  int ID = 0;

 private:
  void OnCreated() override { Reset(-1); }

  std::vector<Ref<Tile>> tiles, mainTile;
};

class InfoTile : public Component {
 public:
  static void Reflect(Type<InfoTile>& type);

  void SetSongInfo(const std::string& title, const std::string& score, bool premium);

 private:
  Ref<Label> lbSongTitle, lbHighScore;
  Ref<Node> listenButton, normalIcon, premiumIcon;
  /// Its children are three stars and three crowns.
  Ref<Node> achievement;
};

class RecordView : public Component {
 public:
  static void Reflect(Type<RecordView>& type);

  void SetVisible(bool visible, float fadeDuration);
  /// More than there are items changes nothing. Inactive items are hidden whatever `hideInactive` says.
  void ShowNumRecord(int num, bool hideInactive);

 private:
  void OnStarted() override;

  std::vector<Ref<Node>> recordItem;
  Ref<CanvasGroup> widget;
};

/// A level's tiles together with the tempo that they were built for.
struct SongTileData {
  std::shared_ptr<songs::SongDataModel> songDataModel;
  songs::TileList tileList;
  float BPM = 0;
  int tickPerQuarterNote = 0;
  int denominator = 0;
  songs::PlayLists dicNotePlay;
  songs::Duets dicDuetNote;
};

}  // namespace tessaly::gameplay
