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
