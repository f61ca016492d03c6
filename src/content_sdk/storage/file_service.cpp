/*
 * Reads and writes whole files, and turns what it reads into UTF-8 text. A write travels as a
 * shared job: WriteAsync puts it in one queue and starts background work that drains the queue. A
 * failure stays as text in the job, where the callback finds it afterwards.
 */
#include "content_sdk/storage/file_service.h"

#include "content_sdk/base/lumo_debug.h"
#include "content_sdk/base/utils.h"
#include "platform/base/text.h"
#include "platform/host/background.h"
#include "platform/storage/files.h"

namespace tessaly::content_sdk {
namespace {

struct Write {
  void Run() try {
    // Checked before the file is touched, so an empty write leaves an old file as it was.
    if (content.empty()) throw FileError("There is nothing to write to " + path.string());
    if (!overwrite && FileExists(path)) throw FileError(path.string() + " already exists");
    ReplaceFile(path, content, {.durable = false});
  } catch (const std::exception& failure) {
    error = failure.what();
  }

  std::filesystem::path path;
  std::string content;
  bool overwrite;
  std::string error;
};

/// Workers take their jobs side by side, so each job writes whatever is waiting, oldest first, under one lock.
class WriteQueue {
 public:
  void Add(std::shared_ptr<Write> write) {
    const std::lock_guard lock(listMutex);
    waiting.push_back(std::move(write));
  }

  void Drain() {
    // Held over both taking and writing; otherwise a second worker could write newer jobs before
    // older ones. A worker whose job was taken by another waits here until that job has run, so
    // its callback reads the final error.
    const std::lock_guard lock(writerMutex);
    for (const std::shared_ptr<Write>& write : Take()) write->Run();
  }

 private:
  std::vector<std::shared_ptr<Write>> Take() {
    // Held just for the swap, so Add does not wait while files are written.
    const std::lock_guard lock(listMutex);
    return std::exchange(waiting, {});
  }

  std::mutex listMutex;
  std::mutex writerMutex;
  std::vector<std::shared_ptr<Write>> waiting;
};

WriteQueue writes;

std::optional<Bytes> TryRead(const std::filesystem::path& path) try {
  return ReadFile(path);
} catch (const FileError&) {
  return std::nullopt;
}

std::string FromUtf16(ByteView bytes, bool bigEndian) {
  // The flag picks the high byte: after a little-endian mark, 41 00 gives 0x0041.
  const auto unitAt = [&](size_t i) { return char32_t(bytes[i + !bigEndian] << 8 | bytes[i + bigEndian]); };
  std::string text;
  // An odd last byte is dropped.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t point = unitAt(i);
    if ((point & 0xFC00) == 0xD800 && i + 3 < bytes.size()) {
      // A pair makes one code point, and i moves on past its second unit: D83D DE00 gives 0xF400 |
      // 0x200 = 0xF600, plus 0x10000 is 0x1F600.
      point = 0x10000 + ((point & 0x3FF) << 10 | (unitAt(i += 2) & 0x3FF));
    }
    text += EncodeUtf8(point);
  }
  return text;
}

std::optional<std::string> TryReadText(const std::filesystem::path& path) {
  const std::optional<Bytes> bytes = TryRead(path);
  if (!bytes) return std::nullopt;
  const std::string_view text = AsText(*bytes);
  const bool bigEndian = text.starts_with("\xFE\xFF");
  if (bigEndian || text.starts_with("\xFF\xFE")) return FromUtf16(ByteView(*bytes).subspan(2), bigEndian);
  return std::string(text.substr(text.starts_with("\xEF\xBB\xBF") ? 3 : 0));
}

}  // namespace

void FileService::ReadBytesAsync(Path path, Callback<std::optional<Bytes>> done) {
  Background::Compute([path] { return TryRead(path); }, std::move(done));
}

void FileService::ReadTextAsync(Path path, Callback<std::optional<std::string>> done) {
  Background::Compute([path] { return TryReadText(path); }, std::move(done));
}

std::string FileService::ReadText(const Path& path) {
  std::optional<std::string> text = TryReadText(path);
  LumoDebug::WarningIf(!text, "Should not read text with given filePath not exist");
  return std::move(text).value_or("");
}

void FileService::WriteAsync(Path path, std::string text, bool overwrite, Callback<const std::string&> done) {
  // The error is not given and so starts empty, which the callback reads as success.
  const auto write = std::make_shared<Write>(Write{std::move(path), std::move(text), overwrite});
  writes.Add(write);
  Background::Start([] { writes.Drain(); }, Unowned([write, done = std::move(done)] { done(write->error); }));
}

bool FileService::FileExist(const Path& path) { return FileExists(path); }

FileService::Path FileService::GetStreamingAssetPath() { return Utils::StreamingAssetPath(); }

}  // namespace tessaly::content_sdk
