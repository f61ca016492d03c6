/*
 * Turns the joined text columns of an instrument row into a map of keys and a list of velocity
 * layers, and names the sample of a note from them. The sound name and the sound folder come from
 * the same search and differ only in their separator and in the logging of a missing key. Both
 * structures are built once per row, so changing a column after the first lookup has no effect.
 */
#include "songs/catalog/instrument_config_model.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "state/game_manager.h"

namespace tessaly::songs {
namespace {

// A column shorter than its neighbour reads as empty text instead of running past the end. The
// view points into `parts`, which must outlive it.
std::string_view PartAt(const std::vector<std::string>& parts, std::size_t index) {
  return index < parts.size() ? std::string_view(parts[index]) : std::string_view();
}

float ReadBound(std::string_view text) {
  if (const auto number = ParseFloat(text)) return *number;
  throw Error("The velocity bound \"{}\" is not a number", text);
}

// For "Piano", sample 33 and "_": a key with the single layer 2 gives "Piano_2_33" at any volume;
// one with several takes the layer that serves the volume; without layers, or when none serves it,
// the name is "Piano_33".
std::optional<std::string> SampleName(const InstrumentItemModel& instrument, int note, float volume, char separator) {
  const auto& layers = instrument.GetSubVelocityConditionList();
  const auto& keys = instrument.GetConfigItemDic();
  const auto found = keys.find(note);
  if (found == keys.end()) return std::nullopt;

  const InstrumentConfigItem& key = found->second;
  const auto inLayer = [&](int layer) {
    return fmt::format("{1}{0}{2}{0}{3}", separator, instrument.Name, layer, key.Sound);
  };
  if (key.Subs.size() == 1) return inLayer(key.Subs.front());
  if (key.Subs.size() > 1) {
    for (const InstrumentConditionItem& layer : layers) {
      // Both bounds are inclusive and the first match wins: with layers 0 to 0.5 and 0.5 to 1, a
      // volume of 0.5 takes the one listed first.
      if (layer.Min <= volume && volume <= layer.Max) return inLayer(layer.Sub);
    }
  }
  return fmt::format("{}{}{}", instrument.Name, separator, key.Sound);
}

}  // namespace

InstrumentConditionItem& InstrumentConditionItem::Parse(const std::map<std::string, std::string>& dic) {
  // The values follow the order of the struct's fields: Sub, Max, Min. All are read before the
  // assignment, so a throw leaves the item as it was.
  return *this = {ParseInt(dic.at("sub")).value(), ReadBound(dic.at("max")), ReadBound(dic.at("min"))};
}

void InstrumentItemModel::Reflect(Type<InstrumentItemModel>& type) {
  using Row = InstrumentItemModel;
  const Member::Options no{.whenEmpty = "false"};
  type.Field("Id", &Row::Id)
      .Field("Name", &Row::Name)
      .Field("IdLocalization", &Row::IdLocalization)
      .Field("Desc", &Row::Desc)
      .Field("Image", &Row::Image)
      .Field("LevelUnlock", &Row::LevelUnlock, {.whenEmpty = "1"})
      .Field("Sound", &Row::Sound)
      .Field("Sub", &Row::Sub)
      .Field("SubVelocity", &Row::SubVelocity)
      .Field("MinVelocity", &Row::MinVelocity)
      .Field("MaxVelocity", &Row::MaxVelocity)
      .Field("StopEnd", &Row::StopEnd, no)
      .Field("StopTouchUp", &Row::StopTouchUp, no)
      .Field("reserved", &Row::reserved, no);
}

int InstrumentItemModel::GetRealSound(int note) const {
  const auto found = GetConfigItemDic().find(note);
  // `keys` can be read directly because the call above has just filled it.
  return found == keys->end() ? note : found->second.Sound;
}

std::string InstrumentItemModel::GetSoundName(int note, float vol) const {
  if (auto name = SampleName(*this, note, vol, '_')) return std::move(*name);
  Log::Error("can't find soundfont: {} : {}", Name, note);
  return std::string(kEmptySound);
}

std::string InstrumentItemModel::GetSoundFolder(int note, float vol) const {
  return SampleName(*this, note, vol, '/').value_or(std::string(kEmptySound));
}

void InstrumentItemModel::Assign(NoteData& note) const {
  note.instrumentName = Name;
  // Starts from the key as read, not from `nodeID`, so a note can be given another instrument
  // later without mapping it twice.
  note.nodeID = GetRealSound(note.OldNodeId);
  note.soundName = GetSoundName(note.OldNodeId, note.OldVolume);
  note.soundFolder = GetSoundFolder(note.OldNodeId, note.OldVolume);
}

const std::map<int, InstrumentConfigItem>& InstrumentItemModel::GetConfigItemDic() const {
  if (keys) return *keys;
  keys.emplace();
  const auto sounds = Split(Sound, ','), subs = Split(Sub, ',');
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    // The key number is the position plus one, and skipped samples still count: "40,-1,42" gives
    // key 1 sample 40 and key 3 sample 42, and leaves key 2 out.
    InstrumentConfigItem key{static_cast<int>(i) + 1, ParseInt(sounds[i]).value_or(-1)};
    if (key.Sound < 0) continue;
    for (const std::string& part : Split(PartAt(subs, i), ';')) {
      if (const int layer = ParseInt(part).value_or(0); layer > 0) key.Subs.push_back(layer);
    }
    keys->emplace(key.Note, key);
  }
  return *keys;
}

const std::vector<InstrumentConditionItem>& InstrumentItemModel::GetSubVelocityConditionList() const {
  if (layers) return *layers;
  layers.emplace();
  const auto numbers = Split(SubVelocity, ','), lows = Split(MinVelocity, ','), highs = Split(MaxVelocity, ',');
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int number = ParseInt(numbers[i]).value_or(0);
    // The bounds are read only for a positive layer number, so a skipped entry cannot throw over
    // them.
    if (number > 0) layers->push_back({number, ReadBound(PartAt(highs, i)), ReadBound(PartAt(lows, i))});
  }
  return *layers;
}

std::shared_ptr<InstrumentItemModel> FindInstrument(std::string_view name) {
  const auto& table = state::GameManager::Instance()->InstrumentConfig;
  if (!table) throw Error("The instrument table is not loaded");
  return table->GetInstrumentData(name);
}

}  // namespace tessaly::songs
