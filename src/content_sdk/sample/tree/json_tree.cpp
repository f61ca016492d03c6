/*
 * Turns JSON text into a dictionary of records keyed by dotted path, and that dictionary into rows
 * of a tree view. ReadJson has to run before SetupTree, which makes a branch for each path; later
 * clicks and suffixes find their record again by the row's path. One popup builds its tree once
 * from a resource. The song view rebuilds its tree in a delayed routine whenever it gets a new
 * record, and adds suffixes and two key filters.
 */
#include "content_sdk/sample/tree/json_tree.h"

#include <algorithm>
#include <deque>

#include "content_sdk/base/utils.h"
#include "content_sdk/sample/common/sample_app.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/data/assets.h"
#include "platform/data/json.h"
#include "platform/device/device.h"
#include "platform/reflect/reflect.h"
#include "platform/time/time.h"

namespace tessaly::content_sdk::sample {

namespace {

// The dot has to agree with the tree's Delimiter, at which GetAllKeys splits these paths again.
// The root's path is empty, so its members keep their bare names: "artists" first, then
// "artists.0".
std::string Below(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }

// Kept against a plainly wrong result: a walk over every row would show the rows of an expanded branch that lies
// inside a collapsed one, under a row that is hidden.
void RestoreExpansion(ViewItem& item) {
  item.SetExpand(item.IsExpanded());
  if (!item.IsExpanded()) return;
  for (const Ref<ViewItem>& child : item.Children()) RestoreExpansion(*child);
}

}  // namespace

void JsonTree::Reflect(Type<JsonTree>& type) {
  type.Field("treeview", &JsonTree::treeview)
      .Field("itemRef", &JsonTree::itemRef)
      .Field("txtKey", &JsonTree::txtKey)
      .Field("txtContent", &JsonTree::txtContent)
      .Field("contentUI", &JsonTree::contentUI)
      .Method("OnClick_Content_Close", &JsonTree::OnClick_Content_Close)
      .Method("OnClick_Content_Copy", &JsonTree::OnClick_Content_Copy);
}

void JsonTree::ReadJson(std::string_view json, Elements elements) {
  const double start = Time::Real();
  const auto root = FromJson<Value>(json);
  dict.clear();
  // Walks the JSON breadth first. The queue holds pointers into root, which therefore has to stay
  // alive and unchanged until the loop ends.
  std::deque<std::pair<std::string, const Value*>> queue{{"", &root}};
  for (; !queue.empty(); queue.pop_front()) {
    const ValueMap* members = queue.front().second->Peek<ValueMap>();
    // Only objects are opened here. Plain values end the walk, and an array's elements were queued
    // by the member that holds the array.
    if (!members) continue;
    for (const auto& [name, node] : *members) {
      // Null members get no record, and so no row.
      if (node.IsNone()) continue;
      const std::string path = Below(queue.front().first, name);
      dict[path] = JsonNodeData::Create(name, node);
      queue.emplace_back(path, &node);
      const Values* array = node.Peek<Values>();
      for (size_t i = 0; array && i < array->size(); ++i) {
        const std::string index = std::to_string(i);
        const std::string elementPath = Trim(path).empty() ? index : Below(path, index);
        // For {"artists":[{"id":"7"}]} the paths are "artists" and "artists.0.id". Listed adds a
        // record for "artists.0" as well, marked as an element, which SuffixOf needs; Implied
        // leaves that level to be understood from the longer path.
        if (elements == Elements::Listed) dict[elementPath] = {index, ValueMap(), DataType::Object, true};
        queue.emplace_back(elementPath, &(*array)[i]);
      }
    }
  }
  Log::Info("Parse json success, elapsedTime: {}", float(Time::Real() - start));
}

void JsonTree::OnItemCreated(TreeViewItem& item) {
  item.OnItemSelected.Add(this, &JsonTree::OnSelected);
  item.OnItemDeselected.Add(this, &JsonTree::OnDeselected);
}

void JsonTree::SetupTree() {
  const double start = Time::Real();
  for (const auto& [path, record] : dict) {
    // The last row of the branch is the one for the path itself, so it is the one that gets the
    // record's type and value.
    const auto row = treeview->CreateBranch(path, itemRef).back().As<TreeViewItem_Json>();
    row->SetType(record.type);
    // Objects and arrays stop here: only plain values get a text and an action that opens the
    // content panel.
    if (!record.IsPlain()) continue;
    row->SetValue(record.ValueText());
    row->ActionEvent.Add(this, [this, row] { OnItemActionClicked(*row); });
  }
  treeview->Refresh();
  treeview->ExpandLevel(0);
  Log::Info("Build tree success, elapsedTime: {}", float(Time::Real() - start));
}

void JsonTree::Reveal(const ViewItem::Items& rows) {
  for (const Ref<ViewItem>& top : treeview->Children()) top->GetNode().SetActive(false);
  for (Ref<ViewItem> row : rows) {
    // Climbs from a match to the top and switches on each row passed, since a row under a hidden
    // parent would not be seen. A match at "artists.0.id" shows "id", "0" and "artists". The climb
    // stops at the tree's root, which has no parent. The loop variable is a copy because the climb
    // reassigns it.
    for (; row->Parent(); row = Ref(row->Parent())) row->GetNode().SetActive(true);
  }
}

void JsonTree::RefreshTree() { RestoreExpansion(*treeview); }

void JsonTree::OnItemActionClicked(const TreeViewItem& item) {
  // A row can outlast its record: ReadJson clears the dictionary at once, while the old rows are
  // deleted later.
  if (!dict.contains(item.Path())) return;
  txtKey->SetText(item.Key());
  txtContent->SetText(dict.at(item.Path()).ValueText());
  contentUI->SetActive(true);
}

void JsonTree::OnClick_Content_Copy() { Device::SetClipboard(txtContent->Text()); }

REGISTER_CLASS(Popup_TreeviewJson);

void Popup_TreeviewJson::Reflect(Type<Popup_TreeviewJson>& type) {
  type.Base<JsonTree>()
      .Field("text", &Popup_TreeviewJson::text)
      .Method("OnClick_Filter", &Popup_TreeviewJson::OnClick_Filter)
      .Method("OnClick_Unfilter", &Popup_TreeviewJson::OnClick_Unfilter)
      .Method("OnClick_Back", &Popup_TreeviewJson::OnClick_Back);
}

void Popup_TreeviewJson::OnStarted() {
  // Hooked up before SetupTree, so that the rows it creates get their selection handlers.
  treeview->OnItemCreated.Add(this, &JsonTree::OnItemCreated);
  ReadJson(Resources::Read(text).value(), Elements::Implied);
  SetupTree();
}

Routine Popup_TreeviewJson::DelayFilter() {
  co_await Seconds(0.1f);
  Reveal(treeview->SearchChild("duration"));
}

void Popup_TreeviewJson::OnClick_Back() { LeaveForScene(kMainScene); }

REGISTER_CLASS(SongDataJsonUI);

void SongDataJsonUI::Reflect(Type<SongDataJsonUI>& type) {
  type.Base<JsonTree>()
      .Field("drdFilter_1", &SongDataJsonUI::drdFilter_1)
      .Field("drdFilter_2", &SongDataJsonUI::drdFilter_2)
      .Method("OnDropdown_Filter_1", &SongDataJsonUI::OnDropdown_Filter_1)
      .Method("OnDropdown_Filter_2", &SongDataJsonUI::OnDropdown_Filter_2);
}

void SongDataJsonUI::SetJsonData(std::string_view json) {
  ReadJson(json, Elements::Listed);
  GetAllKeys();
  // Kept against a plainly wrong result: while the raw view is shown no routine can start here, and the tree would go
  // on showing the record from before; it is rebuilt when it is shown again.
  rowsAreStale = true;
  // A rebuild still waiting from an earlier record would otherwise go on and run SetupTree next to
  // the new one.
  StopAllRoutines();
  if (IsActiveAndEnabled()) StartRoutine(DelaySetupTree());
}

void SongDataJsonUI::OnStarted() { treeview->OnItemCreated.Add(this, &JsonTree::OnItemCreated); }

void SongDataJsonUI::OnEnabled() {
  if (rowsAreStale) StartRoutine(DelaySetupTree());
}

void SongDataJsonUI::GetAllKeys() {
  // The empty first entry is the choice of no filter, as DoFilter drops blank keys. A path
  // "artists.0.id" adds "artists", "0" and "id", each once. The order matters: ChooseFilter uses a
  // dropdown's index as an index into this list.
  filterKeys.assign(1, "");
  for (const auto& entry : dict) {
    for (const std::string& part : Split(entry.first, treeview->Delimiter)) {
      if (std::ranges::find(filterKeys, part) == filterKeys.end()) filterKeys.push_back(part);
    }
  }
  for (const Ref<Dropdown>& list : {drdFilter_1, drdFilter_2}) list->SetOptions(filterKeys);
}

Routine SongDataJsonUI::DelaySetupTree() {
  treeview->DeleteAllChildren();
  co_await Seconds(0.1f);
  SetupTree();
  co_await Seconds(0.2f);
  RefreshElementLabel();
  // Cleared as the last step, so a rebuild that is stopped midway leaves the flag set and
  // OnEnabled starts it again.
  rowsAreStale = false;
}

void SongDataJsonUI::RefreshElementLabel() {
  for (const Ref<ViewItem>& item : treeview->Subtree()) {
    if (const auto row = item.As<TreeViewItem_Json>()) row->SetSuffix(SuffixOf(*row));
  }
}

// An array of three gives " [3]". An element whose first member is an id of 7 gives "    : " and
// that value, or a count if that member is itself an array. Rows without a record, elements
// without children and other rows get no suffix.
std::string SongDataJsonUI::SuffixOf(const ViewItem& row) const {
  auto entry = dict.find(row.Path());
  // An element is known by its first member.
  const bool byMember = entry != dict.end() && entry->second.isElement && !row.Children().empty();
  if (byMember) entry = dict.find(row.Children().front()->Path());
  if (entry == dict.end()) return "";
  if (const Values* array = entry->second.node.Peek<Values>()) return fmt::format(" [{}]", array->size());
  return byMember ? "    : " + entry->second.ValueText() : "";
}

void SongDataJsonUI::ChooseFilter(const Dropdown& list, std::string& filterKey) {
  // The cast turns a negative index into a huge one, so this single test rejects both ends of the
  // range.
  if (size_t(list.GetValue()) >= filterKeys.size()) return;
  filterKey = filterKeys[list.GetValue()];
  DoFilter();
}

void SongDataJsonUI::DoFilter() {
  std::vector keys{filterKey1, filterKey2};
  std::erase_if(keys, Utils::IsBlank);
  // With no key left the filter is off, and the rows return to the expansion they had.
  if (keys.empty()) return RefreshTree();
  for (const Ref<ViewItem>& item : treeview->Subtree()) {
    // Reveal hides only the top rows itself, so the deeper ones are hidden here first; otherwise
    // rows from the previous view would stay beside the matches. The root is left on, because
    // hiding it would hide the whole tree.
    if (item->Parent()) item->GetNode().SetActive(false);
  }
  Reveal(treeview->SearchChild(keys));
}

}  // namespace tessaly::content_sdk::sample
