/*
 * Runs SQL on a SQLite file that is opened, checked and set up on first use. A Transaction takes
 * the database's lock, obtains the connection and begins; its statements are Rows objects that
 * bind, step and finalize. A failing statement throws, and the destructor then rolls back what was
 * not committed. The lock lasts as long as the Transaction and is not recursive, so a thread must
 * end one before starting another on the same Database.
 */
#include "backend/kit/database.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "platform/base/log.h"
#include "platform/storage/files.h"

namespace tessaly::backend {
namespace {

// How long a statement waits for a lock held by another connection, such as another process,
// before it fails as busy.
constexpr int kBusyMilliseconds = 5000;

[[noreturn]] void Fail(sqlite3* connection) {
  throw std::runtime_error(fmt::format("Database error: {}", sqlite3_errmsg(connection)));
}

void Check(int result, sqlite3_stmt* statement) {
  if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) Fail(sqlite3_db_handle(statement));
}

/// SQLITE_OK for a file whose pages and indexes hang together, SQLITE_CORRUPT or SQLITE_NOTADB for a damaged one.
int QuickCheck(sqlite3* connection) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(connection, "PRAGMA quick_check", -1, &statement, nullptr);
  if (result == SQLITE_OK) {
    result = sqlite3_step(statement);
    if (result == SQLITE_ROW) {
      const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      result = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
  }
  sqlite3_finalize(statement);
  return result;
}

}  // namespace

Rows::Rows(sqlite3* connection, const char* sql) : statement(nullptr, &sqlite3_finalize) {
  sqlite3_stmt* prepared = nullptr;
  // Only the first statement in the text is compiled; anything after its semicolon would be
  // ignored.
  if (sqlite3_prepare_v2(connection, sql, -1, &prepared, nullptr) != SQLITE_OK) Fail(connection);
  statement.reset(prepared);
}

void Rows::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement.get(), index, value), statement.get());
}

void Rows::Bind(int index, std::string_view value) {
  const char* text = value.empty() ? "" : value.data();  // A null pointer would bind NULL.
  // SQLITE_TRANSIENT makes SQLite copy the text, as the rows are stepped after Query has returned
  // and a temporary argument may be gone.
  Check(sqlite3_bind_text64(statement.get(), index, text, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        statement.get());
}

bool Rows::Next() {
  const int result = sqlite3_step(statement.get());
  Check(result, statement.get());
  return result == SQLITE_ROW;
}

std::int64_t Rows::Int(int column) const { return sqlite3_column_int64(statement.get(), column); }

std::string Rows::Text(int column) const {
  // Read as a blob with its length, so zero bytes inside survive. NULL and an empty value both
  // come as a null pointer and give an empty text.
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement.get(), column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), column))) : "";
}

// Touches no file yet. The schema's pointer is kept, not its text, so it must stay valid until the
// file is opened.
Database::Database(std::filesystem::path file, Survives survives, const char* schema)
    : file(std::move(file)), survives(survives), schema(schema), connection(nullptr, &sqlite3_close_v2) {}

void Database::OpenNow(Damaged damaged) {
  const std::scoped_lock lock(mutex);
  Connection(damaged);
}

// The caller must hold the mutex, as both OpenNow and Transaction do.
sqlite3* Database::Connection(Damaged damaged) {
  if (connection) return connection.get();
  // True only when a folder was created, so the permissions of an existing one are left alone.
  if (std::filesystem::create_directories(file.parent_path())) {
    std::filesystem::permissions(file.parent_path(), std::filesystem::perms::owner_all);
  }
  int result = Open();
  if (result == SQLITE_NOTADB || result == SQLITE_CORRUPT) {
    // Closes the file before it is moved, and leaves no connection behind if this throws, so the
    // next call tries again.
    connection.reset();
    if (damaged == Damaged::Refuse) {
      throw std::runtime_error(fmt::format("The database {} is damaged ({}); move it away to start with an empty one",
                                           file.string(), sqlite3_errstr(result)));
    }
    Log::Warning("The damaged database was set aside as {}", SetAside(file).string());
    result = Open();
  }
  if (result != SQLITE_OK) {
    connection.reset();
    throw std::runtime_error(fmt::format("Cannot open {}: {}", file.string(), sqlite3_errstr(result)));
  }
  return connection.get();
}

int Database::Open() {
  sqlite3* opened = nullptr;
  const int result = sqlite3_open(file.c_str(), &opened);
  // SQLite usually hands out a handle even when opening fails, and it must be closed too, so it is
  // owned before the result is looked at.
  connection.reset(opened);
  if (result != SQLITE_OK) return result;
  sqlite3_busy_timeout(opened, kBusyMilliseconds);
  // Checked before anything is written, so that damage shows now rather than at whichever request meets it first.
  if (const int checked = QuickCheck(opened); checked != SQLITE_OK) return checked;
  // The journal mode cannot change inside a transaction, so it comes before BEGIN. The schema runs
  // at every opening and must bear repetition. With NORMAL, a power loss may undo the latest
  // commits.
  const std::string setUp = fmt::format("PRAGMA journal_mode = WAL; PRAGMA synchronous = {}; BEGIN; {} COMMIT;",
                                        survives == Survives::PowerLoss ? "FULL" : "NORMAL", schema);
  return sqlite3_exec(opened, setUp.c_str(), nullptr, nullptr, nullptr);
}

Transaction::Transaction(Database& database) : lock(database.mutex), connection(database.Connection()) {
  // Takes the write lock at once, so a transaction that reads first cannot fail later when it
  // turns to writing.
  Run("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  // Autocommit is back on after a commit, so there is nothing to undo. The result is ignored
  // because a destructor must not throw.
  if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace tessaly::backend
