// A form of optional fields that becomes one song search. It checks nothing: the server judges what was typed.
#pragma once

#include "content_sdk/lumo_search_action.h"
#include "content_sdk/sample/popups/popup.h"
#include "platform/base/event.h"
#include "platform/canvas/canvas_group.h"
#include "platform/canvas/controls/dropdown.h"
#include "platform/canvas/controls/input_field.h"
#include "platform/canvas/controls/toggle.h"
#include "platform/reflect/reflect.h"

namespace tessaly::content_sdk::sample {

class Popup_Search : public ScenePopup {
 public:
  static void Reflect(Type<Popup_Search>& type);

  void OnDropdown_Type(int position) { index = position; }
  void OnDropdown_SortBy(int position);
  void OnToggle_Sort(bool on) { groupSort->interactable = on; }
  void OnClick_Cancel() { Hide(); }
  void OnClick_Search();

  /// With a search that has not run yet.
  Event<LumoSearchAction&> OnSearch;

 private:
  void OnStarted() override;
  LumoSearchAction StartSearch() const;
  void AddSort(LumoSearchAction& action) const;

  // Set by the template.
  Ref<InputField> ipfKeyword, ipfParamKey, ipfParamValue, ipfWhere_ParamKey, ipfWhere_ParamValue;
  Ref<InputField> ipfSortParamKey, ipfPlaylistId, ipfIncludeContents;
  Ref<Dropdown> drdWhere, drdType, drdSortBy, drdSortType;
  Ref<CanvasGroup> groupSort;
  Ref<Toggle> tglSort, tglInPlaylist;

  int index = 0;  ///< In the list of search types.
};

}  // namespace tessaly::content_sdk::sample
