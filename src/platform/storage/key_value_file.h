// A small map kept as one JSON object in one file: what the preferences and the secure store are made of.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/storage/kept_save.h"

namespace tessaly {

class KeyValueFile {
 public:
  using Value = std::variant<int, float, std::string>;

  /// Loads the file, or sets a damaged one aside and loads its last good copy, if it keeps one, or starts empty. An
  /// empty map, or a value that is not a number or a text, is damage. With a `sealKey` the file is enciphered and only
  /// its owner may read it.
  explicit KeyValueFile(std::filesystem::path path, Bytes sealKey = {}, KeptSave::Copy copy = KeptSave::Copy::None);
  /// A map in memory alone, which saves nowhere, for a file that must be left as it is.
  KeyValueFile() = default;

  /// `fallback` when the key is missing or holds another type.
  template <class T>
  T Get(std::string_view key, T fallback) const {
    const auto entry = values.find(key);
    const T* value = entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
    return value ? *value : fallback;
  }

  /// The value itself, until the key is next changed; null when it is missing or holds another type.
  template <class T>
  const T* Find(std::string_view key) const {
    const auto entry = values.find(key);
    return entry == values.end() ? nullptr : std::get_if<T>(&entry->second);
  }

  bool Has(std::string_view key) const { return values.contains(key); }
  void Set(std::string_view key, Value value);
  /// Makes room for `key`, not yet set, so that setting it to a number allocates nothing. Changes nothing that can be
  /// read or saved.
  void Reserve(std::string_view key);
  void Delete(std::string_view key);
  void DeleteAll();

  /// Writes if anything has changed. A failure is logged, and the changes wait for the next call. False, and no log,
  /// for a map in memory alone.
  bool Save();
  /// The same on a worker, so that the frame does not wait for the disk.
  void SaveSoon();

 private:
  struct Writer;

  void Load(ByteView stored);
  /// Nothing when there are no values: the file is then removed rather than left as an empty map.
  std::optional<Bytes> Content() const;

  Bytes sealKey;
  std::map<std::string, Value, std::less<>> values;
  /// Entries made by `Reserve`, out of the map.
  std::vector<decltype(values)::node_type> spare;
  std::shared_ptr<Writer> writer;
  bool changed = false;
};

}  // namespace tessaly
