/*
 * The loading calls all end in LoadFromString, which passes the text to the derived table's
 * AppendRecords. Outside an append it completes the load at once; inside one, completion waits for
 * EndLoadAppend, so OnDataLoaded runs once over the records of every text.
 */
#include "core/tables/config_data_table.h"

#include "core/util/scene_object_utils.h"
#include "platform/base/error.h"
#include "platform/base/log.h"

namespace tessaly::core {

// Looks at the object's dynamic type, so a derived table reports its own class.
std::string IConfigDataTable::GetName() const { return name.empty() ? TypeName(typeid(*this)) : name; }

void IConfigDataTable::EndLoadAppend() {
  if (!isAppendLoading) return;
  CompleteLoad();
  isAppendLoading = false;
}

// An empty text is refused before Clear and leaves the old records in place; a text that does not
// parse fails after it.
void IConfigDataTable::LoadFromString(std::string_view content) {
  if (content.empty()) throw Error("Content is null or empty");
  if (!isAppendLoading && isLoaded) Clear();
  AppendRecords(content);
  if (!isAppendLoading) CompleteLoad();
}

void IConfigDataTable::LoadFromAsset(const std::optional<std::string>& asset) {
  if (!asset) throw Error("Asset data is invalid");
  LoadFromString(*asset);
}

void IConfigDataTable::LoadFromAssetPath(std::string_view path) {
  if (path.empty()) throw Error("Asset path is null or empty");
  LoadFromAsset(NxSceneObjectUtils::LoadTextAsset(path));
}

bool IConfigDataTable::AppendConfigFromData(std::string_view data) {
  try {
    BeginLoadAppend();
    LoadFromString(data);
    EndLoadAppend();
    return true;
  } catch (const std::exception& error) {
    Log::Error("Fail To Parse configSongData:{}\n{}", error.what(), data);
    return false;
  }
}

void IConfigDataTable::Clear() {
  DropRecords();
  isLoaded = false;
}

void IConfigDataTable::CompleteLoad() {
  // Set before the hook, so OnDataLoaded already sees a loaded table.
  isLoaded = true;
  OnDataLoaded();
}

}  // namespace tessaly::core
