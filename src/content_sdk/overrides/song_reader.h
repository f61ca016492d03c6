// Tables of song parameters by song id, read once from delimited text or from JSON.
#pragma once

#include <memory>
#include <unordered_map>

#include "content_sdk/constants.h"
#include "content_sdk/records.h"

namespace tessaly::content_sdk {

class ISongReader {
 public:
  virtual ~ISongReader() = default;

  /// Of the source text: its length in characters, and its upper-case SHA-256.
  int ContentSize() const { return size; }
  const std::string& ContentHash() const { return hash; }
  float ReadTime() const { return readTime; }  ///< Seconds.
  int SongCount() const { return int(paramsById.size()); }
  /// One for each row that was read, so an id may be there twice.
  const std::vector<std::string>& GetLumoSongIds() const { return ids; }
  std::optional<std::vector<SongParam>> GetSongParams(const std::string& lumoSongId) const;

 protected:
  /// The last row of an id wins. False when there was one before.
  bool Add(const std::string& id, std::vector<SongParam> params);
  void NoteSource(std::string_view text, double startedAt);
  void ClearParams() { paramsById.clear(); }

 private:
  std::vector<std::string> ids;
  std::unordered_map<std::string, std::vector<SongParam>> paramsById;
  float readTime = 0;
  int size = 0;
  std::string hash;
};

/// A header line of parameter names, then a line for each song. There is no quoting, and values are not trimmed.
class SongReaderCSV : public ISongReader {
 public:
  using Delimiter = content_sdk::Delimiter;

  static char SeparatorOf(Delimiter delimiter) { return delimiter == Delimiter::Comma ? ',' : '\t'; }
  static std::shared_ptr<SongReaderCSV> ReadFromText(std::string_view content, Delimiter delimiter,
                                                     std::string_view lumoIdHeaderName);
  /// Reads no rows without the id column, and throws at a row that ends before it.
  void Read(std::string_view content, char separator, std::string_view lumoIdHeaderName);

 private:
  void ReadRow(const std::vector<std::string>& header, const std::vector<std::string>& cells, size_t idColumn);
};

class SongReaderJSON : public ISongReader {
 public:
  /// Both throw at an entry without `song_params`, and this one also for malformed text.
  static std::shared_ptr<SongReaderJSON> ReadFromJson(std::string_view json);
  void Read(const SongParamConfig& songParamConfig);
};

}  // namespace tessaly::content_sdk
