/*
 * Scans the text once from front to back, and at each step either takes in a tag or appends one
 * character. The open tags are kept as counters and stacks, and a character copies the state that
 * holds when it is read. A refused tag leaves that state as it was, and its bracket goes on as
 * plain text.
 */
#include "platform/graphics/text/rich_text.h"

#include <algorithm>

#include "platform/base/text.h"

namespace tessaly {
namespace {

// The closing bracket is sought within this many bytes after the opening one, so a tag holds at
// most 31.
constexpr size_t kLongestTag = 32;
constexpr float kLargestSize = 500;

std::optional<float> ReadSize(std::string_view value) {
  const std::optional<float> size = ParseFloat(value);
  // An empty optional compares below every number, so a value that is no number fails here just as
  // 0 does.
  return size > 0.0f ? std::optional(std::min(*size, kLargestSize)) : std::nullopt;
}

/// The tags that are open.
struct OpenTags {
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;

  /// Takes what stands between the brackets; false if that is no tag.
  bool Apply(std::string_view tag) {
    if (tag == "b") return ++bold;
    if (tag == "i") return ++italic;
    // The old count is the answer: 1 closes and is true, while 0 stops at the test and is not
    // lowered.
    if (tag == "/b") return bold > 0 && bold--;
    if (tag == "/i") return italic > 0 && italic--;
    if (tag == "/color") return Close(colors);
    if (tag == "/size") return Close(sizes);
    if (tag.starts_with("color=")) return Open(colors, Color::Parse(tag.substr(6)));
    if (tag.starts_with("size=")) return Open(sizes, ReadSize(tag.substr(5)));
    return false;
  }

  template <class T>
  static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }

  template <class T>
  static bool Close(std::vector<T>& stack) {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
  }
};

}  // namespace

void ReadStyledText(std::string_view text, bool withTags, std::vector<StyledCharacter>& characters) {
  characters.clear();
  OpenTags open;
  for (size_t at = 0; at < text.size();) {
    if (withTags && text[at] == '<') {
      const size_t length = text.substr(at + 1, kLongestTag).find('>');
      if (length != std::string_view::npos && open.Apply(text.substr(at + 1, length))) {
        at += length + 2;
        continue;
      }
    }
    const size_t offset = at;
    characters.push_back({NextCodePoint(text, at), offset, open.bold > 0, open.italic > 0,
                          open.sizes.empty() ? 0 : open.sizes.back(),
                          open.colors.empty() ? std::nullopt : std::optional(open.colors.back())});
  }
}

}  // namespace tessaly
