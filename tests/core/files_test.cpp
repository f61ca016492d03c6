/*
 * Checks how saves are enciphered, written, read back and reported when the disk fails. The
 * openssl command line serves as an independent partner, so an error made equally in enciphering
 * and deciphering cannot cancel itself out. DiskFaults objects make chosen file steps fail for as
 * long as they live, and the tests then count dialogs and log entries. Saving and loading go
 * through GenericSaveLoad or FileUtilities, which share the same data folder.
 */
#include <cstdio>
#include <thread>

#include "core/files/encryption.h"
#include "core/files/generic_save_load.h"
#include "core/json/json2_helper.h"
#include "core/keys/crypto_helper.h"
#include "platform/base/text.h"
#include "platform/crypto/cipher.h"
#include "platform/crypto/encoding.h"
#include "platform/data/assets.h"
#include "platform/storage/disk_faults.h"
#include "support/engine_test.h"

namespace tessaly::core {
namespace {

// The defaults "new" and 0 differ from the values in the saved records, so a test can tell a
// fallback object from one that was really read.
struct Save {
  static void Reflect(Type<Save>& type) { type.Field("name", &Save::name).Field("coins", &Save::coins); }

  std::string name = "new";
  int coins = 0;
};

class CoreFiles : public test::EngineTest {
 protected:
  CoreFiles() : EngineTest(R"({"localKey": "short", "midiKey": "tune", "midiSalt": "0102030405060708"})") {}

  /// What a shell command prints when it is run in the data folder.
  std::string Shell(const std::string& command) const {
    FILE* pipe = popen(fmt::format("cd '{}' && {}", folder.Path().string(), command).c_str(), "r");
    std::string output;
    // fgetc's result stays an int until it has been compared with EOF. As a char, a cipher byte of
    // 0xFF could be taken for the end of the output.
    for (int c; (c = std::fgetc(pipe)) != EOF;) output += char(c);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
  }
};

TEST_F(CoreFiles, OpenSslReadsASavedRecord) {
  ASSERT_TRUE(GenericSaveLoad::SaveObjectToFile(Save{"Ngọc", 7}, "a/b/save"));
  // The five bytes of "short" are ten hex digits, and the format fills them up with zeros on the
  // right to 32 digits, or 16 bytes. Key and IV are the same value, and -a -A reads the file as
  // Base64 on one line.
  EXPECT_EQ(Shell(fmt::format("openssl enc -d -aes-128-cbc -a -A -K {0:0<32} -iv {0:0<32} -in a/b/save",
                              ToHex(AsBytes("short")))),
            R"({"name":"Ngọc","coins":7})");
  EXPECT_EQ(FileUtilities::DeserializeObjectFromFile<Save>("a/b/save").value().coins, 7);
  // Exactly one entry is expected, so a save must not leave a temporary file beside the real one.
  EXPECT_EQ(FileUtilities::GetFiles("a/b"), std::vector{FileUtilities::GetWritablePath("a/b/save")});
}

TEST_F(CoreFiles, DeciphersAMidiFileThatOpenSslEnciphered) {
  // Sixteen bytes fill one AES block, so padding adds a whole second block and the cipher text is
  // 32 bytes long.
  const std::string midi = "MThd and sixteen";
  folder.Write("plain", midi);
  // sha256sum prints hex and hexpass turns it back into bytes, so the password is the raw digest
  // of "tune". The 48 derived bytes are 96 hex digits once the colons are gone: 64 for the key,
  // then 32 for the IV.
  const std::string derived = Replace(Trim(Shell("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt iter:1000 "
                                                 "-kdfopt hexsalt:0102030405060708 "
                                                 "-kdfopt hexpass:$(printf tune | sha256sum | cut -c1-64) PBKDF2")),
                                      ":", "");
  const std::string cipher =
      Shell(fmt::format("openssl enc -aes-256-cbc -K {} -iv {} -in plain", derived.substr(0, 64), derived.substr(64)));
  EXPECT_EQ(AsText(CryptoHelper::DeCryptMidiFile(AsBytes(cipher))), midi);
  // Twenty bytes are not a whole number of 16-byte blocks, so this must fail instead of returning
  // the first block.
  EXPECT_THROW(CryptoHelper::DeCryptMidiFile(AsBytes(cipher).first(20)), CryptoError);
  EXPECT_THROW(CryptoHelper::AES_Decrypt(AsBytes(cipher), AsBytes("other")), CryptoError);
}

TEST_F(CoreFiles, AFailedSaveKeepsTheOldFileAndOnlyAFolderThatAFullDiskRefusesIsReported) {
  int dialogs = 0;
  FileUtilities::StorageFull().Add(&log, [&] { ++dialogs; });
  GenericSaveLoad::SaveTextToFile("\"old\"", "table");
  // Together with the full disk below, three saves fail. Each returns false and is logged, but
  // none opens the dialog.
  for (const FileStep step : {FileStep::Sync, FileStep::MakeFolder}) {
    const DiskFaults broken = DiskFaults::Failing(step);
    EXPECT_FALSE(GenericSaveLoad::SaveTextToFile("new", "table"));
  }
  {
    const DiskFaults full = DiskFaults::FullDisk();
    EXPECT_FALSE(GenericSaveLoad::SaveTextToFile("new", "table"));
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(log.TakeErrors("Cannot write: "), 2);
  EXPECT_EQ(log.TakeErrors("Error: "), 1);

  // Stays in force to the end of the test, so the old table is also read while the disk counts as
  // full.
  const DiskFaults full = DiskFaults::FullDiskNoFolder();
  EXPECT_FALSE(GenericSaveLoad::SaveTextToFile("new", "tables/table"));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(log.TakeErrors("Error: "), 1);
  EXPECT_EQ(GenericSaveLoad::LoadTextFromFile("table"), "old");
}

TEST_F(CoreFiles, ASaveThatTheFolderRefusesIsReportedOnceARun) {
  int dialogs = 0;
  FileUtilities::StorageFull().Add(&log, [&] { ++dialogs; });
  KeptSave kept = FileUtilities::KeptFile("kept");
  {
    const DiskFaults broken = DiskFaults::Failing(FileStep::Create);
    EXPECT_FALSE(FileUtilities::SaveFileOrReport(AsBytes("x"), "file"));
  }
  EXPECT_EQ(dialogs, 0) << "an I/O error is no refusal";
  for (const int refusal : {EACCES, EROFS}) {
    // Returns the error code for the Create step and 0 for the others, which lets those go ahead.
    const DiskFaults refused(
        [&](FileStep step, const std::filesystem::path&) { return step == FileStep::Create ? refusal : 0; });
    EXPECT_FALSE(FileUtilities::SaveFileOrReport(AsBytes("x"), "file"));
    EXPECT_FALSE(FileUtilities::SaveKept(kept, AsBytes("x")));
    FileUtilities::ReportIfStorageFull();
  }
  // Two kinds of refusal, each met by two saves and an explicit report, still add up to one
  // dialog.
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(log.Saw("Cannot write to the data folder"));
  // One entry from the I/O error and two from each of the two refusals: 1 + 2 * 2 = 5.
  EXPECT_EQ(log.TakeErrors("Cannot write: "), 5);
  {
    const DiskFaults full = DiskFaults::FullDisk();
    EXPECT_FALSE(FileUtilities::SaveFileOrReport(AsBytes("x"), "file"));
  }
  EXPECT_EQ(dialogs, 2) << "a full disk is reported each time";
  log.TakeErrors("Cannot write: ");
}

TEST_F(CoreFiles, NoRelativePathLeavesTheDataFolder) {
  const test::TempFolder outside;
  // Enters songs, climbs out of it and then out of the data folder, and goes down into the
  // neighbouring temporary folder.
  const std::string escape = "songs/../../" + outside.Path().filename().string() + "/file";
  const std::string victim = outside.Write("file", "mine");
  // Asking for a file creates its parent folder as a side effect. The escaping path needs songs to
  // exist, or it would fail for lack of a folder and prove nothing.
  EXPECT_FALSE(FileUtilities::IsFileExist("songs/absent"));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "songs"));
  EXPECT_FALSE(FileUtilities::LoadFile(escape));
  EXPECT_FALSE(FileUtilities::SaveFile(AsBytes("x"), escape));
  EXPECT_FALSE(FileUtilities::DeleteFile(escape));
  EXPECT_EQ(log.TakeErrors("leads out"), 3);
  // With true the path is taken as it stands, even outside the data folder. The content also shows
  // that the refused save and deletion left the file untouched.
  EXPECT_EQ(FileUtilities::LoadText(victim, true), "mine");
  EXPECT_FALSE(FileUtilities::SaveFile(AsBytes("x"), ""));
}

TEST_F(CoreFiles, PlainMissingAndDamagedSaves) {
  folder.Write("plain", R"({"coins": 3})");
  // GenericSaveLoad accepts unenciphered JSON, while DeserializeObjectFromFile returns nothing for
  // the same file and logs it.
  EXPECT_EQ(GenericSaveLoad::LoadObjectFromFile<Save>("plain").coins, 3);
  EXPECT_FALSE(FileUtilities::DeserializeObjectFromFile<Save>("plain"));
  EXPECT_TRUE(log.Saw("Can't decrypt file plain"));
  EXPECT_EQ(GenericSaveLoad::LoadObjectFromFile<Save>("absent").name, "new");

  folder.Write("cut", FileUtilities::EncodeData(R"({"name": "a long enough name"})").substr(0, 30));
  EXPECT_EQ(GenericSaveLoad::LoadObjectFromFile<Save>("cut").name, "new");
  // The unreadable file is kept under a second name, so the player's data is not lost when the
  // defaults are saved over it.
  EXPECT_TRUE(FileUtilities::IsFileExist("cut.damaged"));

  // A field of the wrong kind is skipped and the rest of the record survives; only text that is
  // not JSON throws.
  EXPECT_EQ(FileUtilities::DeserializeObject<Save>(R"({"name": "kept", "coins": []})").name, "kept");
  EXPECT_ANY_THROW(FileUtilities::DeserializeObject<Save>("{"));
}

TEST_F(CoreFiles, BuiltInCopiesAreReadAndCopiedOutUnchanged) {
  const std::string encoded = FileUtilities::EncodeData(R"({"coins": 9})");
  folder.Write("assets/resources/GameData/first", encoded);
  Assets::AddFolder(folder.Path() / "assets");
  EXPECT_EQ(FileUtilities::DeserializeObjectFromResource<Save>("first").value().coins, 9);
  FileUtilities::SaveFileFromResources("first");
  // The copy is compared in its encoded form, because it must not be deciphered or enciphered
  // again on the way.
  EXPECT_EQ(FileUtilities::LoadText("first"), encoded);
  EXPECT_EQ(FileUtilities::LoadFileFromResource("absent"), "");
}

TEST_F(CoreFiles, AWriteFromAnotherThreadLandsOrThrows) {
  const std::string path = FileUtilities::GetWritablePath("save_validate");
  const std::string encoded = FileUtilities::EncodeData("{}");
  // Joined at once, so the write has finished before the main thread reads. getTempJson("save")
  // looks for the name with _validate added.
  std::jthread([&] { FileUtilities::SaveFileOtherThread(AsBytes(encoded), path); }).join();
  EXPECT_EQ(Json2Helper::getTempJson("save"), "{}");
  // A folder already occupies the target path, so the write cannot succeed. On this route the
  // failure is thrown, not returned as false.
  FileUtilities::CreateDirectory("taken");
  EXPECT_ANY_THROW(FileUtilities::SaveFileOtherThread({}, FileUtilities::GetWritablePath("taken")));
}

TEST_F(CoreFiles, KeysAreCutToSixteenBytesAndChecksumsAreChecked) {
  EXPECT_EQ(FileUtilities::DecodeData(FileUtilities::EncodeData("")), "");
  // The two keys share their first sixteen characters and differ only after them, so each opens
  // what the other closed.
  EXPECT_EQ(Encryption::Decrypt(Encryption::Encrypt("text", "0123456789abcdef-one"), "0123456789abcdef-two"), "text");
  EXPECT_EQ(Encryption::DecryptWithChecksum(Encryption::EncryptWithChecksum("a,b", "k"), "k"), "a,b");
  // Deciphers correctly under the same key but carries no valid checksum, so it is refused.
  EXPECT_FALSE(Encryption::DecryptWithChecksum(Encryption::Encrypt(",b", "k"), "k"));

  std::vector<bool> results;
  EXPECT_EQ(Encryption::Decrypt("AAAA", "k", [&](bool result) { results.push_back(result); }), "");
  // The callback can run twice in one call: a true may be followed by a false, so a caller must
  // not act on the first as final.
  EXPECT_EQ(results, (std::vector{true, false}));
  EXPECT_EQ(Encryption::DecryptNetworkMessage("?", "k"), "");
  EXPECT_EQ(log.TakeErrors("Decode Exception:"), 1);
}

}  // namespace
}  // namespace tessaly::core
