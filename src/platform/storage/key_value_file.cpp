#include "platform/storage/key_value_file.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/log.h"
#include "platform/crypto/cipher.h"
#include "platform/host/background.h"

namespace tessaly {

/// The editions of the file are numbered, so that a worker never writes an older one over a newer.
struct KeyValueFile::Writer {
  /// No content removes the file, so that the next start is a first one.
  void Write(int edition, const std::optional<Bytes>& content) {
    const std::lock_guard turn(mutex);
    if (edition != newest) return;
    if (content) {
      file.Write(*content);
    } else {
      file.Remove();
    }
    written = edition;
  }

  KeptSave file;
  std::mutex mutex;
  std::atomic<int> newest = 0, written = 0;
};

KeyValueFile::KeyValueFile(std::filesystem::path path, Bytes sealKey, KeptSave::Copy copy)
    : sealKey(std::move(sealKey)),
      writer(std::make_shared<Writer>(KeptSave(std::move(path), copy, {.ownerOnly = !this->sealKey.empty()}))) {
  // The constructor runs before any worker can write, so the file needs no lock here.
  const KeptSave::Found found = writer->file.Load([this](ByteView bytes) { Load(bytes); });
  // What replaces a damaged file is written at once, so that the damage is not met again at the next start.
  if (found == KeptSave::Found::Copy || found == KeptSave::Found::Neither) {
    changed = true;
    Save();
  }
}

void KeyValueFile::Load(ByteView stored) {
  const Bytes opened = sealKey.empty() ? Bytes() : Unseal(stored, sealKey);
  const ByteView text = sealKey.empty() ? stored : ByteView(opened);
  const auto document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!document.is_object()) throw std::runtime_error("it is not a JSON object");
  // Kept so that valid JSON that holds no map of these values is met as damage, and its last good copy read, rather
  // than taken for a first start and saved over that copy (lost data). No values are never written: see `Content`.
  if (document.empty()) throw std::runtime_error("it holds no values");
  decltype(values) loaded;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer()) {
      loaded[key] = value.get<int>();
    } else if (value.is_number_float()) {
      loaded[key] = value.get<float>();
    } else if (value.is_string()) {
      loaded[key] = value.get<std::string>();
    } else if (!value.is_null()) {  // A number that is not one, as a float that was no number is written.
      throw std::runtime_error(fmt::format("the value of \"{}\" is not a number or a text", key));
    }
  }
  values = std::move(loaded);
}

void KeyValueFile::Set(std::string_view key, Value value) {
  const auto entry = values.find(key);
  if (entry != values.end()) {
    if (entry->second == value) return;
    entry->second = std::move(value);
  } else if (const auto room = std::ranges::find_if(spare, [&](const auto& node) { return node.key() == key; });
             room != spare.end()) {
    room->mapped() = std::move(value);
    values.insert(std::move(*room));
    spare.erase(room);
  } else {
    values.emplace(std::string(key), std::move(value));
  }
  changed = true;
}

void KeyValueFile::Reserve(std::string_view key) {
  if (values.contains(key) || std::ranges::any_of(spare, [&](const auto& node) { return node.key() == key; })) return;
  decltype(values) made;
  made.emplace(std::string(key), 0);
  spare.push_back(made.extract(made.begin()));
}

void KeyValueFile::Delete(std::string_view key) { changed |= values.erase(std::string(key)) > 0; }

void KeyValueFile::DeleteAll() {
  values.clear();
  changed = true;
}

std::optional<Bytes> KeyValueFile::Content() const {
  if (values.empty()) return std::nullopt;
  auto document = nlohmann::json::object();
  for (const auto& entry : values) std::visit([&](const auto& value) { document[entry.first] = value; }, entry.second);
  const std::string text = document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  return sealKey.empty() ? ToBytes(text) : Seal(AsBytes(text), sealKey);
}

bool KeyValueFile::Save() {
  if (!writer) return false;
  if (!changed && writer->written == writer->newest) return true;
  try {
    writer->Write(++writer->newest, Content());
    changed = false;
    return true;
  } catch (const FileError& error) {
    Log::Error("Cannot write: {}", error.what());
    return false;
  }
}

void KeyValueFile::SaveSoon() {
  if (!writer) return;
  if (!std::exchange(changed, false)) return;
  Background::Start(
      [writer = writer, edition = ++writer->newest, content = Content()] {
        try {
          writer->Write(edition, content);
        } catch (const FileError& error) {
          Log::Error("Cannot write: {}", error.what());
        }
      },
      {});
}

}  // namespace tessaly
