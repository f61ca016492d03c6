/*
 * Checks what preferences, secrets and device ids keep from one run to the next, and what is saved
 * when their files are damaged, gone or unreadable. A run lasts as long as its HeadlessHost, whose
 * end writes what is still unsaved. Tests therefore put runs in blocks, change the files between
 * them and start again on the same folder. Spoilt files are expected to be set aside under another
 * name and mentioned in the log.
 */
#include <cerrno>

#include "platform/device/device.h"
#include "platform/storage/disk_faults.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class Stores : public testing::Test {
 protected:
  // Each run locks its data folder, so the host of one run has to be gone before the next Launch.
  HeadlessHost Launch() const { return HeadlessHost({folder.Path(), ""}); }

  test::TempFolder folder;
  test::LogWatch log;
};

TEST_F(Stores, PreferencesAreWrittenOnAPauseAndAtTheEnd) {
  {
    const HeadlessHost run = Launch();
    Preferences::SetInt("tutorial", 3);
    Preferences::SetString("gone", "x");
    // The pause alone must write the file, since a paused app may not get the chance later. The
    // changes after it are left to the end of the run.
    Engine::Current().SetPaused(true);
    EXPECT_THAT(ReadTextFile(folder.Path() / "preferences.json").value(), testing::HasSubstr("tutorial"));
    Preferences::SetFloat("volume", 0.1f);
    Preferences::DeleteKey("gone");
  }
  const HeadlessHost run = Launch();
  EXPECT_EQ(Preferences::GetInt("tutorial"), 3);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
  EXPECT_EQ(Preferences::GetString("gone", "none"), "none");
}

TEST_F(Stores, SavesBesideTheFrameNeverOverwriteALaterOne) {
  HeadlessHost run = Launch();
  // The tests count on one step being enough for a save beside the frame to reach the disk.
  const auto stored = [&] {
    run.Step();
    return ReadTextFile(folder.Path() / "preferences.json").value();
  };
  // No frame passes between the three saves, so they may overlap. The last value must win.
  for (const char* value : {"first", "second", "third"}) {
    Preferences::SetString("turn", value);
    Preferences::SaveSoon();
  }
  EXPECT_THAT(stored(), testing::HasSubstr("third"));

  Preferences::SetString("turn", "early");
  Preferences::SaveSoon();
  Preferences::SetString("turn", "late");
  // The direct save overtakes the one begun just before. That older one must not land on top of it
  // afterwards.
  EXPECT_TRUE(Preferences::Save());
  EXPECT_THAT(stored(), testing::HasSubstr("late"));
}

TEST_F(Stores, SecretsSurviveARestartButNotTheLossOfTheirKey) {
  {
    const HeadlessHost run = Launch();
    SecureStore::SetString("token", "open sesame");
  }
  EXPECT_THAT(ReadTextFile(folder.Path() / "secure/store").value(), Not(testing::HasSubstr("sesame")));
  // Whoever can read the key can read the store, so just the owner may read or write it.
  EXPECT_EQ(fs::status(folder.Path() / "secure/key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  {
    const HeadlessHost run = Launch();
    EXPECT_EQ(SecureStore::GetString("token"), "open sesame");
  }
  // This key can be read but does not fit. The secrets can't be opened with it, so the store is
  // set aside and the run starts without them.
  folder.Write("secure/key", "short");
  const HeadlessHost run = Launch();
  EXPECT_FALSE(SecureStore::HasKey("token"));
  EXPECT_TRUE(FileExists(folder.Path() / "secure/store.damaged"));
}

TEST_F(Stores, ADamagedPreferenceFileCostsAtMostTheLastSave) {
  using test::Damage;
  struct Case {
    Damage file;
    std::optional<Damage> copy;
    int tutorial;  ///< What the next start reads: the last save, or nothing.
  };
  // The runs save 3 and then 4. The copy already holds 4 as well, so damage to the file alone
  // costs nothing, and 0 remains when both are damaged.
  for (const Case& given :
       {Case{Damage::Cut, {}, 4}, Case{Damage::Flipped, {}, 4}, Case{Damage::Cut, Damage::Flipped, 0}}) {
    const test::TempFolder data;
    const fs::path file = data.Path() / "preferences.json", copy = data.Path() / "preferences.json.backup";
    for (const int tutorial : {3, 4}) {
      const HeadlessHost run({data.Path(), ""});
      Preferences::SetInt("tutorial", tutorial);
    }
    const std::string damaged = test::DamageFile(file, given.file);
    const std::string damagedCopy = given.copy ? test::DamageFile(copy, *given.copy) : "";
    // The second start shows that the first one's recovery lasts.
    for (int start = 0; start < 2; ++start) {
      const HeadlessHost run({data.Path(), ""});
      EXPECT_EQ(Preferences::GetInt("tutorial"), given.tutorial) << int(given.file) << " at start " << start;
    }
    EXPECT_EQ(ReadTextFile(data.Path() / "preferences.json.damaged"), damaged);
    if (given.copy) {
      EXPECT_EQ(ReadTextFile(data.Path() / "preferences.json.backup.damaged"), damagedCopy);
      EXPECT_TRUE(log.Saw("its last good copy could not be read either"));
    } else {
      EXPECT_TRUE(log.Saw("its last good copy was loaded in its place"));
    }
  }
}

/// Damage from outside that leaves no broken bytes: a file gone, a folder in its place, a file that cannot be read, and
/// valid JSON that is no map of preferences.
TEST_F(Stores, APreferenceFileThatIsNoneStillCostsAtMostTheLastSave) {
  // Refuses reads of this one file, so the copy beside it can still be loaded.
  const auto refusedReads = [](const fs::path& file) {
    return std::make_unique<DiskFaults>(
        [file](FileStep step, const fs::path& path) { return step == FileStep::Read && path == file ? EACCES : 0; });
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
    bool refuseReads = false;
  };
  // A folder with something in it can't be replaced by a rename or removed like a file. An empty
  // map counts as a loss too, because a wipe removes the file instead of leaving an empty one.
  const std::vector<Case> cases = {
      {"missing", [](const fs::path& file) { fs::remove(file); }},
      {"a folder", [](const fs::path& file) { fs::remove(file), fs::create_directories(file / "inside"); }},
      {"unreadable", [](const fs::path&) {}, true},
      {"empty", [](const fs::path& file) { ReplaceFile(file, std::string_view("{}")); }},
      {"of other types", [](const fs::path& file) { ReplaceFile(file, std::string_view(R"({"tutorial": [1]})")); }},
  };
  for (const Case& given : cases) {
    const test::TempFolder data;
    const fs::path file = data.Path() / "preferences.json";
    for (const int tutorial : {3, 4}) {
      const HeadlessHost run({data.Path(), ""});
      Preferences::SetInt("tutorial", tutorial);
    }
    given.spoil(file);
    for (int start = 0; start < 2; ++start) {
      // Just the first start is refused. The second one reads what the first has made of the file.
      const auto faults = given.refuseReads && start == 0 ? refusedReads(file) : nullptr;
      const HeadlessHost run({data.Path(), ""});
      EXPECT_EQ(Preferences::GetInt("tutorial"), 4) << given.what << " at start " << start;
      Preferences::SetString("later", "x");
      // Saving must work again straight after the recovery, even where a folder stood in the way.
      EXPECT_TRUE(Preferences::Save());
    }
    // The copy must still hold the good value, not the contents of the spoilt file.
    EXPECT_THAT(ReadTextFile(data.Path() / "preferences.json.backup").value(), testing::HasSubstr("4")) << given.what;
    // All but the missing file leave something behind that has to be set aside.
    EXPECT_EQ(fs::exists(data.Path() / "preferences.json.damaged"), given.what != std::string_view("missing"))
        << given.what;
    EXPECT_TRUE(log.Saw("its last good copy was loaded in its place")) << given.what;
  }
}

TEST_F(Stores, AWipeLeavesAFirstStartAndAFileOfNoDeviceIdsIsSetAside) {
  {
    const HeadlessHost run = Launch();
    Preferences::SetInt("tutorial", 3);
  }
  {
    const HeadlessHost run = Launch();
    Preferences::DeleteAll();
    EXPECT_TRUE(Preferences::Save());
  }
  // If the copy were left, the next start would take the missing file for a loss and bring the
  // wiped values back.
  EXPECT_FALSE(fs::exists(folder.Path() / "preferences.json.backup"));
  EXPECT_FALSE(fs::exists(folder.Path() / "preferences.json"));
  folder.Write("device.json", "{}");
  const HeadlessHost run = Launch();
  EXPECT_EQ(Preferences::GetInt("tutorial"), 0);
  // With both files gone there is nothing to recover, so the log must stay silent about them.
  EXPECT_FALSE(log.Saw("preferences.json"));
  EXPECT_FALSE(Device::UniqueId().empty());
  EXPECT_EQ(ReadTextFile(folder.Path() / "device.json.damaged"), "{}");
  EXPECT_TRUE(log.Saw("device.json could not be read (it holds no values)"));
}

/// A key that is there but cannot be read is not a lost one: the store waits for it, untouched.
TEST_F(Stores, AKeyThatCannotBeReadLeavesTheStoreForItsReturn) {
  const fs::path key = folder.Path() / "secure/key", store = folder.Path() / "secure/store";
  {
    const HeadlessHost run = Launch();
    SecureStore::SetString("token", "open sesame");
  }
  const std::string keptKey = ReadTextFile(key).value(), keptStore = ReadTextFile(store).value();
  // First the read is refused, then a folder takes the key's place. In both cases a key exists but
  // can't be had.
  for (const bool folderInItsPlace : {false, true}) {
    {
      std::unique_ptr<DiskFaults> refused;
      if (folderInItsPlace) {
        fs::remove(key);
        fs::create_directory(key);
      } else {
        // Declared before the host, so the refusal lasts until the run has ended, its last writes
        // included.
        refused = std::make_unique<DiskFaults>(
            [&](FileStep step, const fs::path& path) { return step == FileStep::Read && path == key ? EACCES : 0; });
      }
      const HeadlessHost run = Launch();
      EXPECT_FALSE(SecureStore::HasKey("token")) << folderInItsPlace;
      // These changes may live in memory for this run. Writing them would replace secrets that the
      // returning key can still open.
      SecureStore::SetString("token", "a stranger");
      SecureStore::DeleteKey("other");
      EXPECT_TRUE(log.Saw("this run is signed out")) << folderInItsPlace;
    }
    // Compared after the end of the run, when a save at shutdown would show.
    EXPECT_EQ(ReadTextFile(store), keptStore) << folderInItsPlace;
    EXPECT_FALSE(fs::exists(folder.Path() / "secure/store.damaged"));
    if (folderInItsPlace) {
      // The run must not have put a new key in this place. The old one is then written back, as if
      // it had returned.
      EXPECT_TRUE(fs::is_directory(key));
      fs::remove(key);
      ReplaceFile(key, std::string_view(keptKey));
    }
    EXPECT_EQ(ReadTextFile(key), keptKey) << folderInItsPlace;
    const HeadlessHost run = Launch();
    EXPECT_EQ(SecureStore::GetString("token"), "open sesame") << folderInItsPlace;
  }
}

TEST_F(Stores, EachDataFolderIsADeviceOfItsOwn) {
  const auto idIn = [](const test::TempFolder& data) {
    const HeadlessHost run({data.Path(), ""});
    // The ids must not depend on the preferences, so wiping these leaves them the same in the next
    // run.
    Preferences::DeleteAll();
    EXPECT_NE(Device::UniqueId(), Device::AdvertisingId());
    return Device::UniqueId();
  };
  // Each call ends its run before it returns, so the two runs do not meet in the folder.
  EXPECT_EQ(idIn(folder), idIn(folder));
  EXPECT_NE(idIn(folder), idIn(test::TempFolder()));
}

}  // namespace
}  // namespace tessaly
