/*
 * Damages data with seeded dice so that a run can be repeated, and reads the seed and the length
 * of runs from the environment. Mutate picks the level: bytes for binary data and now and then for
 * text, otherwise one to three changes to the JSON tree, or to single tokens and lines when the
 * text is no JSON. The choices draw from one engine, so adding, dropping or reordering a draw
 * changes what follows for a given seed.
 */
#include "support/mutator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/data/json_value.h"

namespace tessaly::test {
namespace {

// clang-format off
constexpr const char* kNumbers[] = {"0", "-1", "1", "2", "7", "100", "-100", "0.0001", "65536", "2147483647",
                                    "-2147483648", "4294967296", "9223372036854775807", "1e38", "-1e38", "1e308"};
constexpr const char* kWords[] = {"", " ", "x", "NaN", "inf", "true", "null", "{0}{1}{", "%s%n", "../../up", "/",
                                  "<b><color=#", "1;2;;", "1,2,,", "1:2::", "Tiếng Việt 🎹", "http://", "\"", "\\"};
constexpr const char* kDocuments[] = {"null", "true", "[]", "{}", "[null]", "[[]]", "[{}]", "[0]", R"({"a":null})"};
// clang-format on
constexpr unsigned char kEdgeBytes[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xF0, 0xFE, 0xFF};
constexpr std::string_view kSeparators = "\t\r\n ,;:\"[]{}";

bool IsText(std::string_view data) {
  // Compared as unsigned, so the bytes of UTF-8 letters count as text; only values 0 to 8 mark
  // data as binary.
  return std::ranges::none_of(data, [](unsigned char byte) { return byte < '\t'; });
}

// The pointers lead into the tree itself, so count on them only until the first change to its
// structure.
void Collect(Json& node, std::vector<Json*>& nodes) {
  nodes.push_back(&node);
  if (!node.is_structured()) return;
  for (Json& child : node) Collect(child, nodes);
}

}  // namespace

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text ? ParseInt(text).value() : fallback;
}

uint64_t RunSeed() { return FromEnvironment("TESSALY_SEED", 1); }

int Rounds(int shortRun) { return shortRun * FromEnvironment("TESSALY_ROUNDS", 1); }

ExceptionWatch::ExceptionWatch() {
  Log::Written().Add(this, [](const LogEntry& entry) {
    if (entry.type == LogType::Exception) ADD_FAILURE() << "Exception in " << entry.trace << ": " << entry.text;
  });
}

std::string Mutator::Mutate(std::string data) {
  if (!IsText(data) || OneIn(6)) return MutateBytes(std::move(data));
  for (int left = Between(1, 3); left > 0; --left) {
    if (OneIn(10) || !ChangeJson(data)) ChangeText(data);
  }
  return data;
}

std::string Mutator::MutateBytes(std::string data) {
  for (int left = Between(1, 3); left > 0; --left) ChangeBytes(data);
  return data;
}

void Mutator::ChangeBytes(std::string& data) {
  // Headers are short and decide the most.
  const size_t at = Below(OneIn(4) ? std::min<size_t>(data.size(), 48) : data.size());
  const size_t length = Between(1, OneIn(4) ? 64 : 4);
  // Empty data allows only the insertion, as the other cases need a byte at the position. Of the
  // eight throws, 6 and 7 both flip a bit.
  switch (Below(data.empty() ? 1 : 8)) {
    case 0:
      data.insert(at, length, char(Next()));
      break;
    case 1:
      data.resize(at);
      break;
    case 2:
      data.erase(at, length);
      break;
    case 3:
      data.insert(Below(data.size()), data.substr(at, length));
      break;
    case 4:
      // Unlike erase and substr, fill_n does not stop at the end by itself.
      std::fill_n(data.begin() + at, std::min(length, data.size() - at), char(Pick(kEdgeBytes)));
      break;
    case 5:
      data[at] = char(Next());
      break;
    default:
      data[at] ^= char(1 << Below(8));
  }
}

void Mutator::ChangeText(std::string& text) {
  const size_t at = Below(text.size());
  const bool wholeLine = OneIn(4) && Contains(text, "\n");
  const std::string_view ends = wholeLine ? "\n" : kSeparators;
  // Finds the token around the position: in "a,bc,d" position 3 gives from 2 and length 2, which
  // is "bc". With no separator before it, npos + 1 wraps to 0.
  const size_t from = at == 0 ? 0 : text.find_last_of(ends, at - 1) + 1;
  const size_t length = std::min(text.find_first_of(ends, at), text.size()) - from;
  const std::string old = text.substr(from, length);
  if (wholeLine) {
    OneIn(2) ? text.erase(from, length + 1) : text.insert(from, old + "\n");
  } else {
    text.replace(from, length, OneIn(ParseDouble(old) ? 6 : 2) ? Pick(kWords) : Pick(kNumbers));
  }
}

bool Mutator::ChangeJson(std::string& text) {
  std::optional<Json> root = TryParseJson(text);
  if (!root || !root->is_structured()) return false;
  std::vector<Json*> nodes;
  Collect(*root, nodes);
  Json& node = *Pick(nodes);

  if (node.is_structured() && !node.empty() && !OneIn(3)) {
    const auto child = std::next(node.begin(), Below(node.size()));
    // The child is copied first, since push_back may move the elements of the array that holds it.
    node.is_array() && OneIn(2) ? node.push_back(Json(*child)) : void(node.erase(child));
  } else if (node.is_number() && !OneIn(4)) {
    node = ParseJson(Pick(kNumbers));
  } else if (node.is_boolean() && !OneIn(4)) {
    node = !node.get<bool>();
  } else if (node.is_string() && !OneIn(4)) {
    // A text may hold a list, or a document of its own.
    std::string inner = node;
    if (!ChangeJson(inner)) ChangeText(inner);
    node = inner;
  } else {
    // The picked node may be an ancestor of this one, so it is copied before the assignment.
    node = OneIn(4) ? Json(*Pick(nodes)) : ParseJson(Pick(kDocuments));
  }
  text = DumpJson(*root);
  return true;
}

}  // namespace tessaly::test
