#include "content_sdk/sample/common/console_layer.h"

#include <cmath>

#include "platform/base/text.h"
#include "platform/device/device.h"
#include "platform/reflect/pattern.h"
#include "platform/reflect/reflect.h"
#include "platform/time/time.h"

namespace tessaly::content_sdk::sample {

namespace {

constexpr size_t kSystemLinesKept = 50;

std::string AsError(const std::string& text) { return "<color=#C0392B>" + text + "</color>"; }
std::string AsWarning(const std::string& text) { return "<color=#C68D00>" + text + "</color>"; }

std::string_view LastTwoLines(std::string_view text) {
  const size_t last = text.rfind('\n');
  const size_t before = last == text.npos ? last : text.substr(0, last).rfind('\n');
  return before == text.npos ? text : text.substr(before + 1);
}

}  // namespace

REGISTER_CLASS(ConsoleLayer);

void ConsoleLayer::Reflect(Type<ConsoleLayer>& type) {
  type.Field("consoleFull", &ConsoleLayer::consoleFull)
      .Field("consoleLite", &ConsoleLayer::consoleLite)
      .Field("consoleSystem", &ConsoleLayer::consoleSystem)
      .Field("txtConsoleFull", &ConsoleLayer::txtConsoleFull)
      .Field("txtConsoleLite", &ConsoleLayer::txtConsoleLite)
      .Field("txtSystemLog", &ConsoleLayer::txtSystemLog)
      .Field("txtErrorCount", &ConsoleLayer::txtErrorCount)
      .Method("OnClick_Show", &ConsoleLayer::OnClick_Show)
      .Method("OnClick_Hide", &ConsoleLayer::OnClick_Hide)
      .Method("OnClick_ShowSystemLog", &ConsoleLayer::OnClick_ShowSystemLog)
      .Method("OnClick_CopySystemLog", &ConsoleLayer::OnClick_CopySystemLog);
}

void ConsoleLayer::Debug(const std::string& message) {
  if (Instance) Instance->Log_Debug(message);
}

void ConsoleLayer::Error(const std::string& message) {
  if (Instance) Instance->Log_Error(message);
}

void ConsoleLayer::SystemLog(const std::string& message, LogType type) {
  if (Instance) Instance->Log_System(message, type);
}

void ConsoleLayer::Log_Debug(const std::string& message) {
  AddLog(message);
  Log::Info("{}", message);
}

void ConsoleLayer::Log_Error(const std::string& message) {
  AddLog(AsError(message));
  Log::Warning("{}", AsError(message));
}

void ConsoleLayer::Log_System(const std::string& message, LogType type) {
  const bool isError = type == LogType::Error;
  if (isError) txtErrorCount->SetText(std::to_string(++errorCount));
  logSystems.push_back(isError ? AsError(message) : type == LogType::Warning ? AsWarning(message) : message);
  if (logSystems.size() > kSystemLinesKept) logSystems.pop_front();
}

void ConsoleLayer::AddLog(const std::string& message) {
  logFull += (logFull.empty() ? "> " : "\n> ") + message;
  txtConsoleLite->SetText(LastTwoLines(logFull));
}

void ConsoleLayer::OnClick_Show() {
  txtConsoleFull->SetText(logFull);
  consoleLite->SetActive(false);
  consoleFull->SetActive(true);
}

void ConsoleLayer::OnClick_Hide() {
  consoleLite->SetActive(true);
  consoleFull->SetActive(false);
  consoleSystem->SetActive(false);
}

void ConsoleLayer::OnClick_ShowSystemLog() {
  txtSystemLog->SetText(LastSystemLines(20, 850));
  consoleFull->SetActive(false);
  consoleSystem->SetActive(true);
}

void ConsoleLayer::OnClick_CopySystemLog() { Device::SetClipboard(LastSystemLines(24, 900)); }

std::string ConsoleLayer::LastSystemLines(size_t count, int maxLength) const {
  std::string text;
  for (size_t i = logSystems.size() - std::min(count, logSystems.size()); i < logSystems.size(); ++i) {
    text.append(Utf16Prefix(logSystems[i], maxLength)).append("\n\n");
  }
  return text;
}

REGISTER_CLASS(CanvasLoading);

void CanvasLoading::Reflect(Type<CanvasLoading>& type) {
  type.Field("indicator", &CanvasLoading::indicator)
      .Field("background", &CanvasLoading::background)
      .Field("txtTime", &CanvasLoading::txtTime);
}

void CanvasLoading::SetShown(bool shown) {
  if (!Instance) return;
  Instance->background->SetActive(shown);
  Instance->startTime = Instance->lastTime = Time::Real();
  Instance->txtTime->SetText("0.0");
}

void CanvasLoading::OnCreated() {
  if (Instance) return GetNode().Destroy();
  Instance = this;
  GetNode().KeepAcrossScenes();
}

void CanvasLoading::OnFrame() {
  indicator->place.rotation = std::fmod(indicator->place.rotation - 2, 360.f);
  if (Time::Real() - lastTime < INTERVAL) return;
  lastTime = Time::Real();
  txtTime->SetText(FormatNumber(lastTime - startTime, "#0.0"));
}

}  // namespace tessaly::content_sdk::sample
