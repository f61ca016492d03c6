/*
 * Binds the dialog rows to their columns and orders them once loaded; the kind stays a decimal in
 * the row and is converted at each call of `Type`.
 */
#include "progression/tables/config_popup_model.h"

#include <algorithm>

#include "platform/base/math.h"

namespace tessaly::progression {

DailyPopupType PopupTypeConverter(double number) { return DailyPopupType(TruncateToInt(number)); }

void PopupModel::Reflect(tessaly::Type<PopupModel>& type) {
  type.Field("Type", &PopupModel::typeNumber)
      .Field("Name", &PopupModel::Name)
      .Field("Priority", &PopupModel::Priority)
      .Field("SessionLimit", &PopupModel::SessionLimit)
      .Field("LifetimeLimit", &PopupModel::LifetimeLimit)
      .Field("Interval", &PopupModel::Interval)
      .Field("Optional", &PopupModel::Optional);
}

void ConfigPopupModel::OnDataLoaded() {
  // Stable, so rows of equal priority keep the table's order among themselves.
  std::ranges::stable_sort(records, std::greater(), [](const RecordPtr& row) { return row->Priority; });
}

}  // namespace tessaly::progression
