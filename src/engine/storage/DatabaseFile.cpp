/*
 * Checks and opens the program's SQLite database files. checkDatabaseFile opens a raw read-write
 * connection and hands it to checkOpenedFile, which reads the header through SQLite's own file
 * handle and rejects files with a Jet or ACE signature, non-SQLite files and other application
 * ids. checkContents then compares page size, page count and file size under a read transaction
 * and, by depth, runs quick_check or integrity_check. openDatabase runs that check, then
 * openCheckedDatabase opens the named Qt connection over the same URI and sets its busy timeout,
 * SQL functions, statement tracing and rollback journal.
 */
#include "storage/DatabaseFile.h"

#include "storage/MoneyFunctions.h"
#include "storage/Sql.h"
#include "storage/TurkishCollation.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <cstring>
#include <memory>
#include <sqlite3.h>

namespace dalvira {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

Result missingFile(const QString &path)
{
    return Result::failure(
        QStringLiteral("\"%1\" veritabanı dosyası bulunamadı!").arg(shown(path)));
}

Result oldProgramFile(const QString &path)
{
    return Result::failure(QStringLiteral("\"%1\" eski programın veritabanı dosyasıdır. Programın "
                                          "bu sürümü bu dosyayı açamaz!")
                               .arg(shown(path)));
}

Result notOurs(const QString &path)
{
    return Result::failure(
        QStringLiteral("\"%1\" bu programın veritabanı dosyası değil ya da bozuk!")
            .arg(shown(path)));
}

Result cannotOpen(const QString &path, const QString &reason)
{
    return Result::failure(
        QStringLiteral("\"%1\" veritabanı dosyası açılamadı: %2").arg(shown(path), reason));
}

quint32 bigEndian32(const unsigned char *p)
{
    // Reads four bytes as a big-endian number: 00 00 10 00 gives 4096.
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

// Reads the first bytes of the file through SQLite's own file handle. Opening and closing the
// file with another descriptor would drop the POSIX locks that other connections of this
// process may hold on it.
bool readHeader(sqlite3 *db, unsigned char (&header)[100])
{
    // Zeroed first, so bytes past the end of a short file stay zero.
    std::memset(header, 0, sizeof header);
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    const int rc = file->pMethods->xRead(file, header, sizeof header, 0);
    return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ; // a short file reads as zeros
}

bool isDamaged(int rc)
{
    // Masks extended result codes to their primary code, so variants such as SQLITE_CORRUPT_VTAB
    // also count as damage.
    return (rc & 0xff) == SQLITE_NOTADB || (rc & 0xff) == SQLITE_CORRUPT;
}

Result statementFailure(sqlite3 *db, int rc, const QString &path)
{
    // Damage is reported as a foreign or broken file; any other error carries SQLite's message.
    if (isDamaged(rc))
        return notOurs(path);
    return cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db)));
}

// The page check under a read transaction, so that no writer of another process changes the
// file between the size check and the check of its pages.
Result checkContents(sqlite3 *db, const QString &path, CheckDepth depth)
{
    // BEGIN is deferred: the shared lock is taken by the first read below.
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return statementFailure(db, rc, path);
    // Rolls the read transaction back on every return, which releases the shared lock.
    struct EndRead
    {
        sqlite3 *db;
        ~EndRead() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
    } endRead{db};
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return statementFailure(db, rc, path);

    // The shared lock is held now: the header's page count must be covered by the file.
    unsigned char header[100];
    if (!readHeader(db, header))
        return cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(db)));
    // Page size is a big-endian 16-bit field at offset 16, where 1 stands for 65536; it must be a
    // power of two of at least 512.
    quint32 pageSize = (quint32(header[16]) << 8) | header[17];
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return notOurs(path);
    const qint64 size = QFileInfo(path).size();
    const quint32 pageCount = bigEndian32(header + 28);
    // The page count at offset 28 counts only when the change counter at 24 matches the
    // version-valid-for number at 92. Example: 4096-byte pages and a count of 12 need at least
    // 49152 bytes, so a 40960-byte file is rejected.
    const bool pageCountValid = std::memcmp(header + 24, header + 92, 4) == 0 && pageCount > 0;
    if (size % pageSize != 0 || (pageCountValid && size < qint64(pageCount) * pageSize))
        return notOurs(path);

    // Header depth stops here; Full runs integrity_check, which also checks indexes, and any other
    // depth runs quick_check.
    if (depth == CheckDepth::Header)
        return Result::success();
    sqlite3_stmt *stmt = nullptr;
    rc = sqlite3_prepare_v2(
        db, depth == CheckDepth::Full ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1, &stmt,
        nullptr);
    if (rc != SQLITE_OK)
        return statementFailure(db, rc, path);
    rc = sqlite3_step(stmt);
    QString verdict;
    if (rc == SQLITE_ROW)
        verdict = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return statementFailure(db, rc, path);
    if (verdict != QLatin1String("ok"))
        return notOurs(path);
    return Result::success();
}

Result checkOpenedFile(sqlite3 *raw, const QString &path, CheckDepth depth)
{
    unsigned char header[100];
    if (!readHeader(raw, header))
        return cannotOpen(path, QString::fromUtf8(sqlite3_errmsg(raw)));
    // Files with the Jet or ACE signature at offset 4 are reported as the old program's, before
    // the SQLite magic is checked.
    if (std::memcmp(header + 4, "Standard Jet DB", 15) == 0 ||
        std::memcmp(header + 4, "Standard ACE DB", 15) == 0)
        return oldProgramFile(path);
    // The 16 compared bytes include the literal's terminating zero, as the SQLite header has.
    if (QFileInfo(path).size() < 100 || std::memcmp(header, "SQLite format 3", 16) != 0)
        return notOurs(path);
    // The application id at offset 68 tells this program's files from other SQLite databases.
    if (bigEndian32(header + 68) != quint32(databaseApplicationId))
        return notOurs(path);
    return checkContents(raw, path, depth);
}

void traceStatement(sqlite3 *db, sqlite3_stmt *stmt)
{
    char *expanded = sqlite3_expanded_sql(stmt);
    // Expanded SQL shows the bound values; if expansion fails, the prepared text is logged.
    const char *text = expanded ? expanded : sqlite3_sql(stmt);
    // Only the file name, not the whole path, goes into the log.
    const QString file = QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).fileName();
    qInfo().noquote() << QStringLiteral("SQL %1: %2").arg(file, QString::fromUtf8(text));
    sqlite3_free(expanded);
}

int traceCallback(unsigned type, void *, void *statement, void *text)
{
    // statementTrace() is asked on each statement, so tracing can be turned on and off while
    // connections stay open.
    if (type != SQLITE_TRACE_STMT || !statementTrace())
        return 0;
    // Statements run by triggers arrive as "-- ..." comments; the outer statement is enough.
    if (text && std::strncmp(static_cast<const char *>(text), "--", 2) == 0)
        return 0;
    auto *stmt = static_cast<sqlite3_stmt *>(statement);
    traceStatement(sqlite3_db_handle(stmt), stmt);
    return 0;
}

} // namespace

QString databaseUri(const QString &path)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

Result checkDatabaseFile(const QString &path, CheckDepth depth)
{
    const QFileInfo info(path);
    if (!info.exists())
        return missingFile(path);
    // A directory or other non-regular file is reported as not a database.
    if (!info.isFile())
        return notOurs(path);

    sqlite3 *raw = nullptr;
    const QByteArray uri = databaseUri(path).toUtf8();
    const int rc =
        sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        // The file may have vanished between the existence check and the open.
        if (!QFileInfo::exists(path))
            return missingFile(path);
        return cannotOpen(path, raw ? QString::fromUtf8(sqlite3_errmsg(raw))
                                    : QString::fromUtf8(sqlite3_errstr(rc)));
    }
    // During the checks, other connections' locks are waited for instead of failing at once.
    sqlite3_busy_timeout(raw, busyTimeoutMs);
    return checkOpenedFile(raw, path, depth);
}

Result checkDatabaseHeader(sqlite3 *db, const QString &path)
{
    // Header-depth check on a connection the caller already opened.
    return checkOpenedFile(db, path, CheckDepth::Header);
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Only a driver that hands out its handle as sqlite3* is accepted; any other gives nullptr.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

QString databaseFilePath(const QSqlDatabase &db, const char *schema)
{
    sqlite3 *handle = sqliteHandle(db);
    // Empty for a closed connection; sqlite3_db_filename gives NULL for an unknown schema name.
    if (!handle || !db.isOpen())
        return {};
    const char *file = sqlite3_db_filename(handle, schema);
    return file ? QString::fromUtf8(file) : QString();
}

Result openCheckedDatabase(const QString &connectionName, const QString &path)
{
    // The connection must already be added under this name; passing false keeps database() from
    // opening it.
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    if (!db.isValid())
        return cannotOpen(path, QStringLiteral("bağlantı tanımlı değil (%1)").arg(connectionName));
    if (db.isOpen())
        db.close();
    db.setDatabaseName(databaseUri(path));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        // The driver's text is preferred; the generic error text is used when it is empty.
        const QString reason = db.lastError().databaseText().isEmpty()
                                   ? db.lastError().text()
                                   : db.lastError().databaseText();
        // A failed open of a file that no longer exists is reported as missing.
        return QFileInfo::exists(path) ? cannotOpen(path, reason) : missingFile(path);
    }
    sqlite3 *handle = sqliteHandle(db);
    // The functions are registered on the raw handle; if any step fails the connection is closed
    // and not used.
    if (!handle || !registerTurkishFunctions(handle) || !registerMoneyFunctions(handle)) {
        db.close();
        return cannotOpen(path, QStringLiteral("SQLite bağlantısı hazırlanamadı"));
    }
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    // Every statement of this connection passes through traceCallback.
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, traceCallback, nullptr);
    // Rollback journals make a commit over attached files atomic; never switch to WAL.
    sqlite3_exec(handle, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return Result::success();
}

Result openDatabase(const QString &connectionName, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    // Closed before the check, so even when the check fails the connection no longer points at the
    // previous file.
    if (db.isOpen())
        db.close();
    if (Result r = checkDatabaseFile(path); !r)
        return r;
    return openCheckedDatabase(connectionName, path);
}

} // namespace dalvira
