// Song records from the content service's, merged catalog lists, and the analytics label of a song's unlock rule.
#pragma once

#include "content_sdk/records.h"
#include "songs/catalog/song_data_model.h"

namespace tessaly::songs {

/// The first non-empty parameter of that key, as an int, float, bool or std::string. A value that is not of the type is
/// logged, and gives the default.
template <class T>
T GetSongParam(std::string_view key, const std::vector<content_sdk::SongParam>& pars, T defaultValue = {});

/// Reads one song parameter of a content-service record, with the type's zero as the default.
template <class T>
struct SongParamGetter {
  std::string_view key;
  T operator()(const content_sdk::SongData& song) const { return GetSongParam<T>(key, song.song_params); }
};

/// The song parameters that `ParseFromLumo` reads. The keys are the service's, spelling included. A missing one gives
/// zero, even where the song table has another default.
namespace LumoExtensionMethods {
inline constexpr SongParamGetter<int> Get_TKS_Id{"tks2Id"};
inline constexpr SongParamGetter<std::string> Get_Author{"displayAuthor"};
inline constexpr SongParamGetter<int> Get_Version{"version"};
inline constexpr SongParamGetter<int> Get_LevelUnlock{"levelUnlock"};
inline constexpr SongParamGetter<int> Get_CoinUnlock{"coinUnlock"};
inline constexpr SongParamGetter<int> Get_DiamondUnlock{"diamondUnlock"};
inline constexpr SongParamGetter<bool> Get_IsTrial{"isTrial"};
inline constexpr SongParamGetter<bool> Get_IsBonus{"isBonus"};
inline constexpr SongParamGetter<float> Get_BPM{"BPM"};
inline constexpr SongParamGetter<float> Get_MaxBPM{"maxBpm"};
inline constexpr SongParamGetter<int> Get_TicksPerTile{"ticksPerTile"};
inline constexpr SongParamGetter<float> Get_SpeedIncreaseToLoop{"speedIncreaseToLoop"};
inline constexpr SongParamGetter<std::string> Get_SongTrackClip{"songTrackClip"};
inline constexpr SongParamGetter<std::string> Get_SongTrackSpeed{"songTrackSpeed"};
inline constexpr SongParamGetter<int> Get_Type{"type"};
inline constexpr SongParamGetter<int> Get_Category{"category"};
inline constexpr SongParamGetter<float> Get_StartTimeAudio{"startTimeAudio"};
inline constexpr SongParamGetter<bool> Get_IsLocalFile{"isLocalFile"};
inline constexpr SongParamGetter<float> Get_Mp3Vol{"mp3Vol"};
inline constexpr SongParamGetter<int> Get_StopMp3InLoop{"stopMp3InLoop"};
inline constexpr SongParamGetter<bool> Get_ChangePitch{"changePitch"};
inline constexpr SongParamGetter<int> Get_MidiType{"midiType"};
inline constexpr SongParamGetter<std::string> Get_CoverImageName{"converImageName"};
inline constexpr SongParamGetter<std::string> Get_Replacement{"PrimaryInstrument"};
inline constexpr SongParamGetter<float> Get_EasyTileRatio{"EasyTileRatio"};
inline constexpr SongParamGetter<float> Get_MediumTileRatio{"MediumTileRatio"};
inline constexpr SongParamGetter<float> Get_HardTileRatio{"HardTileRatio"};
}  // namespace LumoExtensionMethods

/// One record for each song, in order. `priority` is the number of the catalog list that they come from.
SongList ParseFromLumo(const std::vector<content_sdk::SongData>& songDatas, const std::string& priority);

/// Appends the songs that the target lacks; one that it has gains the other's catalog list instead.
void MergeSongModels(const SongList& models, SongList& targetModels);

/// By the content service's id; none when there is no such song.
std::shared_ptr<SongDataModel> GetSongDataModel(std::string_view lumoId, const SongList& models);

/// `song` may be null.
std::string GetUnlockType(const SongDataModel* song);

}  // namespace tessaly::songs
