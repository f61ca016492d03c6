// The sample app's log on the screen, and its loading overlay. A call to either does nothing while there is none.
/// A strip with the last two messages, a panel with all of them, and a panel with the end of the engine's log.
#pragma once

#include <deque>
#include <string>

#include "platform/base/log.h"
#include "platform/canvas/label.h"
#include "platform/reflect/reflect.h"
#include "platform/scene/component.h"

namespace tessaly::content_sdk::sample {

class ConsoleLayer : public Component {
 public:
  static void Reflect(Type<ConsoleLayer>& type);

  static void Debug(const std::string& message);
  static void Error(const std::string& message);
  static void SystemLog(const std::string& message, LogType type);

  void Log_Debug(const std::string& message);
  /// The engine's log gets it as a warning, so it does not count as an error of the engine.
  void Log_Error(const std::string& message);
  void Log_System(const std::string& message, LogType type);
  void AddLog(const std::string& message);

  void OnClick_Show();
  void OnClick_Hide();
  void OnClick_ShowSystemLog();
  void OnClick_CopySystemLog();

  static inline Ref<ConsoleLayer> Instance;

 private:
  void OnCreated() override { Instance = this; }
  std::string LastSystemLines(size_t count, int maxLength) const;

  // Set by the template.
  Ref<Node> consoleFull, consoleLite, consoleSystem;
  Ref<Label> txtConsoleFull, txtConsoleLite, txtSystemLog, txtErrorCount;

  std::string logFull;
  int errorCount = 0;
  std::deque<std::string> logSystems;
};

/// Blocks the screen and counts the seconds. The first one lasts for the whole run.
class CanvasLoading : public Component {
 public:
  static void Reflect(Type<CanvasLoading>& type);

  static void Show() { SetShown(true); }
  static void Hide() { SetShown(false); }
  static bool IsShown() { return Instance && Instance->background->IsActive(); }

  static inline Ref<CanvasLoading> Instance;

 private:
  static constexpr double INTERVAL = 0.1;

  static void SetShown(bool shown);
  void OnCreated() override;
  void OnStarted() override { Hide(); }
  void OnFrame() override;

  // Set by the template.
  Ref<Node> indicator, background;
  Ref<Label> txtTime;

  double startTime = 0;
  double lastTime = 0;
};

}  // namespace tessaly::content_sdk::sample
