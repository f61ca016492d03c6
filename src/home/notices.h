// The one-button popups of the home screen.
#pragma once

namespace tessaly::home {

/// Text ids.
struct Notice {
  int title = 0;
  int message = 0;
};

constexpr Notice kOffline{26, 28};
constexpr Notice kNoUploads{29, 40};
constexpr Notice kNoFreeDiamondsLeft{33, 34};

void ShowNotice(Notice notice);

}  // namespace tessaly::home
