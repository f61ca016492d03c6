// The days of the reward calendar: their models, their rows, and the binder that shows whether one can be claimed.
#pragma once

#include "platform/canvas/image.h"
#include "ui/binding/binder_base.h"
#include "ui/binding/ui_host_module.h"

namespace tessaly::progression {

NAMED_ENUM(DailyRewardStatus, NOT_CLAIM, CLAIMABLE, CLAIMED);

struct CalendarDayModel : ui::ObservableModel {
  static void Reflect(Type<CalendarDayModel>& type);

  int Day = 0;
  DailyRewardStatus Status = DailyRewardStatus::NOT_CLAIM;
};

struct DailyRewardModel : CalendarDayModel {
  static void Reflect(Type<DailyRewardModel>& type);

  /// The name of the prize's sprite.
  std::string Currency() const { return IsDiamond ? "diamond" : "coin"; }

  bool IsDiamond = false;
  int Value = 0;
};

struct DailyRewardSongModel : CalendarDayModel {
  static void Reflect(Type<DailyRewardSongModel>& type);

  int Id = 0;
  std::string SongName;
  std::string Author;
  std::string Uploader;
  bool IsUpload = false;
  std::string CategoryName = "null";
};

class DailyRewardModule : public ui::UIHostModule<DailyRewardModel> {
 public:
  static void Reflect(Type<DailyRewardModule>& type);

  void OnClaim();
};

class DailyRewardSongModule : public ui::UIHostModule<DailyRewardSongModel> {
 public:
  static void Reflect(Type<DailyRewardSongModule>& type);

  void OnClaim();
  /// The song may be played whatever the day's status.
  void OnClickPlayButtonClick();
};

class DailyRewardStatusBinder : public ui::BinderBase {
 public:
  static void Reflect(Type<DailyRewardStatusBinder>& type);

 private:
  void OnBind() override { Bind(value, &DailyRewardStatusBinder::OnUpdateValue); }
  void OnUpdateValue(DailyRewardStatus status);

  Ref<Image> dayImage;
  Ref<Node> claimBtn;  ///< Has a button, and an image with a gradient.
  Ref<Node> claimedIcon;
  Ref<Node> premium;  ///< Optional; shown while the day can be claimed.
  ui::BindingField value{"int"};
};

}  // namespace tessaly::progression
