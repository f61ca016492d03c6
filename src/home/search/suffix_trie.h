// An index that finds values by any part of the words that they were added under.
//
//     SuffixTrie<Song> index;
//     index.Add("night", song);
//     index.Retrieve("igh");  // {song}
#pragma once

#include <algorithm>
#include <map>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::home {

/// The trie itself, over numbers that stand for the values. Texts are UTF-8 and compared exactly.
class SuffixIndex {
 public:
  /// Suffixes of fewer than `minSuffixLength` characters are not stored.
  explicit SuffixIndex(int minSuffixLength) : minSuffixLength(minSuffixLength) {}

  void Add(std::string_view word, int id);
  /// The ids with a word that contains `query`, ascending and each once. An empty query finds none.
  const std::vector<int>& Find(std::string_view query) const;

 private:
  static constexpr int kNone = -1;

  /// Holds the ids of all the suffixes that pass through it, so that a lookup costs only the query's length.
  struct Branch {
    char byte = 0;
    int firstChild = kNone;
    int nextSibling = kNone;
    std::vector<int> ids;
  };

  int ChildOf(int parent, char byte) const;
  void AddSuffix(std::string_view suffix, int id);

  int minSuffixLength;
  std::vector<Branch> branches{1};
};

/// `T` is a cheap, ordered handle, such as a `std::shared_ptr`.
template <class T>
class SuffixTrie {
 public:
  explicit SuffixTrie(int minSuffixLength = 1) : index(minSuffixLength) {}

  void Add(std::string_view word, const T& value) {
    const auto [entry, isNew] = idOf.try_emplace(value, int(values.size()));
    if (isNew) values.push_back(value);
    index.Add(word, entry->second);
  }

  /// Each value with a word that contains `query`, once, in the order in which the values were first added.
  std::vector<T> Retrieve(std::string_view query) const { return ValuesOf(index.Find(query)); }

  /// The values that every one of the queries finds, in the same order.
  std::vector<T> RetrieveAll(const std::vector<std::string>& queries) const {
    if (queries.empty()) return {};
    std::vector<int> common = index.Find(queries.front());
    for (const std::string& query : queries | std::views::drop(1)) {
      const std::vector<int>& found = index.Find(query);
      std::erase_if(common, [&](int id) { return !std::ranges::binary_search(found, id); });
    }
    return ValuesOf(common);
  }

 private:
  std::vector<T> ValuesOf(const std::vector<int>& ids) const {
    std::vector<T> found;
    found.reserve(ids.size());
    for (const int id : ids) found.push_back(values[id]);
    return found;
  }

  SuffixIndex index;
  std::vector<T> values;
  std::map<T, int> idOf;
};

}  // namespace tessaly::home
