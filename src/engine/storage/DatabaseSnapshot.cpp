#include "storage/DatabaseSnapshot.h"

#include "storage/DatabaseFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <memory>
#include <sqlite3.h>

namespace dalvira {

namespace {

SnapshotLimits &limits()
{
    static SnapshotLimits value;
    return value;
}

std::function<void(const QString &)> &stepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

struct BackupFinisher
{
    void operator()(sqlite3_backup *b) const { sqlite3_backup_finish(b); }
};

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

Result notSaved(const QString &source, const QString &reason)
{
    return Result::failure(QStringLiteral("\"%1\" yedeklenemedi: %2").arg(shown(source), reason));
}

QString damagedReason()
{
    return QStringLiteral("dosya bozuk ya da bu programın veritabanı dosyası değil.");
}

SqliteConnection open(const QString &uri, int flags, int *rc)
{
    sqlite3 *raw = nullptr;
    const QByteArray name = uri.toUtf8();
    *rc = sqlite3_open_v2(name.constData(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    return SqliteConnection(raw);
}

QString sqliteReason(sqlite3 *db, int rc)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return damagedReason();
    if (primary == SQLITE_FULL)
        return QStringLiteral("disk dolu.");
    return QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

// Starts and ends one read: SQLITE_BUSY while another connection keeps the file locked.
int probeRead(sqlite3 *db)
{
    const int rc =
        sqlite3_exec(db, "BEGIN; SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

} // namespace

SnapshotLimits snapshotLimits()
{
    return limits();
}

void setSnapshotLimits(const SnapshotLimits &value)
{
    limits() = value;
}

void setSnapshotStepHook(std::function<void(const QString &source)> hook)
{
    stepHook() = std::move(hook);
}

Result snapshotDatabase(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        return notSaved(source, QStringLiteral("dosya bulunamadı."));
    const SnapshotLimits limit = limits();
    int rc = SQLITE_OK;
    // No busy handler: every wait for a lock is this loop's own, bounded by lockWaitMs.
    SqliteConnection from = open(databaseUri(source), SQLITE_OPEN_READWRITE, &rc);
    if (rc != SQLITE_OK)
        return notSaved(source, sqliteReason(from.get(), rc));
    QElapsedTimer lockedFor;
    lockedFor.start();
    const auto isBusy = [&](int code) {
        return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
    };
    const auto lockedTooLong = [&] {
        return notSaved(source, QStringLiteral("dosya başka bir program tarafından kilitli "
                                               "tutuluyor; daha sonra tekrar deneyin."));
    };

    // The header first (one short read lock): a file of the old program, one that is not ours
    // or one shorter than its header says is refused before any page is copied.
    for (;;) {
        if (isBusy(probeRead(from.get()))) {
            if (lockedFor.elapsed() > limit.lockWaitMs)
                return lockedTooLong();
            QThread::msleep(20);
            continue;
        }
        const Result header = checkDatabaseHeader(from.get(), source);
        if (header)
            break;
        if (!isBusy(probeRead(from.get()))) // else a writer came in between: wait again
            return notSaved(source, header.message());
    }
    SqliteConnection to =
        open(QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()).toString(QUrl::FullyEncoded),
             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &rc);
    if (rc != SQLITE_OK)
        return notSaved(
            source,
            QStringLiteral("geçici kopya oluşturulamadı: %1").arg(sqliteReason(to.get(), rc)));
    // The copy is a throw-away file until it passed its check: no journal, no syncs.
    sqlite3_exec(to.get(), "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                 nullptr);

    std::unique_ptr<sqlite3_backup, BackupFinisher> backup(
        sqlite3_backup_init(to.get(), "main", from.get(), "main"));
    if (!backup)
        return notSaved(source, sqliteReason(to.get(), sqlite3_errcode(to.get())));

    lockedFor.restart();
    int restarts = 0;
    int lastRemaining = -1;
    for (;;) {
        rc = sqlite3_backup_step(backup.get(), limit.pagesPerStep);
        if (rc == SQLITE_DONE)
            break;
        if (isBusy(rc)) {
            if (lockedFor.elapsed() > limit.lockWaitMs)
                return lockedTooLong();
            QThread::msleep(20);
            continue;
        }
        if (rc != SQLITE_OK)
            return notSaved(source, sqliteReason(from.get(), rc));
        lockedFor.restart();
        // A commit by another connection starts the copy from its first page again: the pages
        // left to copy then stop going down.
        const int remaining = sqlite3_backup_remaining(backup.get());
        if (lastRemaining >= 0 && remaining >= lastRemaining && ++restarts > limit.maxRestarts)
            return notSaved(source, QStringLiteral("dosya yedek alınırken sürekli değişti; daha "
                                                   "sonra tekrar deneyin."));
        lastRemaining = remaining;
        if (stepHook())
            stepHook()(source);
    }
    rc = sqlite3_backup_finish(backup.release());
    if (rc != SQLITE_OK)
        return notSaved(source, sqliteReason(to.get(), rc));
    to.reset();
    from.reset();

    // The check runs on the copy, so it holds no lock on the live file however long it takes.
    if (!checkDatabaseFile(target, CheckDepth::Full))
        return notSaved(source, QStringLiteral("dosya bozuk (bütünlük denetiminden geçmedi)."));
    return Result::success();
}

} // namespace dalvira
