// The three questions to the content service: a page of songs, one song, a page of artists.
#include <algorithm>

#include "content_sdk/analytics/log_service.h"
#include "content_sdk/service/game_service.h"
#include "content_sdk/service/operation.h"
#include "content_sdk/service/song_list_cache.h"
#include "platform/base/text.h"
#include "platform/web/url.h"

namespace tessaly::content_sdk {
namespace {

using namespace HoneycombEvents;

// Each pair is appended in list order, and the address moves through AddQuery and back, so a later
// pair always extends what the earlier ones built.
std::string WithQuery(std::string url, const QueryPairs& pairs) {
  for (const auto& [key, value] : pairs) url = LumoExtensionMethods::AddQuery(std::move(url), key, value);
  return url;
}

// Turns the query's fields into text. Ids {"a", "b"} become "a,b", a Sort_Type of None becomes an
// empty value, and the flag becomes "true" or "false".
QueryPairs PairsOf(const SearchQuery& query, const std::string& language) {
  return {{"keyword", query.keyword},
          {"playlist", query.playlist},
          {"type", query.type},
          {"song_params_key", query.paramKey},
          {"song_params_value", query.paramValue},
          {"page_token", query.pageToken},
          {"sort_by", query.sortBy},
          {"sort_type", query.sortType == Sort_Type::None ? "" : EnumName(query.sortType)},
          {"only_playlist", query.isOnlyPlaylist ? "true" : "false"},
          {"id_list", Join(query.songIds, ",")},
          {"include_contents", Join(query.includeContentIds, ",")},
          {"language", language},
          {"limit", std::to_string(query.limit)},
          {"where", query.where},
          {"order_by", query.orderBy}};
}

template <class T>
SdkResponse<T> RefuseWithoutKey(Activity& span) {
  // Fail would give the span and the caller one text; here the two differ slightly, so the answer
  // is built by hand.
  span.FinishWith(ResultCode::InvalidAccessKey, "AccessKey is empty");
  return {ResultCode::InvalidAccessKey, std::string("AccessKey is empty.")};
}

/// Logs why there is no record.
template <class T>
std::optional<T> RecordOf(const HttpResponse& response) try {
  // A failed response is rejected before its body is looked at, so a failed request and an
  // unreadable body both end in the catch below and become an empty optional. Only Error is caught
  // here; another std::exception travels on to Deliver, which turns it into an ExceptionFlow
  // answer.
  if (response.HasError) throw Error("Response has error. {}", response.Problem());
  return ParseBody<T>(response.Data);
} catch (const Error& failure) {
  LumoDebug::Error("{}", failure.what());
  return std::nullopt;
}

/// The operation's span keeps why the service refused; the caller is later told the same for every cause.
void MarkRefusal(Activity& span, const HttpResponse& response) {
  if (response.StatusCode == 401) return span.FinishWith(ResultCode::HttpIsUnauthorized, "Http is unauthorized");
  span.FinishWith(ResultCode::HttpResponseError, response.Problem());
}

template <class T>
SdkResponse<T> NotFound(Activity& span) {
  return Fail<T>(span, ResultCode::ContentNotFound, "Song content is null");
}

DataRequest_Download DescribeSongCall(const std::string& songId, const std::string& url, int64_t size, int64_t start) {
  const int64_t end = Utils::UnixMilliseconds();
  // Held at 1 ms or more, because BytesPerSecond answers 0 for a duration of 0. A 5000-byte answer
  // that starts and ends in the same millisecond is thus reported as 5,000,000 bytes per second. A
  // clock set back during the call also gives 1 instead of a negative duration.
  const int64_t duration = std::max<int64_t>(end - start, 1);
  return {.data_type = "get_song",
          .start_time = start,
          .end_time = end,
          .duration = duration,
          .size = size,
          .speed = BytesPerSecond(size, duration),
          .link = url,
          .lumo_song_id = songId};
}

}  // namespace

Task<HttpResponse> GameService::TracedGet(std::string url, RestType type, Span call, CallFamily family) {
  // The tracing header is taken from the call's own span, and must be set before ExecuteApi sends
  // the request.
  SetTracingHeader(call->SetEndpoint(url));
  HttpResponse response = co_await ExecuteApi(url, type, call);
  call->SetStatusCode(response.StatusCode);
  // The status code above is recorded for failures too, but the tracing values only for an answer.
  // The failures that ResponseOf builds carry a default Observability, whose sampling value of 0
  // would otherwise replace the one held for this family.
  if (!response.HasError) {
    SetSamplingValue(family, response.observability.x_honeycomb_sampling_value);
    TraceServerTime(*call, response.observability);
  }
  co_return response;
}

void GameService::GetSearchSong(SearchQuery query, ResponseCallback<SearchSongResponse> callback) {
  const Span span = OpenSpan(LUMO_GET_SEARCH_SONG, CallFamily::Search);
  // Without a key the callback runs inside this call, before it returns, so the caller must be
  // ready for that. Otherwise Deliver calls back once the operation has ended.
  if (!HasAccessKey()) {
    return callback(Fail<SearchSongResponse>(*span, ResultCode::InvalidAccessKey, "No AccessKey to calling API"));
  }
  RunRoutine(this,
             Deliver(SendSearch(std::move(query), span), span, "Search song task exception: ", std::move(callback)));
}

Task<SdkResponse<SearchSongResponse>> GameService::SendSearch(SearchQuery query, Span span) {
  const std::string path = endpoint + "/search";
  const std::string url = WithQuery(path, PairsOf(query, language));
  const Span call = span->CreateChild(LUMO_CALL_API);
  call->SetSearchSongProperties(url, query);
  std::optional<SearchSongResponse> page = co_await ExecuteGetSearchSongApi(url, RestType::GET, span, call);
  // No record, whether from a failed request or an unreadable body, leads to the stored copy. The
  // event, the save and the sort below are then skipped.
  if (!page) co_return AnswerFromStoredList(query, *span);
  OverrideSongParam(*page, *span);
  call->FinishSpan();

  // ShouldCache is asked first, so nothing is written for a narrowed query. The save also has to
  // come before the page is moved into the answer at the end.
  const bool cached = SongList_ShouldCache(query) && SongList_SaveTo_FileCache(query, *page, *span);
  const std::string host = Utils::GetHost(path);
  const int count = int(page->data.size());
  logService.SendEvent_Search({.endpoint_path = path,
                               .endpoint_hostname = host,
                               .search_token = query.pageToken,
                               .result_count = page->total,
                               .result_per_page = count,
                               .result_cache_succeeded = cached});
  // Comes after the save without affecting it: a page that was saved had no songIds, and with an
  // empty list the sort leaves the order as it is.
  SortSongsBySongIds(*page, query.songIds);
  // The empty case is taken first because front() must not be called on an empty list. The JSON
  // text is built only when debugging is on.
  if (count == 0) {
    LumoDebug::Warning("Song response data is empty");
  } else if (LumoDebug::IsDebuggable()) {
    LumoDebug::Log("Song response, first song data: {}", ToJson(page->data.front()));
  }
  span->SetSearchSongParams(path, host, query.pageToken, page->total, count, cached);
  co_return Succeed(*span, std::move(*page));
}

Task<std::optional<SearchSongResponse>> GameService::ExecuteGetSearchSongApi(std::string url, RestType type, Span span,
                                                                             Span call) {
  const HttpResponse response = co_await TracedGet(url, type, call, CallFamily::Search);
  // Sets the code but does not finish the span, since SendSearch may still end the operation with
  // success from the stored list.
  if (response.HasError) span->SetResultCode(ResultCode::HttpResponseError);
  co_return RecordOf<SearchSongResponse>(response);
}

std::optional<SearchSongResponse> GameService::StoredPlaylist(std::string playlistId) {
  const Span span = OpenSpan(LUMO_GET_SEARCH_SONG, CallFamily::Search);
  // Takes the same path as a search whose request failed, but with no request made and a query
  // that holds just the playlist. The failure's code and message stay on the span; the caller gets
  // an empty optional.
  const SdkResponse<SearchSongResponse> stored = AnswerFromStoredList({.playlist = std::move(playlistId)}, *span);
  return stored.HasData() ? std::optional(stored.Data()) : std::nullopt;
}

SdkResponse<SearchSongResponse> GameService::AnswerFromStoredList(const SearchQuery& query, Activity& span) {
  const Span failure = span.CreateChild(LUMO_CALL_API_ERROR);
  std::optional<SearchSongResponse> page;
  if (SongList_ShouldCache(query)) page = SongList_LoadFrom_FileCache(query, *failure);
  // OverrideSongParam runs again on a loaded page, so a stored or shipped copy gets the same
  // treatment as a fresh answer.
  if (page) OverrideSongParam(*page, span.SetSearchResultFromCache(true));
  // This child span ends with ContentNotFound whether or not a page was found, and after the load,
  // whose own span lies under it. The outcome of the operation goes on `span` below.
  failure->FinishWith(ResultCode::ContentNotFound);

  if (!page) return Fail<SearchSongResponse>(span, ResultCode::ContentNotFound, "SearchSongResponse is null");
  return Succeed(span, std::move(*page));
}

void GameService::SortSongsBySongIds(SearchSongResponse& page, const std::vector<std::string>& songIds) {
  // The sort key is the song's first position in songIds, or -1 for a song not listed there, which
  // puts unlisted songs in front. With songIds {a, b, c}, a page {c, x, a} has the keys 2, -1, 0
  // and becomes {x, a, c}. Songs with equal keys keep the service's order.
  std::ranges::stable_sort(page.data, {}, [&](const SongData& song) {
    const auto found = std::ranges::find(songIds, song.id);
    return found == songIds.end() ? -1 : found - songIds.begin();
  });
}

std::string GameService::SongAddress(std::string_view songId) const {
  // Kept so that a song id cannot change which address is asked (unsafe input): it is percent-encoded, and a segment
  // of dots alone, which would be read as a step up the path, is spelled out.
  const bool dots = songId == "." || songId == "..";
  // Only an id that is exactly "." or ".." takes the Replace branch, so ".." becomes "%2E%2E";
  // "a..b" goes through PercentEncode.
  return endpoint + "/song/" + (dots ? Replace(songId, ".", "%2E") : PercentEncode(songId));
}

void GameService::GetSong(std::string songId, ResponseCallback<SingleSongResponse> callback) {
  const Span span = OpenSpan(LUMO_GET_SONG, CallFamily::Content);
  // Set ahead of the key check, so that a refused operation also shows which song was asked for.
  span->SetSongId(songId);
  if (!HasAccessKey()) return callback(RefuseWithoutKey<SingleSongResponse>(*span));
  RunRoutine(this,
             Deliver(SendGetSong(std::move(songId), span), span, "Get song task exception: ", std::move(callback)));
}

Task<SdkResponse<SingleSongResponse>> GameService::SendGetSong(std::string songId, Span span) {
  const std::string url = LumoExtensionMethods::AddQuery(SongAddress(songId), "language", language);
  const Span call = span->CreateChild(LUMO_CALL_API);
  call->SetSongId(songId);
  std::optional<SingleSongResponse> song = co_await ExecuteGetSongApi(url, RestType::GET, songId, span, call);
  // Unlike a search, a single song has no stored copy to fall back on, so a missing record ends
  // the operation here.
  if (!song) co_return NotFound<SingleSongResponse>(*span);
  OverrideSongParam(*song, *span);
  call->FinishSpan();
  span->CreateChild(LUMO_GET_SEARCH_SONG_SUCCESS);
  co_return Succeed(*span, std::move(*song));
}

Task<std::optional<SingleSongResponse>> GameService::ExecuteGetSongApi(std::string url, RestType type,
                                                                       std::string songId, Span span, Span call) {
  // Taken before the request is awaited, so the reported duration covers the whole wait for the
  // answer.
  const int64_t start = Utils::UnixMilliseconds();
  const HttpResponse response = co_await TracedGet(url, type, call, CallFamily::Content);
  if (response.HasError) {
    MarkRefusal(*span, response);
    logService.SendEvent_Download({.failure_reason = response.Problem()});
  }
  std::optional<SingleSongResponse> song = RecordOf<SingleSongResponse>(response);
  // At most one download event is sent per call. A failed request sent its reason above and yields
  // no record here, while an answer that arrives but cannot be parsed sends neither event. Size is
  // the declared length, so without one both size and speed are reported as 0.
  if (song) logService.SendEvent_Download(DescribeSongCall(songId, url, response.Size, start));
  co_return song;
}

void GameService::SearchArtist(std::string keyword, std::string pageToken, int limit,
                               ResponseCallback<ArtistResponse> callback) {
  const Span span = OpenSpan(LUMO_SEARCH_ARTIST, CallFamily::Content);
  if (!HasAccessKey()) return callback(RefuseWithoutKey<ArtistResponse>(*span));
  // The complete address is built here, so the operation needs neither the keyword nor the page
  // token later.
  const QueryPairs pairs = {
      {"keyword", keyword}, {"page_token", pageToken}, {"language", language}, {"limit", std::to_string(limit)}};
  RunRoutine(this, Deliver(SendSearchArtist(WithQuery(endpoint + "/artists", pairs), span), span,
                           "Search artist task exception: ", std::move(callback)));
}

Task<SdkResponse<ArtistResponse>> GameService::SendSearchArtist(std::string url, Span span) {
  const Span call = span->CreateChild(LUMO_CALL_API);
  std::optional<ArtistResponse> page = co_await ExecuteArtistApi(url, RestType::GET, span, call);
  if (!page) co_return NotFound<ArtistResponse>(*span);
  call->FinishSpan();
  // Records the service's total, not the number of artists on this page. It must precede Succeed,
  // which finishes the span and takes the page away.
  span->SetSearchResultCount(page->total);
  co_return Succeed(*span, std::move(*page));
}

Task<std::optional<ArtistResponse>> GameService::ExecuteArtistApi(std::string url, RestType type, Span span,
                                                                  Span call) {
  const HttpResponse response = co_await TracedGet(url, type, call, CallFamily::Content);
  // The reason goes on the span first, because RecordOf only logs it and returns nothing that
  // SendSearchArtist could tell causes apart by.
  if (response.HasError) MarkRefusal(*span, response);
  co_return RecordOf<ArtistResponse>(response);
}

}  // namespace tessaly::content_sdk
