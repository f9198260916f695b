/*
 * Writes the program's backup archives and gives their names, paths and messages. The single-site
 * and all-sites backups pause the Storage's connections with ConnectionPause, write through
 * writeArchives and reopen the same site. The automatic and daily backups of the program's end
 * read BackupSettings and write without pausing. Each stores its last date only after its archives
 * were written; the daily one keeps its date and round number in its own ini file.
 */
#include "backup/Backup.h"

#include "backup/BackupSettings.h"
#include "backup/ConnectionPause.h"
#include "backup/ZipArchive.h"
#include "common/TextHelpers.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace dalvira::backup {

namespace {

QString dateStem(const QDate &date)
{
    // Zero-padded year, month and day, so archives of one kind sort by date; the same stem serves
    // all three archive kinds.
    return date.toString(QStringLiteral("yyyy_MM_dd"));
}

// The connections are reopened whatever the work gave. A failed work's message wins; only a
// successful work returns the reopen result.
Result finish(ConnectionPause &pause, const Result &work)
{
    const Result reopened = pause.resume();
    return work ? reopened : work;
}

} // namespace

QString backupFolder()
{
    return GetPathPath() + QStringLiteral("Yedek/");
}

QString singleSiteArchiveName(const QString &code, const QDate &date)
{
    return code + QLatin1Char('_') + dateStem(date) + QStringLiteral(".ydk");
}

QString allSitesArchiveName(const QDate &date)
{
    return QStringLiteral("TolvekTumu_") + dateStem(date) + QStringLiteral(".zip");
}

QString automaticArchiveName(const QDate &date)
{
    return QStringLiteral("TolvekSite_") + dateStem(date) + QStringLiteral(".zip");
}

QString genArchivePath(const QString &archivePath)
{
    // Appends to the full path, extension included: "x.zip" gives "x.zipGen".
    return archivePath + QStringLiteral("Gen");
}

QString rotatingArchivePath(int number)
{
    return backupFolder() + QStringLiteral("OtoYedek") + QString::number(number) +
           QStringLiteral(".zip");
}

QStringList siteDatabaseFiles()
{
    const QDir data(GetPathPath() + QStringLiteral("Data"));
    QStringList files;
    // Only plain files matching *.mdb, sorted by name and returned as full paths; a missing Data
    // folder gives an empty list.
    const QStringList names =
        data.entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names)
        files.append(data.filePath(name));
    return files;
}

QStringList generalDatabaseFiles()
{
    return {GetPathPath() + QStringLiteral("AnaData/Genel.mdb"),
            GetPathPath() + QStringLiteral("AnaData/SiteAna.mdb")};
}

QString singleSiteSuccessMessage(const QString &code)
{
    return QStringLiteral("\"") + code +
           QStringLiteral("\" kodlu site/apartmanın yedekleme işlemi") + QStringLiteral("\n\r") +
           QStringLiteral("başarılı bir şekilde gerçekleştirildi.");
}

QString allSitesSuccessMessage()
{
    return QStringLiteral(
        "Tüm firmaların yedekleme işlemi\n\rbaşarılı bir şekilde gerçekleştirildi.");
}

QString automaticFolderMissingMessage()
{
    return QStringLiteral("Otomatik yedekleme klasörü bulunamadığından\n\rotomatik yedekleme "
                          "işlemi başarısız oldu!\n\rOtomatik yedekleme adresini kontrol edin.");
}

Result backupSite(Storage *storage, const QString &code, const QString &archivePath,
                  BatchProgress *progress)
{
    const QString data = Storage::siteDataPath(code);
    // Checked before the pause, so an empty code, a code with '/' or a missing data file fails
    // without closing the connections.
    if (code.isEmpty() || code.contains(QLatin1Char('/')) || !QFileInfo(data).isFile())
        return Result::failure(Storage::siteMissingMessage());
    ConnectionPause pause(storage);
    return finish(pause, writeArchives({{archivePath, {data}, kSiteArchivePassword}}, progress));
}

namespace {

Result writeAllSites(const QString &archivePath, BatchProgress *progress)
{
    const QStringList sites = siteDatabaseFiles();
    if (sites.isEmpty())
        return Result::failure(QStringLiteral("Yedeklenecek site dosyası bulunamadı."));
    // One stamp in both archives: a restore refuses a pair that was not written together
    // (for example when a crash came between the two renames).
    const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODate) + QLatin1Char(' ') +
                          QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The site files and the two general files go into two archives without a password, both
    // carrying the same stamp.
    return writeArchives(
        {{archivePath, sites, {}}, {genArchivePath(archivePath), generalDatabaseFiles(), {}}},
        progress, stamp);
}

} // namespace

Result backupAllSites(Storage *storage, const QString &archivePath, BatchProgress *progress)
{
    ConnectionPause pause(storage);
    return finish(pause, writeAllSites(archivePath, progress));
}

bool automaticBackupDue(const QDateTime &now)
{
    const BackupSettings settings = BackupSettings::load();
    if (!settings.autoEnabled)
        return false;
    if (!settings.lastAutoBackup.isValid())
        return true;
    // Example: with the last automatic backup on day D and autoDays giving 7, the backup is due
    // from midnight at the start of day D + 7.
    const qint64 days = qint64(parseDigits(settings.autoDays));
    return now >= QDateTime(settings.lastAutoBackup.addDays(days), QTime(0, 0));
}

Result runAutomaticBackup(const QDateTime &now, bool *written, BatchProgress *progress)
{
    // Cleared first, so every early return, "not due" included, reports that nothing was written.
    if (written)
        *written = false;
    if (!automaticBackupDue(now))
        return Result::success();
    const BackupSettings settings = BackupSettings::load();
    const QString folder = settings.autoFolder;
    // Unlike the daily backup's folder, this folder is never created: an empty or missing one
    // fails with automaticFolderMissingMessage().
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return Result::failure(automaticFolderMissingMessage());
    const QString archive = QDir(folder).filePath(automaticArchiveName(now.date()));
    if (Result r = writeAllSites(archive, progress); !r)
        return r;
    if (written)
        *written = true;
    // The date is saved only after both archives were written; a failing save still returns
    // failure, with *written already true.
    return BackupSettings::saveLastAutoBackup(now.date());
}

QString rotationSettingsPath()
{
    return GetPathPath() + QStringLiteral("Yedek.ini");
}

Result runDailyBackup(const QDate &today, int *number, BatchProgress *progress)
{
    if (number)
        *number = 0;
    if (!BackupSettings::load().dailyEnabled)
        return Result::success();

    const QString tarih = QStringLiteral("Tarih");
    const QString kacta = QStringLiteral("Kacta");
    IniFile ini(rotationSettingsPath());
    // When load fails, the file is seeded and saved before any work, so the first run reads kac 1
    // and writes archive number 2.
    if (!ini.load()) {
        ini.setValue(tarih, QStringLiteral("gun"), QStringLiteral("1"));
        ini.setValue(tarih, QStringLiteral("ay"), QStringLiteral("1"));
        ini.setValue(tarih, QStringLiteral("yil"), QStringLiteral("2016"));
        ini.setValue(kacta, QStringLiteral("kac"), QStringLiteral("1"));
        if (Result r = ini.save(); !r)
            return r;
    }
    // A field that does not parse gives 0 and an invalid date, which never equals today, so the
    // backup runs.
    const QDate last(ini.value(tarih, QStringLiteral("yil")).trimmed().toInt(),
                     ini.value(tarih, QStringLiteral("ay")).trimmed().toInt(),
                     ini.value(tarih, QStringLiteral("gun")).trimmed().toInt());
    if (last == today)
        return Result::success();
    const int kac = ini.value(kacta, QStringLiteral("kac")).trimmed().toInt();
    // A number outside 1..5 (an edited file) starts the round again.
    const int next = (kac >= 1 && kac < 5) ? kac + 1 : 1;

    if (!QDir().mkpath(backupFolder()))
        return Result::failure(QStringLiteral("\"%1\" klasörü oluşturulamadı.")
                                   .arg(QDir::toNativeSeparators(backupFolder())));
    const QStringList sites = siteDatabaseFiles();
    if (sites.isEmpty())
        return Result::failure(QStringLiteral("Yedeklenecek site dosyası bulunamadı."));
    // Only the site files go in; the general files are not part of the daily archive.
    if (Result r = writeArchives({{rotatingArchivePath(next), sites, {}}}, progress); !r)
        return r;
    // The date and number are written only after the archive. A failed archive leaves the file
    // unchanged, so the next run retries the same number.
    ini.setValue(tarih, QStringLiteral("gun"), QString::number(today.day()));
    ini.setValue(tarih, QStringLiteral("ay"), QString::number(today.month()));
    ini.setValue(tarih, QStringLiteral("yil"), QString::number(today.year()));
    ini.setValue(kacta, QStringLiteral("kac"), QString::number(next));
    if (Result r = ini.save(); !r)
        return r;
    if (number)
        *number = next;
    return Result::success();
}

QStringList runProgramEndBackups(const QDateTime &now, BatchProgress *progress)
{
    QStringList messages;
    // Each backup runs whatever the other gave, so a failed automatic backup does not keep the
    // daily one from running.
    if (Result r = runAutomaticBackup(now, nullptr, progress); !r)
        messages.append(r.message());
    if (Result r = runDailyBackup(now.date(), nullptr, progress); !r)
        messages.append(r.message());
    return messages;
}

} // namespace dalvira::backup
