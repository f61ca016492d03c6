// A configuration table: typed records read from tab-separated text, with indices over their fields.
//
//     class LevelTable : public GConfigDataTable<Level> {
//       void OnDataLoaded() override { RebuildIndexField<int>("level"); }
//     };
//     std::shared_ptr<Level> third = table.FindRecordByIndex("level", 3);
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/tables/config_data_table.h"
#include "platform/base/error.h"
#include "platform/data/table.h"
#include "platform/reflect/reflect.h"

namespace tessaly::core {

/// The record's reflected fields are the columns, in order.
template <class Record>
class GConfigDataTable : public IConfigDataTable {
 public:
  using RecordPtr = std::shared_ptr<Record>;
  using RecordList = std::vector<RecordPtr>;

  /// The records under each value of one field. `Key` is `int` or `std::string`.
  template <class Key>
  class IndexField {
   public:
    void Add(const Key& key, const RecordPtr& record) {
      const auto [place, isNew] = entries.try_emplace(key, Entry{record, nullptr});
      if (isNew) return;
      Entry& entry = place->second;
      if (!entry.several) entry.several = std::make_shared<RecordList>(1, std::exchange(entry.single, nullptr));
      entry.several->push_back(record);
    }

    RecordPtr First(const Key& key) const {
      const Entry& entry = At(key);
      return entry.several && !entry.several->empty() ? entry.several->front() : entry.single;
    }

    std::shared_ptr<RecordList> All(const Key& key) const {
      const Entry& entry = At(key);
      return entry.single ? std::make_shared<RecordList>(1, entry.single) : entry.several;
    }

   private:
    struct Entry {
      RecordPtr single;
      std::shared_ptr<RecordList> several;
    };

    const Entry& At(const Key& key) const {
      static const Entry absent;
      const auto place = entries.find(key);
      return place == entries.end() ? absent : place->second;
    }

    std::unordered_map<Key, Entry> entries;
  };

  explicit GConfigDataTable(std::string name = {}) : IConfigDataTable(std::move(name)) {}

  int Count() const { return int(records.size()); }
  bool IsEmpty() const { return records.empty(); }
  auto begin() const { return records.begin(); }
  auto end() const { return records.end(); }

  /// Does nothing to an empty table. Throws when the record has no such member or it is no `Key`.
  template <class Key>
  void RebuildIndexField(std::string_view fieldName) {
    if (records.empty()) return;
    const Member* field = ClassOf<Record>().FindMember(fieldName);
    if (!field) throw Error("Field [{}] not found", fieldName);
    IndexField<Key> index;
    for (const RecordPtr& record : records) {
      index.Add(field->Get(Instance(record.get(), ClassOf<Record>())).template As<Key>(), record);
    }
    indices.insert_or_assign(std::string(fieldName), std::move(index));
  }

  bool IsFieldIndexed(std::string_view fieldName) const { return indices.contains(fieldName); }

  /// The first record with that key, or null. Throws when there is no such index or its keys have another type.
  template <class Key>
  RecordPtr FindRecordByIndex(std::string_view indexName, const Key& key) const {
    return IndexNamed<KeyOf<Key>>(indexName, "1", ": ", "Index type and search key mismatch").First(KeyOf<Key>(key));
  }

  /// Every record with that key, or null. A repeated key gives the index's own list, so a new order stays.
  template <class Key>
  std::shared_ptr<RecordList> FindRecordsByIndex(std::string_view indexName, const Key& key) const {
    return IndexNamed<KeyOf<Key>>(indexName, "2", "", "Index type mismatch").All(KeyOf<Key>(key));
  }

  /// In load order.
  RecordList records;

 private:
  template <class Key>
  using KeyOf = std::conditional_t<std::is_convertible_v<Key, std::string_view>, std::string, int>;

  void AppendRecords(std::string_view content) final {
    for (RecordPtr& record : ReadTable<Record>(content)) records.push_back(std::move(record));
  }

  void DropRecords() final { records.clear(); }

  template <class Key>
  const IndexField<Key>& IndexNamed(std::string_view indexName, const char* lookup, const char* separator,
                                    const char* mismatch) const {
    const auto place = indices.find(indexName);
    if (place == indices.end()) {
      throw Error("Index not found {}{}{}", lookup, indexName.empty() ? "." : separator, indexName);
    }
    const auto* index = std::get_if<IndexField<Key>>(&place->second);
    if (!index) throw Error("{}", mismatch);
    return *index;
  }

  std::map<std::string, std::variant<IndexField<int>, IndexField<std::string>>, std::less<>> indices;
};

}  // namespace tessaly::core
