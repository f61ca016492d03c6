/*
 * Stores the suffixes of each word in a trie of bytes, so any part of a word is a path from the
 * root. Branches sit in one vector and refer to each other by index, which stays valid when the
 * vector grows.
 */
#include "home/search/suffix_trie.h"

namespace tessaly::home {
namespace {

bool BeginsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

void SuffixIndex::Add(std::string_view word, int id) {
  int length = 0;
  // Walks from the end, counting characters rather than bytes: with a minimum of 3, "night" stores
  // "ght", "ight" and "night".
  for (size_t start = word.size(); start-- > 0;) {
    if (BeginsCharacter(word[start]) && ++length >= minSuffixLength) AddSuffix(word.substr(start), id);
  }
}

const std::vector<int>& SuffixIndex::Find(std::string_view query) const {
  int branch = 0;
  for (const char byte : query) {
    branch = ChildOf(branch, byte);
    // No id is ever stored at the root.
    if (branch == kNone) return branches.front().ids;
  }
  return branches[branch].ids;
}

int SuffixIndex::ChildOf(int parent, char byte) const {
  int child = branches[parent].firstChild;
  while (child != kNone && branches[child].byte != byte) child = branches[child].nextSibling;
  return child;
}

void SuffixIndex::AddSuffix(std::string_view suffix, int id) {
  int branch = 0;
  for (const char byte : suffix) {
    int child = ChildOf(branch, byte);
    if (child == kNone) {
      child = int(branches.size());
      branches.push_back({.byte = byte, .nextSibling = branches[branch].firstChild});
      branches[branch].firstChild = child;
    }
    branch = child;
    // Taken only after the `push_back` above, which may move the branches.
    std::vector<int>& ids = branches[branch].ids;
    const auto place = std::ranges::lower_bound(ids, id);
    // Keeps ids sorted and unique, as the binary search in `RetrieveAll` needs; "banana" reaches
    // the branch "a" three times with one id.
    if (place == ids.end() || *place != id) ids.insert(place, id);
  }
}

}  // namespace tessaly::home
