/*
 * Wraps the sqlite3 C API in two classes that free their handle on destruction and turn each
 * failing call into std::runtime_error with SQLite's message. RawDatabase owns the connection and
 * closes it. RawStatement prepares its SQL on construction, borrows the connection handle and
 * finalizes on destruction, so a statement must not outlive its database. Values are bound by
 * 1-based index, step walks the rows, and reset readies the statement for another run.
 */
#include "RawSqlite.h"

#include <stdexcept>

namespace dalvira::bench {

namespace {

// The engine waits this long for a lock too; the two connections take turns on one file.
constexpr int kBusyTimeoutMs = 5000;

} // namespace

RawDatabase::RawDatabase(const std::string &path)
{
    // READWRITE without CREATE: a missing file fails here instead of becoming a new empty
    // database.
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still leave a handle, whose message is more specific; with none, the
        // return code's text is used, and the handle is closed either way.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error(path + ": " + message);
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // The same journal as the engine's connections, so a commit costs the same on both sides.
    exec("PRAGMA journal_mode=DELETE");
}

RawDatabase::~RawDatabase()
{
    sqlite3_close(m_db);
}

void RawDatabase::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The error text is copied before sqlite3_free releases it.
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message + " (" + sql + ")");
    }
}

void RawDatabase::attachCashFile(const std::string &path)
{
    // The path goes in as a bound value, so it needs no quoting; ATTACH yields no row, so step
    // returns false.
    RawStatement attach(*this, "ATTACH DATABASE ? AS kasa");
    attach.bindText(1, path);
    attach.step();
}

sqlite3_int64 RawDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

RawStatement::RawStatement(const RawDatabase &db, const char *sql) : m_db(db.handle())
{
    if (sqlite3_prepare_v2(m_db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " (" + sql + ")");
}

RawStatement::~RawStatement()
{
    sqlite3_finalize(m_stmt);
}

void RawStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

void RawStatement::bind(int index, sqlite3_int64 value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
}

void RawStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index, value));
}

void RawStatement::bindText(int index, const std::string &value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so value may go away as soon as the call
    // returns.
    check(sqlite3_bind_text(m_stmt, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
}

void RawStatement::bindTextOrNull(int index, const std::string &value)
{
    if (value.empty())
        bindNull(index);
    else
        bindText(index, value);
}

void RawStatement::bindNull(int index)
{
    check(sqlite3_bind_null(m_stmt, index));
}

bool RawStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw std::runtime_error(sqlite3_errmsg(m_db));
}

void RawStatement::reset()
{
    // sqlite3_reset keeps the bound values, so only the values that change need binding again.
    sqlite3_reset(m_stmt);
}

std::string RawStatement::text(int column) const
{
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // The text pointer is fetched before the byte count, and the count keeps any embedded zero
    // bytes; a NULL column gives an empty string.
    return chars ? std::string(chars, size_t(sqlite3_column_bytes(m_stmt, column))) : std::string();
}

} // namespace dalvira::bench
