// Song records from the content service's, merged catalog lists, and the analytics label of a song's unlock rule.
#pragma once

#include "content_sdk/records.h"
#include "songs/catalog/song_data_model.h"

namespace tessaly::songs {

/// The first non-empty parameter of that key, as an int, float, bool or std::string. A value that is not of the type is
/// logged, and gives the default.
template <class T>
T GetSongParam(std::string_view key, const std::vector<content_sdk::SongParam>& pars, T defaultValue = {});

/// One record for each song, in order. `priority` is the number of the catalog list that they come from.
SongList ParseFromLumo(const std::vector<content_sdk::SongData>& songDatas, const std::string& priority);

/// Appends the songs that the target lacks; one that it has gains the other's catalog list instead.
void MergeSongModels(const SongList& models, SongList& targetModels);

/// By the content service's id; none when there is no such song.
std::shared_ptr<SongDataModel> GetSongDataModel(std::string_view lumoId, const SongList& models);

/// `song` may be null.
std::string GetUnlockType(const SongDataModel* song);

}  // namespace tessaly::songs
