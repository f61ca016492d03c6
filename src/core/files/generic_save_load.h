// Records and texts saved in the local encoding, under names relative to the data folder. Main thread only.
#pragma once

#include "core/files/file_utilities.h"

namespace tessaly::core {

/// Loading accepts plain files too. Saving answers false when it failed, and the old file is then still there.
class GenericSaveLoad {
 public:
  template <class T>
  static bool SaveObjectToFile(const T& record, std::string_view fileName) {
    return FileUtilities::SerializeObjectToFile(record, fileName);
  }

  /// A default record when there is no file. A damaged file is set aside, so that the next save does not destroy it,
  /// and gives as much as could be read.
  template <class T>
  static T LoadObjectFromFile(std::string_view fileName) {
    T record{};
    Load(fileName, &record, ShapeOf<T>());
    return record;
  }

  /// A failed write is logged "Cannot write: "; a folder that cannot be made for the file is logged "Error: " and, on a
  /// full disk, told to the player.
  static bool SaveTextToFile(std::string_view text, std::string_view fileName);

  /// The JSON string that the file holds; empty when there is no file. Throws when the file is not JSON.
  static std::string LoadTextFromFile(std::string_view fileName);

 private:
  static void Load(std::string_view fileName, void* record, const Shape& shape);
};

}  // namespace tessaly::core
