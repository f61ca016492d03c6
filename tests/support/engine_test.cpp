/*
 * Gives tests a throwaway folder, a record of the log, damaged files, child processes and nodes
 * built from template XML. The log record fills through a subscription; error lines are kept apart
 * as well, and those not taken by the end fail the test in the destructor. Failures in a child
 * process reach the parent through the exit status alone.
 */
#include "support/engine_test.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "platform/base/text.h"

namespace tessaly::test {

TempFolder::TempFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "tessaly-XXXXXX";
  // mkdtemp fills in the X's in place, so the pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) throw Error("Cannot create {}", pattern);
  path = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& relative, std::string_view bytes) const {
  const std::filesystem::path file = path / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

std::string DamageFile(const std::filesystem::path& file, Damage damage) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_GE(bytes.size(), 3u) << file;
  // With 10 bytes a third is 3: a cut keeps bytes 0 to 2, a flip inverts bytes 3 to 5.
  const std::size_t third = bytes.size() / 3;
  if (damage == Damage::Cut) bytes.resize(third);
  if (damage == Damage::Flipped) {
    for (std::size_t at = third; at < 2 * third; ++at) bytes[at] = static_cast<char>(~bytes[at]);
  }
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return bytes;
}

LogWatch::LogWatch() {
  lines.reserve(1 << 20);
  Log::Written().Add(this, [this](const LogEntry& entry) {
    lines += entry.text;
    lines += '\0';
    if (entry.IsError()) errors.emplace_back(entry.text);
  });
}

LogWatch::~LogWatch() { EXPECT_THAT(errors, testing::IsEmpty()) << "Errors were logged"; }

bool LogWatch::Saw(std::string_view part) const {
  // No line holds a NUL, so that a match never runs from one line into the next.
  return !lines.empty() && Contains(lines, part);
}

int LogWatch::TakeErrors(std::string_view part) {
  return int(std::erase_if(errors, [&](const std::string& line) { return Contains(line, part); }));
}

void InOwnProcess(const std::function<void()>& body) {
  // Text still buffered here would be copied by fork and could come out twice.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    const bool finished = Guarded("a child process of the test", body);
    std::fflush(nullptr);
    // _exit skips the exit handlers and static destructors inherited from the parent. HasFailure
    // catches failed expectations, which throw nothing.
    _exit(finished && !testing::Test::HasFailure() ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_EQ(status, 0) << "The child process failed";
}

Ref<Node> Build(const std::string& xml, const Ref<Node>& parent) {
  return Templates::Define("Test", xml)->Clone(parent);
}

}  // namespace tessaly::test
