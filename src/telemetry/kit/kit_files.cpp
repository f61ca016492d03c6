/*
 * Reads and writes the kit's files and keeps the event counters and funnel signatures that go into
 * them. File access passes through WithFile, which turns exceptions into warnings. Changes to
 * AnalyticsData only mark it dirty in memory; nothing reaches the disk until SaveIfDirty is
 * called, which writes the whole record.
 */
#include "telemetry/kit/kit_files.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/host/engine.h"
#include "platform/storage/files.h"
#include "telemetry/kit/kit_config.h"

namespace tessaly::telemetry {
namespace {

// Runs the action with the full path, or skips it for a blank name. The action has no result to
// return, so callers capture a variable and must give it a value that fits failure.
template <class Action>
void WithFile(std::string_view fileName, Action action) {
  if (Trim(fileName).empty()) return Logging::LogWarningOnce("File name must be not null or empty");
  const std::filesystem::path path = FileUtils::GetPath(fileName);
  try {
    action(path);
  } catch (const std::exception& error) {
    Logging::LogWarningOnce(path.string() + "\n" + error.what());
  }
}

}  // namespace

std::filesystem::path FileUtils::GetPath(std::string_view fileName) { return DataFolder() / "VelGDK" / fileName; }

void FileUtils::Save(std::string_view fileName, std::string_view content) {
  WithFile(fileName, [&](const std::filesystem::path& path) {
    // Blank content only causes a warning; the file is still replaced with it.
    if (Trim(content).empty()) Logging::LogWarningOnce("Content for " + std::string(fileName) + " is empty");
    // Counters are written in the middle of a song too, where waiting for the disk would drop frames.
    ReplaceFile(path, content, {.durable = false});
  });
}

std::string FileUtils::Load(std::string_view fileName) {
  // Stays empty if the read throws or the name is blank, so callers can't tell these from a
  // missing file.
  std::string text;
  WithFile(fileName, [&](const std::filesystem::path& path) { text = ReadTextFile(path).value_or(""); });
  return text;
}

void FileUtils::Delete(std::string_view fileName) {
  // Removing a file that does not exist is no error for std::filesystem::remove, so it passes
  // silently.
  WithFile(fileName, [](const std::filesystem::path& path) { std::filesystem::remove(path); });
}

void EventDetail::Reflect(Type<EventDetail>& type) {
  type.Field("eventName", &EventDetail::eventName).Field("totalCount", &EventDetail::totalCount);
}

void MigrationLog::Reflect(Type<MigrationLog>& type) {
  type.Field("deviceId", &MigrationLog::deviceId)
      .Field("appVersion", &MigrationLog::appVersion)
      .Field("velGDKVersion", &MigrationLog::velGDKVersion)
      .Field("count", &MigrationLog::count);
}

void AnalyticsData::Reflect(Type<AnalyticsData>& type) {
  type.Field("funnelSignatures", &AnalyticsData::funnelSignatures)
      .Field("eventDetails", &AnalyticsData::eventDetails)
      .Field("migrationLog", &AnalyticsData::migrationLog);
}

// Searches linearly for the exact name. With autoNew, a mere lookup can add a zero-count entry and
// so cause a save.
EventDetail* AnalyticsData::GetEventDetail(const std::string& eventName, bool autoNew) {
  const auto detail = std::ranges::find(eventDetails, eventName, &EventDetail::eventName);
  if (detail != eventDetails.end()) return &*detail;
  if (!autoNew) return nullptr;
  _dirty = true;
  return &eventDetails.emplace_back(EventDetail{eventName});
}

bool AnalyticsData::AddFunnelSignature(const std::string& signature) {
  if (std::ranges::count(funnelSignatures, signature) > 0) return false;
  funnelSignatures.push_back(signature);
  _dirty = true;
  return true;
}

// Returns a copy, which stays valid when a later event makes the vector grow.
EventDetail AnalyticsData::IncreaseCounter(const std::string& eventName) {
  EventDetail& detail = *GetEventDetail(eventName, true);
  ++detail.countInSession;
  // Adding in double avoids signed overflow: at 2147483647 the sum is 2147483648.0, and
  // TruncateToInt does the conversion back.
  detail.totalCount = TruncateToInt(detail.totalCount + 1.0);
  _dirty = true;
  return detail;
}

void AnalyticsData::SaveIfDirty() {
  // Reads and clears the flag in one step, so a second call without changes writes nothing. A
  // failed write ends as a warning and leaves the flag cleared, so the next attempt comes with the
  // next change.
  if (!std::exchange(_dirty, false)) return;
  JsonFileExtension::SaveJsonToFile(*this);
}

// The strings name the values in the file, so renaming one leaves what was saved under the old
// name unread.
void UserProfile::Reflect(Type<UserProfile>& type) {
  type.Field("velId", &UserProfile::velId)
      .Field("velDeviceId", &UserProfile::velDeviceId)
      .Field("gaId", &UserProfile::gaId)
      .Field("androidId", &UserProfile::androidId)
      .Field("idfa", &UserProfile::idfa)
      .Field("idfv", &UserProfile::idfv)
      .Field("appsFlyerId", &UserProfile::appsFlyerId)
      .Field("firebaseUserPseudoId", &UserProfile::firebaseUserPseudoId);
}

}  // namespace tessaly::telemetry
