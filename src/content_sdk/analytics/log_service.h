// Turns the SDK's event records into events of the analytics service.
#pragma once

#include "content_sdk/analytics/event_records.h"
#include "platform/base/log.h"
#include "platform/data/json.h"

namespace tessaly::content_sdk {

class Session;
struct TraceData;

/// An event made before it is due, for one that is raised during a song. Sending it logs and sends what `Log` would
/// then, as long as only the parameters that `Set` changes differ; it allocates nothing while their texts fit the room
/// that they took when the event was made.
class PreparedLog {
 public:
  bool IsReady() const { return !eventName.empty(); }
  /// Of a number that was given when the event was made.
  void Set(std::string_view parameter, int64_t value);

 private:
  friend class LogService;

  /// A line of the checks, which is logged only as the event is sent.
  struct Note {
    LogType type;
    bool fromSdk;
    std::string text;
  };

  std::string eventName;
  ValueMap parameters;
  /// Of the event's name and of its fields, before it is known whether it is forwarded; then of its parameters.
  std::vector<Note> fieldNotes, parameterNotes;
  std::string listing;
};

class LogService {
 public:
  using Text = const std::string&;

  /// While off, events are lost; nothing is queued.
  void SetEnable_FirebaseAnalytics(bool on) { forwarding = on; }
  void SetFireBaseProperty_UserVelId(Text userVelId) const;

  void SendEvent_Init(Text honeyCombPluginVersion, Text endPointPath, Text endPointHostName, Text gameId, Text gameName,
                      Text productCode, Text mediaBaseUrl, Text cdnProvider, bool useEngineDownloader,
                      Text failureReason) const;
  void SendEvent_Search(Text endPointPath, Text endPointHostName, Text searchToken, int resultCount, int resultPerPage,
                        bool resultIsCached) const;
  /// The same, from a record that the caller filled.
  void SendEvent_Init(const DataRequest_Init& record) const;
  void SendEvent_Search(const DataRequest_Search& record) const;
  void SendEvent_Download(const DataRequest_Download& record) const;

  void SendEvent_DownloadContent_Start(Text fileType, Text songId, Text songName, Text downloadCDN) const;
  void SendEvent_DownloadContent_Success(Text fileType, Text songId, Text songName, Text downloadCDN,
                                         int64_t completeTimeMs, int retryTime, int64_t fileSize) const;
  void SendEvent_DownloadContent_Fail(Text fileType, Text songId, Text songName, Text downloadCDN, Text reason) const;
  void SendEvent_GetSongContent_Condition(Text fileType, Text songId, Text downloadCDN, Text condition) const;
  void SendEvent_GetSongContent_Result(Text fileType, Text songId, Text downloadCDN, Text result) const;

  void SendEventSongRequest(Text songId) const;
  void SendEventSongStart(Text songId, int level, Text unlock) const;
  void SendEventSongEnd(Text songId, int level, Text unlock) const;
  void SendEventSongFail(Text songId, int level, Text unlock) const;
  void SendEventSongResult(Text songId, int level, Text unlock, int playtime) const;

  /// Hands a sampled span to the direct tracing client, whichever client is chosen.
  void SendEventHoneycomb(const TraceData& traceData) const;

  void SendEvent_Session_Start(const Session& session, Text startType) const;
  void SendEvent_Session_End(const Session& session, Text reason) const;
  void SendEvent_Session_Pause(const Session& session, Text reason) const;
  void SendEvent_Session_Resume(const Session& session, Text reason) const;
  void SendEvent_Session_ThresholdHit(const Session& session, int threshold) const;
  /// The same event, made for the session before it is due.
  PreparedLog Prepare_Session_ThresholdHit(const Session& session) const;
  void SendEvent_Session_ThresholdHit(const Session& session, int threshold, PreparedLog& event) const;

  /// Sends the members of the JSON object `data`, followed by the SDK's, the device's and the app's. Empty texts and
  /// those of over 100 characters are left out.
  void Log(Text eventName, std::string_view data) const;
  PreparedLog Prepare(Text eventName, std::string_view data) const;
  void Log(PreparedLog& event) const;

 private:
  class Checks;

  template <class Record>
  void Send(const Record& record) const;
  template <class Record>
  void SendSongPlay(Text songId, int level, Text unlock) const;
  /// Turns the fields into the parameters. Returns false where an event that is not forwarded stops.
  bool Build(PreparedLog& event, std::string_view data, Checks& checks) const;
  /// Lists the parameters in the log and sends them.
  void Forward(PreparedLog& event) const;

  bool forwarding = true;
};

using ILogService = LogService;

}  // namespace tessaly::content_sdk
