// A song search that is set up step by step:
//
//     sdk->SearchSong_ByName("ode").SortBy(SortBy::Name, Sort_Type::ASC).OnSuccess({this, &List::Show}).Run();
#pragma once

#include "content_sdk/records.h"
#include "content_sdk/sdk_response.h"
#include "content_sdk/search_query.h"

namespace tessaly::content_sdk {

class LumoSDK;

/// What a search is set up with. The chained setters are members of `LumoSearchAction`, since an action is never
/// absent here; this holds what stands apart from any one action.
namespace LumoSearchExtensions {

/// The "sort_by" text of a key; empty for a value that has none.
std::string GetSortValue(SortBy key);

}  // namespace LumoSearchExtensions

/// `Run` takes a copy of the criteria and callbacks, so the action need not outlive it. One that is dropped without
/// having run says so in the log.
class LumoSearchAction {
 public:
  explicit LumoSearchAction(LumoSDK& sdk, SearchQuery query = {});
  LumoSearchAction(LumoSearchAction&& other) noexcept;
  ~LumoSearchAction();

  LumoSearchAction& Keyword(std::string text) { return Set(query.keyword, std::move(text)); }
  LumoSearchAction& ParamKey(std::string key) { return Set(query.paramKey, std::move(key)); }
  LumoSearchAction& ParamValue(std::string value) { return Set(query.paramValue, std::move(value)); }
  LumoSearchAction& InPlaylist(std::string id) { return Set(query.playlist, std::move(id)); }
  LumoSearchAction& Type(std::string type) { return Set(query.type, std::move(type)); }
  LumoSearchAction& PageToken(std::string token) { return Set(query.pageToken, std::move(token)); }
  LumoSearchAction& SongIds(std::vector<std::string> ids) { return Set(query.songIds, std::move(ids)); }
  LumoSearchAction& IncludeContentIds(std::vector<std::string> ids) {
    return Set(query.includeContentIds, std::move(ids));
  }
  LumoSearchAction& SortBy(content_sdk::SortBy key, Sort_Type direction);
  LumoSearchAction& SortBy_SongParam(Sort_Type direction, const std::string& paramKey);
  LumoSearchAction& IsOnlyPlaylist(bool only) { return Set(query.isOnlyPlaylist, only); }
  /// A template, or a text literal would be taken for a bool.
  LumoSearchAction& Where(std::same_as<bool> auto isOnlyPlaylist) { return IsOnlyPlaylist(isOnlyPlaylist); }
  LumoSearchAction& Where(std::string condition) { return Set(query.where, std::move(condition)); }
  LumoSearchAction& OrderBy(std::string order) { return Set(query.orderBy, std::move(order)); }
  LumoSearchAction& Limit(int limit) { return Set(query.limit, limit); }
  LumoSearchAction& OnSuccess(SuccessCallback<SearchSongResponse> action) {
    return Set(searchSuccess, std::move(action));
  }
  LumoSearchAction& OnError(ErrorCallback action) { return Set(searchError, std::move(action)); }

  const SearchQuery& Query() const { return query; }
  /// Sends the search. The answer goes to one of the callbacks, and then to `LumoSDK::OnResponse_SearchSong`.
  void Run();

 private:
  template <class T>
  LumoSearchAction& Set(T& field, T value) {
    field = std::move(value);
    return *this;
  }

  Ref<LumoSDK> sdk;
  SearchQuery query;
  ErrorCallback searchError;
  SuccessCallback<SearchSongResponse> searchSuccess;
  std::string code;  ///< Leads this action's log lines.
  bool executed = false;
};

}  // namespace tessaly::content_sdk
