// A SQLite file behind one lock. Values reach it only as bound parameters.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tessaly::backend {

/// The result of a query, read row by row. It must not outlive its transaction.
class Rows {
 public:
  /// Moves to the next row, or to the first; false when there is none.
  bool Next();
  std::int64_t Int(int column) const;
  std::string Text(int column) const;

 private:
  friend class Transaction;

  Rows(sqlite3* connection, const char* sql);
  void Bind(int index, std::int64_t value);
  void Bind(int index, std::string_view value);

  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement;
};

class Database {
 public:
  /// What a commit survives.
  enum class Survives { Crash, PowerLoss };

  /// What opening a damaged file does: set it aside and start an empty one, or leave it and throw, naming it.
  enum class Damaged { SetAside, Refuse };

  /// The file is opened, checked and `schema` run by the first transaction. A file that is no database, or fails
  /// SQLite's quick check, is set aside then.
  Database(std::filesystem::path file, Survives survives, const char* schema);

  /// Opens the file now rather than at the first transaction.
  void OpenNow(Damaged damaged);

 private:
  friend class Transaction;

  sqlite3* Connection(Damaged damaged = Damaged::SetAside);
  int Open();

  std::filesystem::path file;
  Survives survives;
  const char* schema;
  std::mutex mutex;
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

/// Sole use of a database. What was not committed is undone at its end, so a refusal that is thrown changes nothing.
class Transaction {
 public:
  explicit Transaction(Database& database);
  ~Transaction();

  /// The values, whole numbers and texts, stand for the "?" of the statement in order.
  template <class... Values>
  Rows Query(const char* sql, const Values&... values) {
    Rows rows(connection, sql);
    [[maybe_unused]] int index = 0;
    (rows.Bind(++index, values), ...);
    return rows;
  }

  template <class... Values>
  void Run(const char* sql, const Values&... values) {
    Query(sql, values...).Next();
  }

  /// The first cell of the result; 0 or empty without a row.
  template <class... Values>
  std::int64_t Int(const char* sql, const Values&... values) {
    Rows rows = Query(sql, values...);
    return rows.Next() ? rows.Int(0) : 0;
  }
  template <class... Values>
  std::string Text(const char* sql, const Values&... values) {
    Rows rows = Query(sql, values...);
    return rows.Next() ? rows.Text(0) : std::string();
  }

  void Commit() { Run("COMMIT"); }

 private:
  std::scoped_lock<std::mutex> lock;
  sqlite3* connection;
};

}  // namespace tessaly::backend
