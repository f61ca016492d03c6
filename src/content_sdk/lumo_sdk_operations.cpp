// What the game asks of the SDK, and the way back for each answer.
#include "content_sdk/analytics/log_service.h"
#include "content_sdk/lumo_sdk.h"
#include "content_sdk/service/game_service.h"

namespace tessaly::content_sdk {

// Folds a pair of callbacks and an event into the single callback that the game service takes. The
// callbacks are moved into the lambda and live as long as it does, while the event is held by
// reference, so it must still exist when the answer comes. The callers here pass `OnResponse_`
// members of the SDK itself.
template <class T>
ResponseCallback<T> LumoSDK::Dispatch(ErrorCallback error, SuccessCallback<T> success,
                                      WiredEvent<const SdkResponse<T>&>& event) {
  return {this, [error = std::move(error), success = std::move(success), &event](const SdkResponse<T>& response) {
            // Exactly one of the two callbacks runs: success gets only the data, error only the
            // message. The event is raised outside `Guarded`, after the callback.
            Guarded("an answer of the content SDK",
                    [&] { response.IsSuccess() ? success(response.Data()) : error(response.ErrorMessage()); });
            // Raised for failures as well as successes and with the whole response, so listeners
            // have to check `IsSuccess` themselves.
            event.Raise(response);
          }};
}

// A limit that the caller put in the query is overwritten with the fixed page size. A search that
// needs its own limit goes through `LumoSearchAction`, whose `Run` calls `SendSearch` directly.
void LumoSDK::Search(SearchQuery query, ErrorCallback error, SuccessCallback<SearchSongResponse> success) {
  query.limit = LumoConstant::SONG_PER_PAGE;
  SendSearch(std::move(query), std::move(error), std::move(success));
}

// The result comes back as the return value, so `Dispatch` and the search event take no part here.
std::optional<SearchSongResponse> LumoSDK::StoredPlaylist(std::string playlistId) {
  return gameService->StoredPlaylist(std::move(playlistId));
}

// Where `Search` and `LumoSearchAction::Run` meet. The query goes on as it is, so defaults such as
// the page size have to be filled in before this call.
void LumoSDK::SendSearch(SearchQuery query, ErrorCallback error, SuccessCallback<SearchSongResponse> success) {
  gameService->GetSearchSong(std::move(query), Dispatch(std::move(error), std::move(success), OnResponse_SearchSong));
}

// Sends nothing yet: the returned action still has to be given its callbacks and then `Run`, or
// its destructor logs an error. The `SearchSong_By...` methods that take a keyword differ only in
// the type they pass here.
LumoSearchAction LumoSDK::SearchByType(const char* type, std::string keyword) {
  return LumoSearchAction(*this, {.keyword = std::move(keyword), .type = type});
}

LumoSearchAction LumoSDK::SearchSong(std::string keyword) { return SearchByType("", std::move(keyword)); }

// The id fills the query's playlist field, not its keyword, so a keyword can still be added to
// search within the playlist.
LumoSearchAction LumoSDK::SearchPlaylist(std::string playlistId) {
  return LumoSearchAction(*this, {.playlist = std::move(playlistId)});
}

LumoSearchAction LumoSDK::SearchSong_ByIds(std::vector<std::string> songIds) {
  return LumoSearchAction(*this, {.songIds = std::move(songIds)});
}

LumoSearchAction LumoSDK::SearchSong_ByName(std::string keyword) {
  return SearchByType(LumoSearchType::NAME, std::move(keyword));
}

LumoSearchAction LumoSDK::SearchSong_ByGenre(std::string keyword) {
  return SearchByType(LumoSearchType::GENRE, std::move(keyword));
}

LumoSearchAction LumoSDK::SearchSong_ByMood(std::string keyword) {
  return SearchByType(LumoSearchType::MOOD, std::move(keyword));
}

LumoSearchAction LumoSDK::SearchSong_ByInstrument(std::string keyword) {
  return SearchByType(LumoSearchType::INSTRUMENT, std::move(keyword));
}

LumoSearchAction LumoSDK::SearchSong_ByTag(std::string keyword) {
  return SearchByType(LumoSearchType::TAG, std::move(keyword));
}

LumoSearchAction LumoSDK::SearchSong_ByArtistId(std::string artistId) {
  return SearchByType(LumoSearchType::ARTIST_ID, std::move(artistId));
}

LumoSearchAction LumoSDK::SearchSong_ByArtistName(std::string keyword) {
  return SearchByType(LumoSearchType::ARTIST_NAME, std::move(keyword));
}

LumoSearchAction LumoSDK::SearchSong_ByParam(std::string key, std::string value) {
  return LumoSearchAction(*this, {.paramKey = std::move(key), .paramValue = std::move(value)});
}

// The action starts with the token alone. Keyword, type and sorting of the search that yielded the
// token are not carried over, so set them again on the action if they are needed.
LumoSearchAction LumoSDK::SearchSong_ByPageToken(std::string pageToken) {
  return LumoSearchAction(*this, {.pageToken = std::move(pageToken)});
}

// Preferred songs win over embedded playlists, and of the latter just the first is loaded. With
// neither, no search is sent. The choice is made up front: a failed search for the preferred songs
// is logged and does not fall back to the playlist.
void LumoSDK::LoadFirstSonglist() {
  const auto failed = [](const std::string& message) { LumoDebug::Log("Search failed with error {}", message); };
  // Builds the success callback for a given list name. The lambda keeps the bare pointer and may
  // run after this method has returned, so pass string literals.
  const auto loaded = [](const char* list) {
    return Unowned([list](const SearchSongResponse& page) {
      LumoDebug::Log("Load {} succcess with {} songs.", list, page.data.size());
    });
  };
  if (HasPrefferedSonngList()) {
    // The ids are copied, so the member stays intact for a later call. This branch keeps the
    // query's own limit, while the one below goes through `Search` and gets `SONG_PER_PAGE`.
    SearchSong_ByIds(preferredSongIds).OnError(failed).OnSuccess(loaded("preffered songs")).Run();
  } else if (!EmbeddedPlaylistIds().empty()) {
    Search({.playlist = EmbeddedPlaylistIds().front()}, failed, loaded("embedded songlist"));
  }
}

// The page size is fixed here, so a caller moves through the artists by page token alone.
void LumoSDK::SearchArtist(std::string keyword, std::string pageToken, ErrorCallback error,
                           SuccessCallback<ArtistResponse> success) {
  gameService->SearchArtist(std::move(keyword), std::move(pageToken), LumoConstant::ARTIST_PER_PAGE,
                            Dispatch(std::move(error), std::move(success), OnResponse_SearchArtist));
}

void LumoSDK::GetSong(std::string songId, ErrorCallback error, SuccessCallback<SingleSongResponse> success) {
  gameService->GetSong(std::move(songId), Dispatch(std::move(error), std::move(success), OnResponse_GetSong));
}

// Only the final answer passes through `Dispatch`. Progress goes straight from the service to the
// caller's callback and never reaches `OnResponse_DownloadContent`.
void LumoSDK::DownloadContent(std::string slotId, std::string songId, ErrorCallback failure,
                              SuccessCallback<DownloadInfo> success, ProgressCallback progress) {
  gameService->DownloadContent(std::move(slotId), std::move(songId),
                               Dispatch(std::move(failure), std::move(success), OnResponse_DownloadContent),
                               std::move(progress));
}

void LumoSDK::SetOverrideData(std::string_view content, Delimiter delimiter) {
  gameService->SetOverrideData(content, delimiter);
}

void LumoSDK::SetSongParams(std::shared_ptr<const ISongReader> reader) {
  gameService->SetSongParams(std::move(reader));
}

void LumoSDK::SendEventSongRequest(const std::string& songId) { logService->SendEventSongRequest(songId); }

void LumoSDK::SendEventSongStart(const std::string& songId, int level, const std::string& unlock) {
  logService->SendEventSongStart(songId, level, unlock);
}

void LumoSDK::SendEventSongEnd(const std::string& songId, int level, const std::string& unlock) {
  logService->SendEventSongEnd(songId, level, unlock);
}

void LumoSDK::SendEventSongFail(const std::string& songId, int level, const std::string& unlock) {
  logService->SendEventSongFail(songId, level, unlock);
}

void LumoSDK::SendEventSongResult(const std::string& songId, int level, const std::string& unlock, int playtime) {
  logService->SendEventSongResult(songId, level, unlock, playtime);
}

void LumoSDK::SetUserVelId(const std::string& id) {
  LumoDebug::Log("SetFireBaseProperty_UserVelId: {}", id);
  logService->SetFireBaseProperty_UserVelId(id);
}

}  // namespace tessaly::content_sdk
