/*
 * Turns the content service's records into song records, joins the songs of several catalog lists,
 * and names a song's unlock rule for analytics. ParseFromLumo makes a fresh record for each entry
 * and fills it through the header's getters, which come back here to GetSongParam to find and
 * parse one value. MergeSongModels tells songs apart by their LumoId alone, so that has to be set
 * before merging.
 */
#include "songs/catalog/song_utils.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "telemetry/event_vocabulary.h"

namespace tessaly::songs {
namespace {

using Parameters = std::vector<content_sdk::SongParam>;

template <class T>
std::optional<T> ParseAs(std::string_view text) {
  if constexpr (std::is_same_v<T, int>) {
    return ParseInt(text);
  } else if constexpr (std::is_same_v<T, float>) {
    const auto number = ParseFloat(text);
    return number && std::isfinite(*number) ? number : std::nullopt;
  } else if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text);
  } else {
    return std::string(Trim(text));
  }
}

void ReadParameters(SongDataModel& song, const content_sdk::SongData& record) {
  using namespace LumoExtensionMethods;
  song.ID = Get_TKS_Id(record);
  song.author = Get_Author(record);
  song.version = Get_Version(record);
  song.levelUnlock = Get_LevelUnlock(record);
  song.coinUnlock = Get_CoinUnlock(record);
  song.diamondUnlock = Get_DiamondUnlock(record);
  song.isTrial = Get_IsTrial(record);
  song.isBonus = Get_IsBonus(record);
  song.BPM = Get_BPM(record);
  song.maxBPM = Get_MaxBPM(record);
  song.ticksPerTile = Get_TicksPerTile(record);
  song.speedIncreaseToLoop = Get_SpeedIncreaseToLoop(record);
  song.songTrackClip = Get_SongTrackClip(record);
  song.songTrackSpeed = Get_SongTrackSpeed(record);
  song.type = SongItemType(Get_Type(record));
  song.category = Category(Get_Category(record));
  song.startTimeAudio = Get_StartTimeAudio(record);
  song.isLocalFile = Get_IsLocalFile(record);
  song.mp3Vol = Get_Mp3Vol(record);
  song.StopMp3InLoop = Get_StopMp3InLoop(record);
  song.changePitch = Get_ChangePitch(record);
  song.midiType = Get_MidiType(record);
  song.coverImageName = Get_CoverImageName(record);
  song.replacement = Get_Replacement(record);
  song.easyTileRatio = Get_EasyTileRatio(record);
  song.mediumTileRatio = Get_MediumTileRatio(record);
  song.hardTileRatio = Get_HardTileRatio(record);
}

}  // namespace

template <class T>
T GetSongParam(std::string_view key, const Parameters& pars, T defaultValue) {
  for (const content_sdk::SongParam& parameter : pars) {
    // An empty value is passed over for a later one of the same key, but a bad value ends the
    // search: for an int, "" then "120" gives 120, while "abc" then "120" gives the default.
    if (Trim(parameter.key) != Trim(key) || parameter.value.empty()) continue;
    if (auto value = ParseAs<T>(parameter.value)) return std::move(*value);
    Log::Error("The song parameter \"{}\" cannot be \"{}\"", key, parameter.value);
    break;
  }
  return defaultValue;
}

// The template's body is visible only in this file, so a type that is used elsewhere needs its
// line here or the program does not link.
template int GetSongParam(std::string_view, const Parameters&, int);
template float GetSongParam(std::string_view, const Parameters&, float);
template bool GetSongParam(std::string_view, const Parameters&, bool);
template std::string GetSongParam(std::string_view, const Parameters&, std::string);

SongList ParseFromLumo(const std::vector<content_sdk::SongData>& songDatas, const std::string& priority) {
  SongList songs;
  for (const content_sdk::SongData& record : songDatas) {
    SongDataModel& song = *songs.emplace_back(std::make_shared<SongDataModel>());
    song.LumoId = record.id;
    song.name = record.name;
    song.priority = priority;
    ReadParameters(song, record);
    // The song is already in the list, so numbering starts at 1. Local songs get 0 but still use
    // up a place: local, remote, remote gives 0, 2, 3.
    song.order = song.isLocalFile ? 0 : static_cast<int>(songs.size());
  }
  return songs;
}

void MergeSongModels(const SongList& models, SongList& targetModels) {
  for (const auto& song : models) {
    if (const auto known = GetSongDataModel(song->LumoId, targetModels)) {
      // The target's record keeps its other fields: "1" merged with "2" gives "1;2". Songs
      // appended below are searched too, so a repeat within models is joined as well.
      known->priority += ";" + song->priority;
    } else {
      targetModels.push_back(song);
    }
  }
}

std::shared_ptr<SongDataModel> GetSongDataModel(std::string_view lumoId, const SongList& models) {
  const auto found = std::ranges::find(models, lumoId, &SongDataModel::LumoId);
  return found == models.end() ? nullptr : *found;
}

std::string GetUnlockType(const SongDataModel* song) {
  namespace Label = telemetry::ConstantValues;
  if (!song) return "Unknow";
  // The first rule that applies wins: a trial song that also costs 50 coins is Ads, and one with
  // both a price and a level is CurrencySoft.
  if (song->isTrial) return Label::Ads;
  if (song->coinUnlock > 0 || song->diamondUnlock > 0) return Label::CurrencySoft;
  if (song->levelUnlock > 0) return Label::Progression;
  return song->isBonus ? Label::Gift : Label::Default;
}

}  // namespace tessaly::songs
