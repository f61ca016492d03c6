// What the analytics kit keeps between runs: plain JSON files in the folder "VelGDK" of the data folder.
#pragma once

#include <filesystem>

#include "platform/data/json.h"

namespace tessaly::telemetry {

/// A failure is a warning, once for each text; it never stops the kit.
namespace FileUtils {
std::filesystem::path GetPath(std::string_view fileName);
void Save(std::string_view fileName, std::string_view content);
/// Empty when there is no such file.
std::string Load(std::string_view fileName);
void Delete(std::string_view fileName);
}  // namespace FileUtils

/// Marks the records that are kept through `JsonFileExtension`.
struct IJsonFile {};

/// Records kept in a file named after their type.
namespace JsonFileExtension {

/// Its stored fields are overwritten from the file; a missing file, or one that does not parse, leaves the record as it
/// was.
template <class T>
T& LoadJsonFromFile(T& record) {
  const std::string text = FileUtils::Load(TypeName(typeid(T)));
  if (!text.empty() && TryFromJson<T>(text)) FillFromJson(record, text);
  return record;
}

/// A fresh record, filled from its file.
template <class T>
T LoadJsonFromFile() {
  T record{};
  LoadJsonFromFile(record);
  return record;
}

template <class T>
void SaveJsonToFile(const T& record) {
  FileUtils::Save(TypeName(typeid(T)), ToJson(record));
}

}  // namespace JsonFileExtension

struct EventDetail {
  static void Reflect(Type<EventDetail>& type);

  int Count(bool withinSession) const { return withinSession ? countInSession : totalCount; }

  std::string eventName;
  int totalCount = 0;
  /// Not stored.
  int countInSession = 0;
};

/// The circumstances of the first migration, and how many there were.
struct MigrationLog {
  static void Reflect(Type<MigrationLog>& type);

  std::string deviceId;
  std::string appVersion;
  std::string velGDKVersion;
  int count = 0;
};

struct AnalyticsData : IJsonFile {
  static void Reflect(Type<AnalyticsData>& type);

  /// Null when the event was never counted, unless `autoNew`. Valid until the next detail is added.
  EventDetail* GetEventDetail(const std::string& eventName, bool autoNew);
  /// False when it was there already.
  bool AddFunnelSignature(const std::string& signature);
  EventDetail IncreaseCounter(const std::string& eventName);
  /// Saves the file when anything changed since it was last saved.
  void SaveIfDirty();
  /// Also for a change made from outside, such as a total seeded from the game's own counters.
  void MarkDirty() { _dirty = true; }

  std::vector<std::string> funnelSignatures;
  std::vector<EventDetail> eventDetails;
  MigrationLog migrationLog;

 private:
  /// Not stored.
  bool _dirty = false;
};

struct UserProfile : IJsonFile {
  static constexpr char FILE_NAME[] = "UserProfile";
  static void Reflect(Type<UserProfile>& type);

  /// Overwrites this record from its file.
  UserProfile& Load() { return JsonFileExtension::LoadJsonFromFile(*this); }
  void Save() const { JsonFileExtension::SaveJsonToFile(*this); }

  std::string velId;
  std::string velDeviceId;
  std::string gaId;
  std::string androidId;
  std::string idfa;
  std::string idfv;
  std::string appsFlyerId;
  std::string firebaseUserPseudoId;
};

}  // namespace tessaly::telemetry
