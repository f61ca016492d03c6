// The criteria of one song search.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/constants.h"

namespace tessaly::content_sdk {

/// An empty criterion is not sent.
struct SearchQuery {
  std::string keyword;
  std::string playlist;
  std::string type;  ///< One of `LumoSearchType`.
  std::string paramKey;
  std::string paramValue;
  std::vector<std::string> songIds;  ///< The answer comes in this order.
  std::vector<std::string> includeContentIds;
  std::string pageToken;
  std::string sortBy;
  Sort_Type sortType = Sort_Type::None;
  bool isOnlyPlaylist = false;
  std::string where;
  std::string orderBy;
  int limit = LumoConstant::SONG_PER_PAGE;
};

}  // namespace tessaly::content_sdk
