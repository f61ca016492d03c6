/*
 * Collects the criteria and callbacks of one song search and hands them to `LumoSDK::SendSearch`
 * when `Run` is called. Setters write into the query and return the action, so calls can be
 * chained. The `executed` flag ties `Run`, the move constructor and the destructor together, so
 * that a search nobody ran shows up in the log.
 */
#include "content_sdk/lumo_search_action.h"

#include "content_sdk/base/utils.h"
#include "content_sdk/lumo_sdk.h"

namespace tessaly::content_sdk {

std::string LumoSearchExtensions::GetSortValue(SortBy key) {
  using namespace LumoSortBy;
  // Indexed by the enum's value, so the order must match `SortBy`. A negative value turns into a
  // huge `size_t` and fails the range check too.
  constexpr std::array kTexts = {NAME, DURATION, SPEED, BIT_RATES, SONG_PARAMS};
  return size_t(key) < kTexts.size() ? kTexts[size_t(key)] : "";
}

LumoSearchAction::LumoSearchAction(LumoSDK& sdk, SearchQuery query)
    : sdk(&sdk), query(std::move(query)), code(fmt::format("[{}] ", Utils::RandomCode(1))) {
  LumoDebug::Log("{}SearchAction is created", code);
}

// The source is marked as executed, so its destructor stays silent, and the new action inherits
// the duty to run.
LumoSearchAction::LumoSearchAction(LumoSearchAction&& other) noexcept
    : sdk(std::move(other.sdk)),
      query(std::move(other.query)),
      searchError(std::move(other.searchError)),
      searchSuccess(std::move(other.searchSuccess)),
      code(std::move(other.code)),
      executed(std::exchange(other.executed, true)) {}

LumoSearchAction::~LumoSearchAction() {
  if (!executed) LumoDebug::Error("{}SearchAction is NOT executed. Please invoke method Run to execute it", code);
}

LumoSearchAction& LumoSearchAction::SortBy(content_sdk::SortBy key, Sort_Type direction) {
  return Set(query.sortBy, LumoSearchExtensions::GetSortValue(key)).Set(query.sortType, direction);
}

LumoSearchAction& LumoSearchAction::SortBy_SongParam(Sort_Type direction, const std::string& paramKey) {
  return Set(query.sortBy, LumoConstant::SONG_PARAM_PREFIX + paramKey).Set(query.sortType, direction);
}

void LumoSearchAction::Run() {
  executed = true;
  // Kept against a crash: logged before the search, since an answer that comes inside the call may destroy this action.
  LumoDebug::Log("{}SearchAction is executed", code);
  sdk->SendSearch(query, searchError, searchSuccess);
}

}  // namespace tessaly::content_sdk
