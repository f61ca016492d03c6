#include "content_sdk/records.h"

#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk {

void InitRequest::Reflect(Type<InitRequest>& type) {
  type.Field("access_key", &InitRequest::access_key)
      .Field("device_id", &InitRequest::device_id)
      .Field("region", &InitRequest::region);
}

void RefreshRequest::Reflect(Type<RefreshRequest>& type) {
  type.Field("refresh_token", &RefreshRequest::refresh_token);
}

void RefreshResponse::Reflect(Type<RefreshResponse>& type) {
  type.Field("game", &RefreshResponse::game)
      .Field("media", &RefreshResponse::media)
      .Field("refresh_token", &RefreshResponse::refresh_token)
      .Field("token", &RefreshResponse::token);
}

void InitResponse::Reflect(Type<InitResponse>& type) {
  type.Field("game", &InitResponse::game)
      .Field("media", &InitResponse::media)
      .Field("refresh_token", &InitResponse::refresh_token)
      .Field("token", &InitResponse::token)
      .Field("game_id", &InitResponse::game_id)
      .Field("product_code", &InitResponse::product_code);
}

void Artist::Reflect(Type<Artist>& type) {
  type.Field("id", &Artist::id).Field("name", &Artist::name).Field("romanized_name", &Artist::romanized_name);
}

void SongName::Reflect(Type<SongName>& type) {
  type.Field("name", &SongName::name).Field("romanized_name", &SongName::romanized_name);
}

void SongParam::Reflect(Type<SongParam>& type) { type.Field("key", &SongParam::key).Field("value", &SongParam::value); }

void Content::Reflect(Type<Content>& type) {
  type.Field("id", &Content::id)
      .Field("content_url", &Content::content_url)
      .Field("file_type", &Content::file_type)
      .Field("content_type", &Content::content_type)
      .Field("slot_id", &Content::slot_id);
}

void SongData::Reflect(Type<SongData>& type) {
  type.Field("artist", &SongData::artist)
      .Field("artists", &SongData::artists)
      .Field("bit_rates", &SongData::bit_rates)
      .Field("duration", &SongData::duration)
      .Field("file_type", &SongData::file_type)
      .Field("id", &SongData::id)
      .Field("name", &SongData::name)
      .Field("song_name", &SongData::song_name)
      .Field("thumbnail_url", &SongData::thumbnail_url)
      .Field("version", &SongData::version)
      .Field("length", &SongData::length)
      .Field("disable_offline_cache", &SongData::disable_offline_cache)
      .Field("song_params", &SongData::song_params)
      .Field("contents", &SongData::contents);
}

void SingleSongResponse::Reflect(Type<SingleSongResponse>& type) {
  type.Field("artist", &SingleSongResponse::artist)
      .Field("contents", &SingleSongResponse::contents)
      .Field("duration", &SingleSongResponse::duration)
      .Field("id", &SingleSongResponse::id)
      .Field("name", &SingleSongResponse::name)
      .Field("song_name", &SingleSongResponse::song_name)
      .Field("version", &SingleSongResponse::version)
      .Field("length", &SingleSongResponse::length)
      .Field("disable_offline_cache", &SingleSongResponse::disable_offline_cache)
      .Field("song_params", &SingleSongResponse::song_params);
}

const std::vector<Content>& SingleSongResponse::ContentList() const {
  static const std::vector<Content> none;
  return contents ? *contents : none;
}

void Cursor::Reflect(Type<Cursor>& type) { type.Field("after", &Cursor::after).Field("before", &Cursor::before); }

void Paging::Reflect(Type<Paging>& type) {
  type.Field("cursors", &Paging::cursors).Field("next", &Paging::next).Field("previous", &Paging::previous);
}

void SearchSongResponse::Reflect(Type<SearchSongResponse>& type) {
  type.Field("data", &SearchSongResponse::data)
      .Field("paging", &SearchSongResponse::paging)
      .Field("total", &SearchSongResponse::total);
}

void ArtistResponse::Reflect(Type<ArtistResponse>& type) {
  type.Field("data", &ArtistResponse::data)
      .Field("paging", &ArtistResponse::paging)
      .Field("total", &ArtistResponse::total);
}

void ParamConfig::Reflect(Type<ParamConfig>& type) {
  type.Field("id", &ParamConfig::id).Field("song_params", &ParamConfig::song_params);
}

void SongParamConfig::Reflect(Type<SongParamConfig>& type) { type.Field("configs", &SongParamConfig::configs); }

}  // namespace tessaly::content_sdk
