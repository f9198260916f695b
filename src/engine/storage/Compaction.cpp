/*
 * Compacts a SQLite database by writing a vacuumed copy beside it and renaming the copy over the
 * original. compactDatabase checks the file, refuses it while another process holds it, and
 * records its schema and data_version through its own connection. The copy is made with VACUUM
 * INTO, fully checked, compared with the recorded schema and synced to disk. The swap takes the
 * exclusive lock again and renames only if data_version is unchanged and no other process holds
 * the file; a scope guard deletes the copy on every exit before the rename.
 */
#include "storage/Compaction.h"

#include "storage/DatabaseFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace dalvira {

namespace {

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

std::function<void(const QString &)> &swapHook()
{
    // Function-local static, empty until setCompactionSwapHook installs one.
    static std::function<void(const QString &)> hook;
    return hook;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

Result compactionFailure(const QString &path, const QString &reason)
{
    return Result::failure(
        QStringLiteral("\"%1\" veritabanı sıkıştırılamadı: %2").arg(shown(path), reason));
}

Result inUse(const QString &path)
{
    return compactionFailure(path,
                             QStringLiteral("dosya başka bir program tarafından kullanılıyor."));
}

SqliteConnection openRaw(const QString &path, QString *error)
{
    sqlite3 *raw = nullptr;
    // databaseUri opens with mode=rw, so a missing file fails instead of being created.
    const QByteArray uri = databaseUri(path).toUtf8();
    const int rc =
        sqlite3_open_v2(uri.constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        *error =
            raw ? QString::fromUtf8(sqlite3_errmsg(raw)) : QString::fromUtf8(sqlite3_errstr(rc));
        return {};
    }
    return db;
}

int execRaw(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The schema as one comparable list; quick_check proves the pages, this proves nothing was
// dropped on the way.
bool schemaOf(sqlite3 *db, QStringList *out)
{
    sqlite3_stmt *stmt = nullptr;
    // Ordered by type and name, so identical schemas give equal lists whatever their order in the
    // file.
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name, tbl_name, sql FROM sqlite_master "
                           "ORDER BY type, name",
                           -1, &stmt, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < 4; ++i)
            row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
        // The unit separator keeps the four fields from running together.
        out->append(row.join(QLatin1Char('\x1f')));
    }
    sqlite3_finalize(stmt);
    // A step that ends in an error rather than SQLITE_DONE fails, and the caller reports SQLite's
    // message.
    return rc == SQLITE_DONE;
}

qint64 dataVersion(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    qint64 version = -1;
    if (sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        version = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
}

bool syncFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // Opened read-only; fsync works on such a descriptor, which also lets it sync the folder after
    // the rename.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

Result verifyCopy(const QString &copyPath, const QStringList &sourceSchema)
{
    // The header of the new file and integrity_check (indexes included) over its pages.
    if (Result r = checkDatabaseFile(copyPath, CheckDepth::Full); !r)
        return r;
    QString error;
    SqliteConnection copy = openRaw(copyPath, &error);
    if (!copy)
        return Result::failure(error);
    QStringList copySchema;
    if (!schemaOf(copy.get(), &copySchema))
        return Result::failure(QString::fromUtf8(sqlite3_errmsg(copy.get())));
    // The copy must have the same tables, indexes, views and triggers, with the same SQL, as the
    // source before the vacuum.
    if (copySchema != sourceSchema)
        return Result::failure(QStringLiteral("sıkıştırılmış kopyanın tabloları farklı."));
    return Result::success();
}

} // namespace

void setCompactionSwapHook(std::function<void(const QString &path)> hook)
{
    // Stored for every later compaction; an empty function removes it.
    swapHook() = std::move(hook);
}

QList<qint64> processesHoldingFile(const QString &path)
{
    QList<qint64> holders;
    // canonicalFilePath resolves symlinks and is empty for a missing file, which yields no
    // holders.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return holders;
    const qint64 self = QCoreApplication::applicationPid();
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        // Non-numeric entries of /proc are not processes; this process is skipped so its own
        // connections do not count.
        if (!numeric || pid == self)
            continue;
        const QDir fds(proc.filePath(entry + QStringLiteral("/fd")));
        const QStringList links =
            fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : links) {
            if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target) {
                // One matching descriptor is enough; each pid is listed once.
                holders << pid;
                break;
            }
        }
    }
    return holders;
}

Result compactDatabase(const QString &path)
{
    // A file that fails the check is never rewritten.
    if (Result r = checkDatabaseFile(path); !r)
        return compactionFailure(path, r.message());
    if (!processesHoldingFile(path).isEmpty())
        return inUse(path);

    QString error;
    SqliteConnection source = openRaw(path, &error);
    if (!source)
        return compactionFailure(path, error);
    sqlite3 *db = source.get();
    // Waits up to one second for other locks before BEGIN EXCLUSIVE gives up.
    sqlite3_busy_timeout(db, 1000);

    // Nobody may be reading or writing it now.
    if (execRaw(db, "BEGIN EXCLUSIVE") != SQLITE_OK)
        return inUse(path);
    // The lock only proves that nobody holds the file now; it is released at once, and the later
    // data_version comparison catches writes made after it.
    execRaw(db, "COMMIT");

    QStringList sourceSchema;
    if (!schemaOf(db, &sourceSchema))
        return compactionFailure(path, QString::fromUtf8(sqlite3_errmsg(db)));
    const qint64 versionBefore = dataVersion(db);

    // For example data.db is copied to data.dbx.
    const QString copyPath = path + QLatin1Char('x');
    QFile::remove(copyPath); // a leftover of an interrupted compaction
    // Removes the copy on every return until keep is set after a successful rename.
    struct RemoveCopy
    {
        QString path;
        bool keep = false;
        ~RemoveCopy()
        {
            if (!keep)
                QFile::remove(path);
        }
    } removeCopy{copyPath};

    sqlite3_stmt *vacuum = nullptr;
    if (sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &vacuum, nullptr) != SQLITE_OK)
        return compactionFailure(path, QString::fromUtf8(sqlite3_errmsg(db)));
    const QByteArray copyName = QFile::encodeName(QFileInfo(copyPath).absoluteFilePath());
    // The absolute, file-system-encoded name is bound as a parameter; SQLITE_TRANSIENT makes
    // SQLite keep its own copy.
    sqlite3_bind_text(vacuum, 1, copyName.constData(), int(copyName.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(vacuum);
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE)
        return compactionFailure(path, QString::fromUtf8(sqlite3_errmsg(db)));

    if (Result r = verifyCopy(copyPath, sourceSchema); !r)
        return compactionFailure(path, r.message());
    if (!syncFile(copyPath))
        return compactionFailure(path, QStringLiteral("kopya diske yazılamadı."));

    if (swapHook())
        swapHook()(path);

    // Swap under the exclusive lock, and only if nobody wrote the file since the copy was made.
    if (execRaw(db, "BEGIN EXCLUSIVE") != SQLITE_OK)
        return inUse(path);
    // The count reads the file under the lock, so data_version shows any commit by another
    // connection since versionBefore; a difference means the copy is stale and the file stays as
    // it is.
    if (execRaw(db, "SELECT count(*) FROM sqlite_master") != SQLITE_OK ||
        dataVersion(db) != versionBefore) {
        execRaw(db, "ROLLBACK");
        return inUse(path);
    }
    // A process that opened the file meanwhile, even without locking it, also stops the swap.
    if (!processesHoldingFile(path).isEmpty()) {
        execRaw(db, "ROLLBACK");
        return inUse(path);
    }
    const QByteArray from = QFile::encodeName(QFileInfo(copyPath).absoluteFilePath());
    const QByteArray to = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // rename replaces the file in one step; this connection's descriptor still refers to the
    // replaced file and its lock.
    if (::rename(from.constData(), to.constData()) != 0) {
        execRaw(db, "ROLLBACK");
        return compactionFailure(path, QString::fromLocal8Bit(strerror(errno)));
    }
    removeCopy.keep = true;
    // Nothing was written in this transaction; the rollback only releases the lock.
    execRaw(db, "ROLLBACK");
    source.reset();
    // Syncing the folder makes the rename itself durable; its result is not checked.
    syncFile(QFileInfo(path).absolutePath());
    return Result::success();
}

} // namespace dalvira
