// The 88 keys of a piano as MIDI key numbers.
#pragma once

#include <string>
#include <vector>

namespace tessaly::songs::MidiNotesName {

inline constexpr int kLowestKey = 21;    // A0
inline constexpr int kHighestKey = 108;  // C8

inline const std::vector<std::string> listNoteName = [] {
  std::vector<std::string> names;
  for (int key = kLowestKey; key <= kHighestKey; ++key) names.push_back(std::to_string(key));
  return names;
}();

}  // namespace tessaly::songs::MidiNotesName
