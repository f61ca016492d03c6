/*
 * Checks that replacing a file is all or nothing, whether a step fails, the process is killed or
 * two threads write at once, and that values kept in a file survive damage and a full disk. Each
 * test has a folder of its own, removed at the end. A DiskFaults object makes chosen disk steps
 * fail for as long as it is in scope, so the scopes decide which saves and reads are hit.
 */
#include "platform/storage/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "platform/crypto/secure_random.h"
#include "platform/storage/disk_faults.h"
#include "platform/storage/key_value_file.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
 protected:
  ~Files() override { fs::remove_all(folder); }

  // The random part keeps tests that run at the same time apart. The folder itself is made by the
  // first ReplaceFile.
  const fs::path folder = fs::path(testing::TempDir()) / ("tessaly-files-" + RandomHex(12));
  const fs::path file = folder / "save";
  // Big enough to be written in several blocks, so that a kill can fall between two of them.
  const std::string large = std::string(200'000, 'n');
};

constexpr FileStep kSaveSteps[] = {FileStep::MakeFolder, FileStep::Create, FileStep::Write, FileStep::Sync,
                                   FileStep::Rename};

TEST_F(Files, AFailureAtAnyStepKeepsTheOldFileAndLeavesNoDraft) {
  ReplaceFile(file, "old");
  for (const FileStep step : kSaveSteps) {
    const DiskFaults faults = DiskFaults::Failing(step);
    EXPECT_THROW(ReplaceFile(file, large), FileError);
    EXPECT_EQ(ReadTextFile(file), "old");
    // One entry means that the save is alone and the draft was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  }
}

TEST_F(Files, AKillAtAnyMomentKeepsTheOldFileAndTheNextSaveWorks) {
  constexpr int kMoments = 8;  // The five steps, with the write in four blocks.
  ReplaceFile(file, "old");
  for (int moment = 1; moment <= kMoments; ++moment) {
    const auto saveUntilKilled = [&] {
      // Counts down over the disk steps and kills the process at the chosen one. The death test
      // runs this in a child process, so the parent then sees what a crash leaves on the disk.
      const DiskFaults faults(
          [left = moment](FileStep, const fs::path&) mutable { return --left == 0 ? std::raise(SIGKILL) : 0; });
      ReplaceFile(file, large);
    };
    EXPECT_EXIT(saveUntilKilled(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadTextFile(file), "old");
  }
  ReplaceFile(file, large);
  EXPECT_EQ(ReadTextFile(file), large);
  // A killed process can't tidy up, so the next save has to leave no draft of an earlier one
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(Files, TwoThreadsThatWriteOneFileNeverMixTheirContent) {
  const std::string other(150'000, 'o');
  const auto write = [&](const std::string& content) {
    for (int i = 0; i < 20; ++i) {
      ReplaceFile(file, content, {.durable = false});
      const auto read = ReadTextFile(file);
      // Either thread may have written last, so both contents are right, but not a mixture.
      EXPECT_TRUE(read == large || read == other);
    }
  };
  const std::jthread second(write, other);
  write(large);
}

TEST_F(Files, AnUnreadableFileIsNotAMissingOne) {
  ReplaceFile(file, "");
  // Three outcomes are kept apart: an empty file gives empty bytes, an absent file or a folder
  // gives nothing, and a file that can't be read throws. Otherwise a caller could take a failed
  // read for a first start.
  EXPECT_EQ(ReadFile(file), Bytes());
  EXPECT_FALSE(ReadFile(folder));
  EXPECT_FALSE(ReadFile(folder / "absent"));
  const DiskFaults faults = DiskFaults::Failing(FileStep::Read);
  EXPECT_THROW(ReadFile(file), FileError);
}

TEST_F(Files, OnlyPathsThatStayBelowTheFolderAreSafe) {
  for (const char* safe : {"a", "songs/a..b.mid", "./a", "..a"}) EXPECT_TRUE(IsSafeRelativePath(safe)) << safe;
  for (const char* bad : {"", "..", "../a", "a/../../b", "a/..", "/etc"}) EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
  // System calls end a path at the zero byte and would see just the two dots.
  EXPECT_FALSE(IsSafeRelativePath(std::string_view("..\0x", 4)));
}

TEST_F(Files, DamagedValuesAreSetAsideEachTime) {
  // The second file is valid JSON but no map. It gets a number, so that it does not replace the
  // one set aside before.
  for (const auto& [damage, aside] : {std::pair{"{\"a\": ", "save.damaged"}, {"[1]", "save.damaged-2"}}) {
    ReplaceFile(file, damage);
    EXPECT_FALSE(KeyValueFile(file).Has("a"));
    EXPECT_EQ(ReadTextFile(folder / aside), damage);
  }
}

TEST_F(Files, ValuesKeepTheirTypesAndWaitOutAFullDisk) {
  KeyValueFile values(file);
  values.Set("int", 2);
  values.Set("float", 2.0f);
  values.Set("text", "Xin chào");
  {
    const DiskFaults full = DiskFaults::FullDisk();
    EXPECT_EQ(FreeBytes(folder), 0u);
    // A failed save reports false and keeps the values in memory, so that the same object can save
    // them once there is room.
    EXPECT_FALSE(values.Save());
  }
  EXPECT_TRUE(values.Save());

  const KeyValueFile read(file);
  EXPECT_EQ(read.Get("int", 0), 2);
  EXPECT_EQ(read.Get("float", 0.0f), 2.0f);
  // The number was stored as a float, so asking for an int gives the default although 2.0 would
  // fit.
  EXPECT_EQ(read.Get("float", -1), -1);
  EXPECT_EQ(read.Get("text", std::string()), "Xin chào");
}

}  // namespace
}  // namespace tessaly
