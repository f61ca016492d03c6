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

/// The keys are the service's, spelling included. A missing one leaves its field at zero, even where the song table has
/// another default.
void ReadParameters(SongDataModel& song, const Parameters& parameters) {
  const auto read = [&]<class T>(std::string_view key, T& field) {
    field = static_cast<T>(GetSongParam<std::conditional_t<std::is_enum_v<T>, int, T>>(key, parameters));
  };
  read("tks2Id", song.ID);
  read("displayAuthor", song.author);
  read("version", song.version);
  read("levelUnlock", song.levelUnlock);
  read("coinUnlock", song.coinUnlock);
  read("diamondUnlock", song.diamondUnlock);
  read("isTrial", song.isTrial);
  read("isBonus", song.isBonus);
  read("BPM", song.BPM);
  read("maxBpm", song.maxBPM);
  read("ticksPerTile", song.ticksPerTile);
  read("speedIncreaseToLoop", song.speedIncreaseToLoop);
  read("songTrackClip", song.songTrackClip);
  read("songTrackSpeed", song.songTrackSpeed);
  read("type", song.type);
  read("category", song.category);
  read("startTimeAudio", song.startTimeAudio);
  read("isLocalFile", song.isLocalFile);
  read("mp3Vol", song.mp3Vol);
  read("stopMp3InLoop", song.StopMp3InLoop);
  read("changePitch", song.changePitch);
  read("midiType", song.midiType);
  read("converImageName", song.coverImageName);
  read("PrimaryInstrument", song.replacement);
  read("EasyTileRatio", song.easyTileRatio);
  read("MediumTileRatio", song.mediumTileRatio);
  read("HardTileRatio", song.hardTileRatio);
}

}  // namespace

template <class T>
T GetSongParam(std::string_view key, const Parameters& pars, T defaultValue) {
  for (const content_sdk::SongParam& parameter : pars) {
    if (Trim(parameter.key) != Trim(key) || parameter.value.empty()) continue;
    if (auto value = ParseAs<T>(parameter.value)) return std::move(*value);
    Log::Error("The song parameter \"{}\" cannot be \"{}\"", key, parameter.value);
    break;
  }
  return defaultValue;
}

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
    ReadParameters(song, record.song_params);
    song.order = song.isLocalFile ? 0 : static_cast<int>(songs.size());
  }
  return songs;
}

void MergeSongModels(const SongList& models, SongList& targetModels) {
  for (const auto& song : models) {
    if (const auto known = GetSongDataModel(song->LumoId, targetModels)) {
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
  if (song->isTrial) return Label::Ads;
  if (song->coinUnlock > 0 || song->diamondUnlock > 0) return Label::CurrencySoft;
  if (song->levelUnlock > 0) return Label::Progression;
  return song->isBonus ? Label::Gift : Label::Default;
}

}  // namespace tessaly::songs
