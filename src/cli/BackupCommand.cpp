/*
 * Implements the "backup" command for a scheduled job. It picks the destination folder from --out
 * or from the program's backup folder. It then archives either one listed site's data or all
 * sites, prints each written archive path and a success message. Before anything is written, the
 * single-site path checks the code against the site directory. That check uses a Storage declared
 * inside a nested block, so the Storage is destroyed before the archive is written. Bad options
 * return kExitUsage, and every other failure prints its message and returns kExitFailed.
 */
#include "CliCommand.h"
#include "ReportOutput.h"
#include "backup/Backup.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <optional>

namespace dalvira::cli {

namespace {

// The same archives as the site list screen's backups, for a scheduled job. A running copy of
// the program may go on working meanwhile: every file is archived as a snapshot.
int runBackup(const QStringList &args)
{
    const Options options(args, {QStringLiteral("--site"), QStringLiteral("--out")});
    if (!options.ok()) {
        printMessage(options.error());
        return kExitUsage;
    }
    // --out takes precedence over the default backup folder. Either way the folder must already
    // exist, because nothing here creates it.
    const QString folder = options.has(QStringLiteral("--out"))
                               ? options.value(QStringLiteral("--out"))
                               : backup::backupFolder();
    if (!QFileInfo(folder).isDir()) {
        printMessage(QStringLiteral("Yedeklerin yazılacağı klasör bulunamadı: %1")
                         .arg(QDir::toNativeSeparators(folder)));
        return kExitFailed;
    }
    // Today's date goes into the archive name, for one site as well as for all sites.
    const QDate today = QDate::currentDate();
    if (options.has(QStringLiteral("--site"))) {
        // Only a listed site: any other stem of Data/ (a cash file "S1TUMK", a stray file)
        // is not a site's data file.
        QString code = options.value(QStringLiteral("--site"));
        {
            Storage storage;
            if (Result r = storage.open(); !r) {
                printMessage(r.message());
                return kExitFailed;
            }
            std::optional<SiteRecord> listed;
            try {
                listed = SiteDirectory(storage).findByCode(code);
            } catch (const OperationError &e) {
                printMessage(e.message());
                return kExitFailed;
            }
            if (!listed) {
                printMessage(ReportSite::notListedMessage(code));
                return kExitFailed;
            }
            // The code is replaced by the one stored in the listed record, so the archive name,
            // the backup and the message all use the directory's own code rather than the typed
            // text.
            code = listed->code();
        }
        const QString archive = QDir(folder).filePath(backup::singleSiteArchiveName(code, today));
        if (Result r = backup::backupSite(nullptr, code, archive); !r) {
            printMessage(r.message());
            return kExitFailed;
        }
        out() << QDir::toNativeSeparators(archive) << Qt::endl;
        printMessage(backup::singleSiteSuccessMessage(code));
        return kExitOk;
    }
    const QString archive = QDir(folder).filePath(backup::allSitesArchiveName(today));
    if (Result r = backup::backupAllSites(nullptr, archive); !r) {
        printMessage(r.message());
        return kExitFailed;
    }
    // Two paths are printed for an all-sites backup: the archive itself and the path
    // genArchivePath derives from it, one per line.
    out() << QDir::toNativeSeparators(archive) << Qt::endl
          << QDir::toNativeSeparators(backup::genArchivePath(archive)) << Qt::endl;
    printMessage(backup::allSitesSuccessMessage());
    return kExitOk;
}

} // namespace

// Pairs the command name, its usage line and its help text with runBackup.
Command backupCommand()
{
    return {QStringLiteral("backup"), QStringLiteral("[--site KOD] [--out KLASÖR]"),
            QStringLiteral("Tüm sitelerin (iki arşiv) ya da --site ile tek sitenin yedeğini "
                           "alır; varsayılan klasör programın Yedek klasörüdür."),
            runBackup};
}

} // namespace dalvira::cli
