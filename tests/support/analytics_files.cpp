/*
 * Reads an analytics file line by line as JSON and picks events out of it. Names and parameters
 * both come from the same filtered lines, and each call reads the file anew, so it sees what was
 * written up to then. A file that cannot be opened gives no lines.
 */
#include "support/analytics_files.h"

#include <fstream>

#include "platform/host/engine.h"

namespace tessaly::test {

std::vector<ValueMap> AnalyticsLines(const std::string& file, const std::string& kind) {
  std::vector<ValueMap> lines;
  std::ifstream stream(DataFolder() / "analytics" / (file + ".jsonl"));
  for (std::string text; std::getline(stream, text);) {
    if (ValueMap line = FromJson<ValueMap>(text); line.contains(kind)) lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> EventNames(const std::string& file) {
  std::vector<std::string> names;
  for (const ValueMap& line : AnalyticsLines(file)) names.push_back(line.at("event").ToText());
  return names;
}

std::string EventParameters(const std::string& name, const std::string& file) {
  std::string parameters;
  for (const ValueMap& line : AnalyticsLines(file)) {
    if (line.at("event") == name) parameters = ToJson(line.at("parameters"));
  }
  return parameters;
}

}  // namespace tessaly::test
