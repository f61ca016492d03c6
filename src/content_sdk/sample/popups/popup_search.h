// A form of optional fields that becomes one song search. It checks nothing: the server judges what was typed.
#pragma once

#include <string>
#include <vector>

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
  void AddSort(LumoSearchAction& action) const;

  // Set by the template.
  Ref<InputField> ipfKeyword, ipfParamKey, ipfParamValue, ipfWhere_ParamKey, ipfWhere_ParamValue;
  Ref<InputField> ipfSortParamKey, ipfPlaylistId, ipfIncludeContents;
  Ref<Dropdown> drdWhere, drdType, drdSortBy, drdSortType;
  Ref<CanvasGroup> groupSort;
  Ref<Toggle> tglSort, tglInPlaylist;

  int index = 0;  ///< In the list of search types.

  /// The options of the type, sort field, sort direction and operator lists; the middle two in the order of their
  /// enums.
  inline static const std::vector<std::string> sType{"Name", "Artist Name", "Artist Id", "Genre", "Mood", "Tag"},
      sSortBy{"Name", "Duration", "Speed", "Bit Rates", "Song Param"}, sSortType{"None", "Asc", "Desc"},
      sComparision{"=", ">", ">=", "<", "<="};
};

}  // namespace tessaly::content_sdk::sample
