// The component with which a scene sets up `GMLogger`. Its switches are written again after every frame.
#include "devtools/logger/gm_logger.h"
#include "platform/scene/component.h"

namespace tessaly::devtools::logger {

struct LogFormatConfig {
  static void Reflect(Type<LogFormatConfig>& table) {
    table.Field("dateTimeFormat", &LogFormatConfig::dateTimeFormat)
        .Field("sender", &LogFormatConfig::sender)
        .Field("datetime", &LogFormatConfig::datetime)
        .Field("type", &LogFormatConfig::type);
  }

  bool operator==(const LogFormatConfig&) const = default;
  // Each switch counts as 0 or 1 and so keeps or drops its flag: sender and type without datetime
  // give 1 | 0 | 4 = 5.
  int Format() const { return sender * LogFormat::Sender | datetime * LogFormat::DateTime | type * LogFormat::Type; }

  std::string dateTimeFormat = GMLogger::kDateTimeFormat;
  bool sender = true;
  // The defaults here yield the sender alone, whereas `GMLogger` starts with all three pieces, so
  // a component left as it is shortens the prefix.
  bool datetime = false;
  bool type = false;
};

class LoggerConfig : public Component {
 public:
  static void Reflect(Type<LoggerConfig>& type) {
    type.Field("logTypes", &LoggerConfig::logTypes)
        .Field("logFormat", &LoggerConfig::logFormat)
        .Field("stackTrace", &LoggerConfig::stackTrace)
        .Field("includeFilters", &LoggerConfig::includeFilters)
        .Field("excludeFilters", &LoggerConfig::excludeFilters);
  }

 private:
  // The format and the filters are copied once; a later change to these fields does not reach the
  // logger.
  void OnCreated() override {
    GMLogger::logFormat = logFormat.Format();
    GMLogger::dateTimeFormat = logFormat.dateTimeFormat;
    GMLogger::includeFilters = includeFilters;
    GMLogger::excludeFilters = excludeFilters;
  }

  // A value that other code gives these two settings lasts only until the next late frame. Before
  // the first one, the logger still has its earlier settings.
  void OnLateFrame() override {
    GMLogger::levels = logTypes;
    GMLogger::stackTrace = stackTrace;
  }

  LogTypeConfig logTypes;
  LogFormatConfig logFormat;
  bool stackTrace = false;
  std::vector<std::string> includeFilters, excludeFilters;
};

REGISTER_CLASS(LoggerConfig);

}  // namespace tessaly::devtools::logger
