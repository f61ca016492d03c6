/*
 * Binds the columns of the song table to the members of a song record and works out the values
 * that the record holds only as text. The speed table's two lists are split once and kept in the
 * record, while the instrument names and factors are split anew on each call and matched by
 * position. The searches at the end walk a song list from its front and hand out the shared
 * records, not copies.
 */
#include "songs/catalog/song_data_model.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/reflect.h"

namespace tessaly::songs {
namespace {

// Infinity and NaN count as no number, so a caller has just one failure to handle.
std::optional<float> ParseFinite(std::string_view text) {
  const std::optional<float> number = ParseFloat(text);
  return number && std::isfinite(*number) ? number : std::nullopt;
}

}  // namespace

SongItemType SongItemTypeConverter::StringToField(std::string_view text) {
  return SongItemType(ParseEnumValue(&EnumInfoOf(SongItemType{}), text));
}

Category CategoryTypeConverter::StringToField(std::string_view text) {
  return Category(ParseEnumValue(&EnumInfoOf(Category{}), text));
}

void SongDataModel::Reflect(Type<SongDataModel>& type) {
  using Song = SongDataModel;
  // What an empty cell is read as. For mp3Vol and StopMp3InLoop that is 1, although the members
  // themselves start at 0.
  const Member::Options zero{.whenEmpty = "0"}, one{.whenEmpty = "1"}, no{.whenEmpty = "false"};
  type.Field("ID", &Song::ID)
      .Field("name", &Song::name)
      .Field("priority", &Song::priority)
      .Field("author", &Song::author)
      .Field("audioURL", &Song::audioURL)
      .Field("songURL", &Song::songURL)
      .Field("storeID", &Song::storeID)
      .Field("version", &Song::version)
      .Field("levelUnlock", &Song::levelUnlock, zero)
      .Field("coinUnlock", &Song::coinUnlock, zero)
      .Field("diamondUnlock", &Song::diamondUnlock, zero)
      .Field("isTrial", &Song::isTrial, no)
      .Field("isBonus", &Song::isBonus, no)
      .Field("reserved", &Song::reserved, no)
      .Field("BPM", &Song::BPM)
      .Field("maxBPM", &Song::maxBPM)
      .Field("ticksPerTile", &Song::ticksPerTile)
      .Field("speedIncreaseToLoop", &Song::speedIncreaseToLoop, zero)
      .Field("songTrackClip", &Song::songTrackClip)
      .Field("songTrackSpeed", &Song::songTrackSpeed)
      .Field("type", &Song::type)
      .Field("category", &Song::category)
      .Field("startTimeAudio", &Song::startTimeAudio)
      .Field("isLocalFile", &Song::isLocalFile, no)
      .Field("order", &Song::order)
      .Field("replacement", &Song::replacement)
      .Field("with", &Song::with)
      .Field("instrumentVol", &Song::instrumentVol)
      .Field("instrumentVolValue", &Song::instrumentVolValue)
      .Field("mp3Vol", &Song::mp3Vol, one)
      .Field("StopMp3InLoop", &Song::StopMp3InLoop, one)
      .Field("changePitch", &Song::changePitch, no)
      .Field("midiType", &Song::midiType, zero)
      .Field("coverImageName", &Song::coverImageName);
}

const std::vector<float>& SongDataModel::SongTrackClipList() const {
  // Text assigned to songTrackClip after this first read has no effect on the list until
  // songTrackClipList is reset.
  if (!songTrackClipList) songTrackClipList = GetListFloatFromString(songTrackClip);
  return *songTrackClipList;
}

const std::vector<float>& SongDataModel::SongTrackSpeedList() const {
  if (!songTrackSpeedList) songTrackSpeedList = GetListFloatFromString(songTrackSpeed);
  return *songTrackSpeedList;
}

std::vector<float> SongDataModel::GetListFloatFromString(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string& part : Split(Replace(text, ";", ","), ',')) {
    // "0;1.5, 2" gives 0 and 1.5: the space before the 2 drops it without a log line, and later
    // numbers move up a place.
    if (part.empty() || Contains(part, " ")) continue;
    if (const auto number = ParseFinite(part)) {
      numbers.push_back(*number);
    } else {
      Log::Error("Error:{},{},not a number", part, text);
    }
  }
  return numbers;
}

std::vector<std::string> SongDataModel::GetInstrumentVols() const {
  std::vector<std::string> names;
  if (instrumentVol.empty()) return names;
  for (const std::string& part : Split(instrumentVol, ',')) names.emplace_back(Trim(part));
  return names;
}

std::vector<float> SongDataModel::GetInstrumentVolValues() const {
  std::vector<float> factors;
  if (instrumentVolValue.empty()) return factors;
  // A bad factor becomes 1 instead of being dropped, as a gap would shift the later factors onto
  // the wrong names.
  for (const std::string& part : Split(instrumentVolValue, ',')) factors.push_back(ParseFinite(part).value_or(1));
  return factors;
}

float SongDataModel::InstrumentVolume(std::string_view instrument) const {
  const std::vector<std::string> names = GetInstrumentVols();
  const std::vector<float> factors = GetInstrumentVolValues();
  // Names "piano, bass, drum" with factors "0.5,x" give piano 0.5 and bass 1; drum lies beyond the
  // shorter list and falls through to 1. Of a repeated name the first counts.
  for (std::size_t i = 0; i < std::min(names.size(), factors.size()); ++i) {
    if (names[i] == instrument) return factors[i];
  }
  return 1;
}

std::vector<std::string> SongDataModel::GetContentIds() const {
  // With neither id set, the list still has one entry, an empty string.
  if (slotId_Mp3.empty()) return {slotId_Midi};
  if (slotId_Midi.empty()) return {slotId_Mp3};
  return {slotId_Midi, slotId_Mp3};
}

std::shared_ptr<SongDataModel> FindSong(const SongList& songs, int id) {
  const auto found = std::ranges::find(songs, id, &SongDataModel::ID);
  return found == songs.end() ? nullptr : *found;
}

SongList SongsUnlockedAt(const SongList& songs, int level) {
  SongList unlocked;
  for (const auto& song : songs) {
    // The level must match exactly: level 5 gives the songs with levelUnlock 5, not those of level
    // 3.
    if (level != 0 && song->levelUnlock == level) unlocked.push_back(song);
  }
  return unlocked;
}

}  // namespace tessaly::songs
