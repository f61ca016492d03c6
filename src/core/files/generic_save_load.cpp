#include "core/files/generic_save_load.h"

#include "platform/base/error.h"
#include "platform/base/log.h"
#include "platform/storage/files.h"

namespace tessaly::core {

bool GenericSaveLoad::SaveTextToFile(std::string_view text, std::string_view fileName) {
  try {
    return FileUtilities::SaveFileMakingFolder(AsBytes(FileUtilities::EncodeData(text)), fileName).has_value();
  } catch (const FileError& error) {
    Log::Error("Error: {}", error.what());
    FileUtilities::NoteRefusal(error);
    FileUtilities::ReportIfStorageFull();
    return false;
  }
}

std::string GenericSaveLoad::LoadTextFromFile(std::string_view fileName) {
  std::string text;
  if (const std::optional<std::string> stored = FileUtilities::LoadText(fileName)) {
    FileUtilities::Fill(FileUtilities::DecodeData(*stored), &text, ShapeOf<std::string>(), "file ", fileName);
  }
  return text;
}

void GenericSaveLoad::Load(std::string_view fileName, void* record, const Shape& shape) {
  const std::optional<std::string> stored = FileUtilities::LoadText(fileName);
  if (!stored) return Log::Info("{} not exist, create default", TypeName(*shape.type));
  try {
    if (FileUtilities::Fill(FileUtilities::DecodeData(*stored), record, shape, "file ", fileName)) return;
  } catch (const std::exception& error) {
    Log::Warning("Failed to de-serialize object for file {}: {}", fileName, error.what());
  }
  // Kept so that the next save cannot overwrite a damaged file that may still be read by hand (lost data).
  Guarded("setting a damaged file aside", [&] { SetAside(FileUtilities::GetWritablePath(fileName)); });
}

}  // namespace tessaly::core
