/*
 * Holds the picker's artists and works out which of them a choice brings closer. SetupArtistData
 * reads the table into one shared list, gives the featured artists slots in the grid and files
 * them under their hashtags. FindListHastag, FindListArrayIndex and PullUp then run in that order:
 * related artists, their slots, and the swaps. The swaps touch just the slot order, so the artists
 * themselves stay where they are stored.
 */
#include "home/intro/artist_catalog.h"

#include <algorithm>

#include "home/search/search_text.h"
#include "home/tables/config_choose_artist.h"

namespace tessaly::home {
namespace {

constexpr char kCoverFolder[] = "AlbumCover";
constexpr char kFallbackCover[] = "default";

}  // namespace

std::optional<ArtistChoice> ArtistChoice::From(const Value& data) {
  const Values* values = data.Peek<Values>();
  if (!values || values->size() < 3) return std::nullopt;
  const auto selected = (*values)[0].TryAs<bool>();
  const auto slot = (*values)[1].TryAs<int>();
  const auto index = (*values)[2].TryAs<int>();
  if (!selected || !slot || !index) return std::nullopt;
  return ArtistChoice{*selected, *slot, *index};
}

void ArtistCatalog::LoadSprites() {
  for (const auto& sprite : Sprite::LoadAll(kCoverFolder)) allSprites[sprite->name] = sprite;
}

void ArtistCatalog::SetupArtistData(const ConfigChooseArtist& table) {
  for (const auto& row : table) {
    allArtistData.push_back(std::make_shared<ArtistData>(
        ArtistData{row->index, row->artistId, row->name, row->cover, row->Hashtags(), row->priority}));
    // An artist who is not featured can still be looked up by index, but gets no slot or hashtag
    // entry here.
    if (row->priority == 0) continue;

    AddToGrid(row->index);
    for (const std::string& hashtag : row->Hashtags()) {
      if (hashtag.empty()) continue;
      std::vector<int>& carriers = mapHastag[hashtag];
      // Rows are handled one at a time, so comparing with the last entry is enough to drop a
      // hashtag repeated within a row.
      if (carriers.empty() || carriers.back() != row->index) carriers.push_back(row->index);
    }
  }
}

std::shared_ptr<Sprite> ArtistCatalog::Cover(const std::string& name) const {
  auto sprite = allSprites.find(name);
  if (sprite == allSprites.end()) sprite = allSprites.find(kFallbackCover);
  return sprite == allSprites.end() ? nullptr : sprite->second;
}

std::vector<Artist> ArtistCatalog::Search(std::string_view text) const {
  return searchTool.RetrieveAll(LowerCaseWords(text));
}

void ArtistCatalog::AddToGrid(int index) {
  const Artist& artist = allArtistData.at(index);
  if (std::ranges::count(artistDatas, artist) > 0) return;
  artistDatas.push_back(artist);
  // Both lists have the same length between calls, so the old slot count is the position of the
  // artist just added.
  arrayIndex.push_back(SlotCount());
}

std::vector<int> ArtistCatalog::FindListHastag(const ArtistData& artist) const {
  std::vector<int> taken;
  const auto isFree = [&](int index) {
    // An artist already taken for an earlier hashtag is passed over, and the next carrier of this
    // one gets the chance.
    return index != artist.Index && !allArtistData[index]->isSelected && std::ranges::count(taken, index) == 0;
  };
  for (const std::string& hashtag : artist.Hashtags) {
    const auto carriers = mapHastag.find(hashtag);
    if (carriers == mapHastag.end()) continue;
    const auto related = std::ranges::find_if(carriers->second, isFree);
    if (related != carriers->second.end()) taken.push_back(*related);
    if (std::ssize(taken) == maxSuggestion) break;
  }
  return taken;
}

std::vector<int> ArtistCatalog::FindListArrayIndex(const std::vector<int>& indexes) const {
  std::vector<int> slots;
  for (int slot = 0; slot < SlotCount(); ++slot) {
    if (std::ranges::count(indexes, InSlot(slot)->Index) > 0) slots.push_back(slot);
  }
  return slots;
}

std::vector<int> ArtistCatalog::PullUp(int tapped, const std::vector<int>& slots) {
  std::vector<int> moved;
  int after = tapped + 1;
  int before = tapped - 1;
  for (const int slot : slots) {
    // Among 12 slots, tapping 4 with slots 0 and 9 swaps 5 with 0 and 6 with 9, giving {5, 6}.
    // Among 7 slots, tapping 6 with slots 1 and 2 has no room after it, so it swaps 5 with 1 and 4
    // with 2, giving {5, 4}.
    const int target = after < SlotCount() ? after++ : before--;
    if (target < 0) break;
    if (target == slot) continue;
    SwapIndex(target, slot);
    moved.push_back(target);
  }
  return moved;
}

}  // namespace tessaly::home
