#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace dalvira {

class BatchProgress;

// One archive to write: the files go in under their base names (no folders), deflated at
// level 9, with traditional zip encryption when password is not empty.
struct ArchivePlan
{
    QString path;
    QStringList files;
    QByteArray password;
};

// Writes the archives together: each into a temporary file beside its target, flushed to the
// disk and read back entry by entry (size and CRC) before it replaces the target. An old
// archive of the same name is replaced whole, never added to. On any failure no target is
// touched and the temporaries are removed; the message names the file. Temporaries left in
// the target's folder by a backup that was killed are removed first.
// Every source is a database file: what goes in is a snapshot of it (snapshotDatabase) that
// passed integrity_check, so a copy of the program writing it meanwhile is neither kept
// waiting nor archived half-written; a file that cannot be snapshotted fails the whole write.
// stamp, when not empty, goes into every archive's comment, so archives written together can
// be told from a mix of two backups. progress, when given, steps once per file.
Result writeArchives(const QList<ArchivePlan> &archives, BatchProgress *progress = nullptr,
                     const QString &stamp = {});

// The stamp in the archive's comment; empty for an archive without one (or unreadable).
QString archiveStamp(const QString &path);

// Test seam: runs on each temporary archive after it is written and before it is read back.
void setArchiveReadBackHook(std::function<void(const QString &temporary)> hook);

// Reads every entry of the archive back and checks its size and CRC; a wrong password or a
// damaged archive fails. names gets the entry names.
Result verifyArchive(const QString &path, const QByteArray &password = {},
                     QStringList *names = nullptr);

// Extracts every entry of the archive into folder under its base name only, so no entry can
// land outside folder. acceptName decides which base names are expected; an archive with an
// unexpected entry, two entries of one base name, no entries, a damaged entry or a wrong
// password is refused. On failure the files written so far are removed again.
// extracted gets the base names written.
Result extractArchive(const QString &path, const QByteArray &password, const QString &folder,
                      const std::function<bool(const QString &baseName)> &acceptName,
                      QStringList *extracted = nullptr);

// The base name of an entry name ("Data\\S1.mdb", "a/b/S1.mdb" -> "S1.mdb").
QString entryBaseName(const QString &entryName);

} // namespace dalvira
