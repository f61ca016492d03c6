/*
 * Maps the number of a controller event to a named type, and searches a track's program lists.
 */
#include "songs/midi/binary_content_event.h"

#include <algorithm>

namespace tessaly::songs {

// An event that is not a Controller gives None. A number without a case gives Unknown, even where
// the enumeration has a name for such a controller.
ControllerType BinaryContentEvent::GetControllerType() const {
  if (midiChannelEvent != MidiChannelEvent::Controller) return ControllerType::None;
  switch (parameter1) {
    case 1:
      return ControllerType::Modulation;
    case 7:
      return ControllerType::MainVolume;
    case 10:
      return ControllerType::Pan;
    case 64:
      return ControllerType::DamperPedal;
    case 121:
      return ControllerType::ResetControllers;
    case 123:
      return ControllerType::AllNotesOff;
    default:
      return ControllerType::Unknown;
  }
}

bool BinaryContentTrack::ContainsProgram(std::uint8_t program) const {
  return std::ranges::count(programs, program) > 0;
}

bool BinaryContentTrack::ContainsDrumProgram(std::uint8_t program) const {
  return std::ranges::count(drumPrograms, program) > 0;
}

}  // namespace tessaly::songs
