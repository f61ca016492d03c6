/*
 * Checks which values a suffix trie returns for parts of words, in what order, and from what
 * length on.
 */
#include "home/search/suffix_trie.h"

#include <gmock/gmock.h>

namespace tessaly::home {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(SuffixTrie, FindsEachValueOnceByAnyPartOfItsWords) {
  SuffixTrie<char> trie;
  trie.Add("banana", 'z');
  trie.Add("für", 'a');
  trie.Add("band", 'a');
  trie.Add("", 'e');
  trie.Add("fünf", 'z');

  // banana contains an twice but gives z once; z comes before a, as it was added first.
  EXPECT_THAT(trie.Retrieve("an"), ElementsAre('z', 'a'));
  EXPECT_THAT(trie.Retrieve("ü"), ElementsAre('z', 'a'));
  EXPECT_THAT(trie.Retrieve("ür"), ElementsAre('a'));
  for (const char* miss : {"", "bananas", "ö", "x"}) EXPECT_THAT(trie.Retrieve(miss), IsEmpty()) << miss;
  // A value has to match both parts: ban finds z and a, nf finds z alone.
  EXPECT_THAT(trie.RetrieveAll({"ban", "nf"}), ElementsAre('z'));
  EXPECT_THAT(trie.RetrieveAll({"ban", "x"}), IsEmpty());
}

TEST(SuffixTrie, LeavesOutSuffixesOfTooFewCharacters) {
  SuffixTrie<int> trie(2);
  trie.Add("café", 1);
  EXPECT_THAT(trie.Retrieve("fé"), ElementsAre(1));
  // é is one character though two bytes in UTF-8, so it falls below the minimum of two.
  EXPECT_THAT(trie.Retrieve("é"), IsEmpty());
}

}  // namespace
}  // namespace tessaly::home
