/*
 * Restores backup archives into the live Data and AnaData folders, all or nothing. restore()
 * extracts each archive into its own numbered staging folder inside the program folder, checks
 * every extracted database fully and collects one Move per file. Only then do the optional agreed
 * callback, the connection pause and replaceLiveFiles run. replaceLiveFiles moves each live file
 * and its SQLite side files aside, puts the staged file in place, and undoes every step on the
 * first failure. The public restores differ only in the parts they pass.
 */
#include "backup/Restore.h"

#include "backup/Backup.h"
#include "backup/ConnectionPause.h"
#include "backup/ZipArchive.h"
#include "storage/Compaction.h"
#include "storage/DatabaseFile.h"
#include "storage/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace dalvira::backup {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool isDatabaseName(const QString &base)
{
    // Example: "A.mdb" and "a.MDB" pass, ".mdb" alone is too short, and a name with ':' or a
    // control character is refused.
    if (base.size() <= 4 || !base.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : base) {
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

// The canonical name of a general file, or empty for any other name.
QString generalName(const QString &base)
{
    // The match ignores case but returns the canonical spelling, so "genel.MDB" in an archive is
    // placed as "Genel.mdb".
    for (const char *name : {"Genel.mdb", "SiteAna.mdb"}) {
        if (base.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QLatin1String(name);
    }
    return {};
}

// One archive to restore and the folder its files go to; general and single choose which checks
// stage() applies.
struct Part
{
    QString archive;
    QByteArray password;
    QString targetFolder; // live folder, trailing "/"
    bool general = false; // the "Gen" archive: Genel.mdb and SiteAna.mdb
    bool single = false;  // exactly one data file
};

struct Move
{
    QString staged;
    QString live;
};

bool renameFile(const QString &from, const QString &to)
{
    // A plain rename, which is why the staging and aside folders are kept in the program folder
    // beside the live files.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

Result notBackup(const QString &archive)
{
    return Result::failure(
        QStringLiteral("\"%1\" bu programın bir yedek dosyası değil; geri yükleme yapılmadı.")
            .arg(shown(archive)));
}

// Extracts and checks one archive into its staging folder; moves gets what is to be replaced.
Result stage(const Part &part, const QString &staging, QList<Move> *moves)
{
    if (!QFileInfo(part.archive).isFile())
        return Result::failure(
            QStringLiteral("\"%1\" yedek dosyası bulunamadı.").arg(shown(part.archive)));
    if (!QDir().mkpath(staging))
        return Result::failure(QStringLiteral("\"%1\" klasörü oluşturulamadı.")
                                   .arg(QDir::toNativeSeparators(staging)));
    QStringList names;
    const auto accept = [&](const QString &base) {
        return part.general ? !generalName(base).isEmpty() : isDatabaseName(base);
    };
    if (Result r = extractArchive(part.archive, part.password, staging, accept, &names); !r)
        return r;
    // A Gen archive must give its two general files and a single-site archive exactly one file;
    // otherwise staging stops before any file is checked or moved.
    if (part.general && names.size() != 2)
        return Result::failure(
            QStringLiteral("\"%1\" yedek dosyasında Genel.mdb ve SiteAna.mdb bulunmalıdır; geri "
                           "yükleme yapılmadı.")
                .arg(shown(part.archive)));
    if (part.single && names.size() != 1)
        return notBackup(part.archive);
    for (const QString &name : names) {
        const QString staged = staging + QLatin1Char('/') + name;
        // integrity_check, not quick_check: a broken index must not reach the live files.
        if (Result r = checkDatabaseFile(staged, CheckDepth::Full); !r)
            return Result::failure(
                QStringLiteral("\"%1\" yedek dosyasındaki \"%2\" kullanılabilir bir veritabanı "
                               "değil; geri yükleme yapılmadı.")
                    .arg(shown(part.archive), name));
        // A general file's live name uses its canonical spelling; a data file keeps the name it
        // had in the archive.
        moves->append({staged, part.targetFolder + (part.general ? generalName(name) : name)});
    }
    return Result::success();
}

std::function<bool(int)> &placementHook()
{
    // Empty unless setRestorePlacementHook set it; one static shared by every restore in the
    // process.
    static std::function<bool(int)> hook;
    return hook;
}

// The files SQLite keeps beside a database: a left-over one belongs to the old file.
const QStringList kSideFiles = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                QStringLiteral("-shm")};

bool place(const QString &staged, const QString &live, int index)
{
    // A set hook that returns false makes the placement of move index fail as a failed rename
    // would, which runs the undo.
    if (placementHook() && !placementHook()(index))
        return false;
    return renameFile(staged, live);
}

// Puts the staged files in place of the live ones, all or none. A live file's left-over
// journal goes aside with it: it belongs to the old file and must never be played into the
// restored one.
Result replaceLiveFiles(const QList<Move> &moves, const QString &aside)
{
    // Every live file and side file is checked for holding processes before anything moves, so a
    // file in use refuses the restore with nothing changed.
    for (const Move &m : moves) {
        QStringList paths = {m.live};
        for (const QString &suffix : kSideFiles)
            paths << m.live + suffix;
        for (const QString &path : paths) {
            if (QFileInfo::exists(path) && !processesHoldingFile(path).isEmpty())
                return Result::failure(
                    QStringLiteral("\"%1\" başka bir program tarafından kullanılıyor; geri "
                                   "yükleme yapılmadı.")
                        .arg(shown(path)));
        }
    }
    if (!QDir().mkpath(aside))
        return Result::failure(
            QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(QDir::toNativeSeparators(aside)));

    struct Done
    {
        QString live;
        QString asidePath; // empty when there was no live file
        bool placed = false;
    };
    QList<Done> done;
    QList<QPair<QString, QString>> journals; // live journal, its place aside
    // Walks the finished steps backwards, removing each placed file and renaming the set-aside
    // live file back, then returns the side files to their places.
    const auto undo = [&] {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            if (it->placed)
                QFile::remove(it->live);
            if (!it->asidePath.isEmpty())
                renameFile(it->asidePath, it->live);
        }
        for (const auto &[journal, saved] : journals)
            renameFile(saved, journal);
    };
    int index = 0;
    for (const Move &m : moves) {
        Done d;
        d.live = m.live;
        // The index prefix keeps apart files of the same name: move 0 for Data/A.mdb goes aside as
        // <aside>/0_A.mdb, its -wal as <aside>/0_A.mdb-wal.
        const QString prefix =
            aside + QLatin1Char('/') + QString::number(index++) + QLatin1Char('_');
        for (const QString &suffix : kSideFiles) {
            const QString journal = m.live + suffix;
            if (!QFileInfo::exists(journal))
                continue;
            const QString saved = prefix + QFileInfo(journal).fileName();
            if (!renameFile(journal, saved)) {
                undo();
                return Result::failure(QStringLiteral("\"%1\" taşınamadı; geri yükleme yapılmadı.")
                                           .arg(shown(journal)));
            }
            journals.append({journal, saved});
        }
        if (QFileInfo::exists(m.live)) {
            d.asidePath = prefix + QFileInfo(m.live).fileName();
            if (!renameFile(m.live, d.asidePath)) {
                undo();
                return Result::failure(
                    QStringLiteral("\"%1\" değiştirilemedi; geri yükleme yapılmadı.")
                        .arg(shown(m.live)));
            }
        }
        // Added before placing, so a failed placement still renames the set-aside live file back;
        // placed stays false, so the undo removes nothing at the live path.
        done.append(d);
        if (!place(m.staged, m.live, index - 1)) {
            undo();
            return Result::failure(QStringLiteral("\"%1\" yerine konamadı; geri yükleme yapılmadı.")
                                       .arg(shown(m.live)));
        }
        // Only from now on does the undo remove this live file, which by now is the restored one.
        done.last().placed = true;
    }
    return Result::success();
}

// agreed, when given, runs once every archive was read and checked, before anything is
// replaced.
Result restore(Storage *storage, const QList<Part> &parts,
               const std::function<Result()> &agreed = {})
{
    // Inside the program folder, so the final renames stay on one file system.
    QTemporaryDir staging(GetPathPath() + QStringLiteral(".geriyukle-XXXXXX"));
    // QTemporaryDir removes itself by default when staging goes out of scope, along with its eski
    // folder of set-aside old files.
    if (!staging.isValid())
        return Result::failure(QStringLiteral("Geri yükleme için geçici klasör oluşturulamadı."));
    QList<Move> moves;
    for (int i = 0; i < parts.size(); ++i) {
        // Each part gets its own folder, 0, 1 and so on, and every part is staged before anything
        // is replaced.
        if (Result r = stage(parts[i], staging.filePath(QString::number(i)), &moves); !r)
            return r;
    }
    if (agreed) {
        if (Result r = agreed(); !r)
            return r;
    }
    // The connections close only here, after every archive was read and checked and agreed passed;
    // they reopen whatever replaceLiveFiles gave.
    ConnectionPause pause(storage);
    const Result replaced = replaceLiveFiles(moves, staging.filePath(QStringLiteral("eski")));
    const Result reopened = pause.resume();
    return replaced ? reopened : replaced;
}

} // namespace

void setRestorePlacementHook(std::function<bool(int index)> hook)
{
    placementHook() = std::move(hook);
}

QString restoreQuestion()
{
    return QStringLiteral(
        "Yedekten yükleme sonucu halihazırda mevcut bilgiler silinecek ve\n\ryedek alınan "
        "bilgiler yüklenecektir. Hali hazırda bilgilere bir daha\n\rulaşmanız mümkün "
        "olmayacaktır! İşleme devam edecekmisiniz?");
}

Result restoreAllSites(Storage *storage, const QString &archivePath)
{
    const QString gen = genArchivePath(archivePath);
    // Without the Gen file beside the first archive, the restore stops before anything is
    // extracted.
    if (!QFileInfo(gen).isFile())
        return Result::failure(
            QStringLiteral("\"%1\" yedek dosyası bulunamadı. Tüm siteleri geri yüklemek için iki "
                           "yedek dosyası aynı klasörde olmalıdır.")
                .arg(shown(gen)));
    // Passed as agreed, so the stamps are compared after both archives were staged and checked,
    // and before any live file is replaced.
    const auto samePair = [&] {
        if (archiveStamp(archivePath) == archiveStamp(gen))
            return Result::success();
        return Result::failure(
            QStringLiteral("\"%1\" ve \"%2\" yedek dosyaları aynı yedeklemede alınmamış; geri "
                           "yükleme yapılmadı. Aynı yedeklemenin iki dosyasını seçin.")
                .arg(shown(archivePath), shown(gen)));
    };
    const QString root = GetPathPath();
    return restore(storage,
                   {{archivePath, {}, root + QStringLiteral("Data/"), false, false},
                    {gen, {}, root + QStringLiteral("AnaData/"), true, false}},
                   samePair);
}

Result restoreFromAutomatic(Storage *storage, const QString &archivePath)
{
    return restore(storage,
                   {{archivePath, {}, GetPathPath() + QStringLiteral("Data/"), false, false}});
}

Result restoreSingleSite(Storage *storage, const QString &archivePath)
{
    // Only this restore passes the password and single, so its archive must hold exactly one
    // database file.
    return restore(storage, {{archivePath, kSiteArchivePassword,
                              GetPathPath() + QStringLiteral("Data/"), false, true}});
}

} // namespace dalvira::backup
