// A map that keeps its entries in the order of insertion, for data whose order a file or a peer can see.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

namespace tessaly {

/// Spelled like the standard maps. Lookup is linear, so it suits tens of entries; an insertion moves the others.
template <class Key, class Mapped>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Mapped;
  using value_type = std::pair<Key, Mapped>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> initial) {
    for (const auto& [key, value] : initial) (*this)[key] = value;
  }

  iterator begin() { return entries.begin(); }
  iterator end() { return entries.end(); }
  const_iterator begin() const { return entries.begin(); }
  const_iterator end() const { return entries.end(); }
  size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }

  iterator find(const auto& key) { return begin() + IndexOf(key); }
  const_iterator find(const auto& key) const { return begin() + IndexOf(key); }
  bool contains(const auto& key) const { return IndexOf(key) < size(); }
  Mapped& at(const auto& key) { return entries.at(IndexOf(key)).second; }
  const Mapped& at(const auto& key) const { return entries.at(IndexOf(key)).second; }

  Mapped& operator[](const Key& key) {
    const size_t index = IndexOf(key);
    return index < size() ? entries[index].second : entries.emplace_back(key, Mapped{}).second;
  }

  void erase(const auto& key) {
    if (const iterator entry = find(key); entry != end()) entries.erase(entry);
  }
  void clear() { entries.clear(); }

  bool operator==(const OrderedMap&) const = default;

 private:
  size_t IndexOf(const auto& key) const {
    size_t index = 0;
    while (index < size() && !(entries[index].first == key)) ++index;
    return index;
  }

  std::vector<value_type> entries;
};

}  // namespace tessaly
