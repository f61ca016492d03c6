// JSON documents as trees: the demo of the tree view, and the tree of a song's record.
/// A tree with a row for each path of a document, and a panel that shows one value in full.
#pragma once

#include <string>
#include <vector>

#include "content_sdk/sample/tree/tree_rows.h"
#include "content_sdk/sample/tree/tree_view.h"
#include "platform/base/ordered_map.h"
#include "platform/canvas/controls/dropdown.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace tessaly::content_sdk::sample {

class JsonTree : public Component {
 public:
  static void Reflect(Type<JsonTree>& type);

  void OnClick_Content_Close() { contentUI->SetActive(false); }
  void OnClick_Content_Copy();

  /// Listens to each new row's selection. Selecting a row changes nothing on these screens.
  void OnItemCreated(TreeViewItem& item);
  void OnSelected(TreeViewItem&) {}
  void OnDeselected(TreeViewItem&) {}

 protected:
  /// Without a record of its own, an element of an array appears only through its members.
  enum class Elements { Implied, Listed };

  /// Fills `dict`, breadth first. Nulls are left out, and so is whatever lies in an array that is no object's member.
  void ReadJson(std::string_view json, Elements elements);
  void SetupTree();
  /// Hides the top level, then shows these rows and the rows above them.
  void Reveal(const ViewItem::Items& rows);
  /// Shows what the rows' expansion says, and so undoes a filter.
  void RefreshTree();

  // Set by the template.
  Ref<TreeView> treeview;
  Ref<TreeViewItem_Json> itemRef;
  Ref<Label> txtKey, txtContent;
  Ref<Node> contentUI;

  OrderedMap<std::string, JsonNodeData> dict;  ///< By path. Of two nodes with one path, the later counts.

 private:
  void OnItemActionClicked(const TreeViewItem& item);
};

/// The screen that shows a built-in document.
class Popup_TreeviewJson : public JsonTree {
 public:
  static void Reflect(Type<Popup_TreeviewJson>& type);

  void OnClick_Filter() { StartRoutine(DelayFilter()); }
  void OnClick_Unfilter() { RefreshTree(); }
  void OnClick_Back();

 private:
  void OnStarted() override;
  Routine DelayFilter();

  // Set by the template.
  std::string text;  ///< The name of the resource.
};

/// A song's record, with two drop-downs that filter it by field name.
class SongDataJsonUI : public JsonTree {
 public:
  static void Reflect(Type<SongDataJsonUI>& type);

  /// While the tree is hidden, its rows are built when it is next shown.
  void SetJsonData(std::string_view json);
  void OnDropdown_Filter_1() { ChooseFilter(*drdFilter_1, filterKey1); }
  void OnDropdown_Filter_2() { ChooseFilter(*drdFilter_2, filterKey2); }

 private:
  void OnStarted() override;
  void OnEnabled() override;
  void GetAllKeys();
  Routine DelaySetupTree();
  void RefreshElementLabel();
  std::string SuffixOf(const ViewItem& row) const;
  void ChooseFilter(const Dropdown& list, std::string& filterKey);
  void DoFilter();

  // Set by the template.
  Ref<Dropdown> drdFilter_1, drdFilter_2;

  std::vector<std::string> filterKeys;
  std::string filterKey1, filterKey2;
  bool rowsAreStale = false;
};

}  // namespace tessaly::content_sdk::sample
