// The events and tracks of a Standard MIDI File, as BinaryContentFile decodes them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tessaly::songs {

namespace BinaryContentHelper {
inline constexpr std::uint32_t MicroSecondsPerMinute = 60'000'000;
inline constexpr int Min_MidiChannel = 0, Max_MidiChannel = 15, Drum_Channel = 9;
inline constexpr int Min_NoteNumber = 0, Max_NoteNumber = 127;
inline constexpr int Min_Velocity = 0, Max_Velocity = 127;
inline constexpr int Min_Controller = 0, Max_Controller = 127;
inline constexpr int Min_GenericParameter = 0, Max_GenericParameter = 127;
}  // namespace BinaryContentHelper

enum class MidiChannelEvent {
  None,
  Note_On,
  Note_Off,
  Note_Aftertouch,
  Controller,
  Program_Change,
  Channel_Aftertouch,
  Pitch_Bend,
  Unknown,
};

enum class MidiMetaEvent {
  None,
  Sequence_Number,
  Text_Event,
  Copyright_Notice,
  Sequence_Or_Track_Name,
  Instrument_Name,
  Lyric_Text,
  Marker_Text,
  Cue_Point,
  Midi_Channel_Prefix_Assignment,
  End_of_Track,
  Tempo,
  Smpte_Offset,
  Time_Signature,
  Key_Signature,
  Sequencer_Specific_Event,
  Unknown,
};

enum class ControllerType {
  None,
  BankSelect,
  Modulation,
  BreathController,
  FootController,
  PortamentoTime,
  DataEntry,
  MainVolume,
  Balance,
  Pan,
  ExpressionController,
  EffectControl1,
  EffectControl2,
  GeneralPurposeController1,
  GeneralPurposeController2,
  GeneralPurposeController3,
  GeneralPurposeController4,
  DamperPedal,
  Portamento,
  Sostenuto,
  SoftPedal,
  LegatoFootswitch,
  Hold2,
  SoundController1,
  SoundController2,
  SoundController3,
  SoundController4,
  SoundController6,
  SoundController7,
  SoundController8,
  SoundController9,
  SoundController10,
  GeneralPurposeController5,
  GeneralPurposeController6,
  GeneralPurposeController7,
  GeneralPurposeController8,
  PortamentoControl,
  Effects1Depth,
  Effects2Depth,
  Effects3Depth,
  Effects4Depth,
  Effects5Depth,
  DataIncrement,
  DataDecrement,
  NonRegisteredParameter,
  RegisteredParameter,
  ResetControllers,
  AllNotesOff,
  OmniModeOn,
  OmniModeOff,
  Unknown,
};

struct BinaryContentEvent {
  using Parameter =
      std::variant<std::monostate, std::uint8_t, std::uint32_t, double, std::string, std::vector<std::uint8_t>>;

  std::uint32_t sampleTime = 0;  ///< Ticks since the event before: in its own track, or in the combined one once made.
  std::uint32_t deltaTime = 0;   ///< Ticks since the event before in its own track.
  std::uint64_t deltaTimeFromStart = 0;
  MidiMetaEvent midiMetaEvent = MidiMetaEvent::None;
  MidiChannelEvent midiChannelEvent = MidiChannelEvent::None;
  std::array<Parameter, 5> Parameters;  ///< What the event carries, by kind.
  std::uint8_t parameter1 = 0;          ///< The data bytes: key and velocity of a note.
  std::uint8_t parameter2 = 0;
  std::uint8_t channel = 0;

  /// An event of no known kind counts as both.
  bool isChannelEvent() const { return midiMetaEvent == MidiMetaEvent::None; }
  bool isMetaEvent() const { return midiChannelEvent == MidiChannelEvent::None; }

  ControllerType GetControllerType() const;
};

struct BinaryContentTrack {
  std::uint32_t notesPlayed = 0;  ///< Note-on events, those of velocity 0 included.
  std::uint64_t totalTime = 0;    ///< Ticks.
  std::vector<std::uint8_t> programs{0};
  std::vector<std::uint8_t> drumPrograms{0};
  std::vector<BinaryContentEvent> midiEvents;
  /// The last meta event of each kind.
  std::optional<std::string> trackName, lyricText, copyrightNotice, markerText;

  int EventCount() const { return static_cast<int>(midiEvents.size()); }
  bool ContainsProgram(std::uint8_t program) const;
  bool ContainsDrumProgram(std::uint8_t program) const;
};

}  // namespace tessaly::songs
