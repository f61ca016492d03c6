#include "platform/device/device.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/storage/secure_store.h"
#include "support/engine_test.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;

class Stores : public testing::Test {
 protected:
  HeadlessHost Launch() const { return HeadlessHost({folder.Path(), ""}); }

  test::TempFolder folder;
  test::LogWatch log;
};

TEST_F(Stores, PreferencesAreWrittenOnAPauseAndAtTheEnd) {
  {
    const HeadlessHost run = Launch();
    Preferences::SetInt("tutorial", 3);
    Preferences::SetString("gone", "x");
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
  const auto stored = [&] {
    run.Step();
    return ReadTextFile(folder.Path() / "preferences.json").value();
  };
  for (const char* value : {"first", "second", "third"}) {
    Preferences::SetString("turn", value);
    Preferences::SaveSoon();
  }
  EXPECT_THAT(stored(), testing::HasSubstr("third"));

  Preferences::SetString("turn", "early");
  Preferences::SaveSoon();
  Preferences::SetString("turn", "late");
  EXPECT_TRUE(Preferences::Save());
  EXPECT_THAT(stored(), testing::HasSubstr("late"));
}

TEST_F(Stores, SecretsSurviveARestartButNotTheLossOfTheirKey) {
  {
    const HeadlessHost run = Launch();
    SecureStore::SetString("token", "open sesame");
  }
  EXPECT_THAT(ReadTextFile(folder.Path() / "secure/store").value(), Not(testing::HasSubstr("sesame")));
  EXPECT_EQ(fs::status(folder.Path() / "secure/key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  {
    const HeadlessHost run = Launch();
    EXPECT_EQ(SecureStore::GetString("token"), "open sesame");
  }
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

TEST_F(Stores, EachDataFolderIsADeviceOfItsOwn) {
  const auto idIn = [](const test::TempFolder& data) {
    const HeadlessHost run({data.Path(), ""});
    Preferences::DeleteAll();
    EXPECT_NE(Device::UniqueId(), Device::AdvertisingId());
    return Device::UniqueId();
  };
  EXPECT_EQ(idIn(folder), idIn(folder));
  EXPECT_NE(idIn(folder), idIn(test::TempFolder()));
}

}  // namespace
}  // namespace tessaly
