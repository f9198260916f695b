/*
 * Exercises the backup engine on a temporary program folder holding two sites, S1 and S2. init
 * builds the folder, its backup folder and a storage with both sites; cleanup restores the
 * snapshot limits and hooks that some tests install, then drops storage before the folder. The
 * cases cover archive names, the five-slot daily rotation recorded in its own settings file, the
 * automatic backup's day rule, all-sites and single-site archives, and how settings are stored.
 * Failure cases cover a locked file, a file that keeps changing during the copy, damaged database
 * files and an archive that fails read-back, and each checks that older archives and advanced
 * settings are left as they were. A last case checks which leftover temporary files a backup
 * removes.
 */
#include "TestSupport.h"
#include "backup/Backup.h"
#include "backup/BackupSettings.h"
#include "backup/ZipArchive.h"
#include "session/SiteDirectory.h"
#include "storage/DatabaseFile.h"
#include "storage/DatabaseSnapshot.h"
#include "storage/IniFile.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "tst_backup_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Only file names are kept, so comparisons do not depend on the temporary folder's path.
QStringList baseNames(const QStringList &paths)
{
    QStringList names;
    for (const QString &p : paths)
        names << QFileInfo(p).fileName();
    return names;
}

// Taken by value, so callers get a sorted copy; no test relies on directory or archive order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Every file in folder, hidden ones included.
QStringList filesIn(const QString &folder)
{
    // Hidden is needed because the backup temporaries start with a dot.
    return sorted(QDir(folder).entryList(QDir::Files | QDir::Hidden));
}

// The settings a backup advances when it succeeds.
QStringList advancedSettings()
{
    // An invalid last automatic date gives an empty string, so "never" also compares equal before
    // and after a failure.
    QStringList values;
    IniFile rotation(backup::rotationSettingsPath());
    rotation.load();
    for (const char *key : {"gun", "ay", "yil"})
        values << rotation.value("Tarih", key);
    values << rotation.value("Kacta", "kac");
    values << BackupSettings::load().lastAutoBackup.toString(Qt::ISODate);
    return values;
}

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void archiveNames();
    void dailyRotation();
    void dailyRotationOff();
    void automaticBackupRule_data();
    void automaticBackupRule();
    void automaticBackupFolderMissing();
    void allSitesBackupWritesBothArchives();
    void singleSiteArchiveOpensWithInfoZip();
    void settingsRoundTrip();
    void writerHoldingTheLockFailsEveryBackup();
    void writesBetweenStepsAreNotKeptWaiting_data();
    void writesBetweenStepsAreNotKeptWaiting();
    void unusableFileFailsTheBackup_data();
    void unusableFileFailsTheBackup();
    void readBackFailureKeepsTheOlderArchive();
    void abandonedTemporariesAreRemoved();

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
};

void BackupTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // Set before anything that derives paths from the program folder.
    setProgramFolder(m_folder->path());
    QVERIFY(QDir().mkpath(backup::backupFolder()));
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open().ok());
    for (const char *code : {"S1", "S2"}) {
        SiteRecord site;
        site.set("firma_kodu", QString::fromLatin1(code));
        site.set("firma_unvani_1", QStringLiteral("Çınar Sitesi ") + QLatin1String(code));
        QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    }
    QVERIFY(m_storage->selectSite("S2").ok());
    // S1 is selected last, so it is the open site that later checks expect.
    QVERIFY(m_storage->selectSite("S1").ok()); // both sites have their cash file now
}

void BackupTest::cleanup()
{
    // The limits and hooks are process-wide, so they are reset here to keep one test's values out
    // of the next.
    setSnapshotLimits(SnapshotLimits());
    setSnapshotStepHook({});
    setArchiveReadBackHook({});
    // Storage closes before its folder is removed.
    m_storage.reset();
    m_folder.reset();
}

void BackupTest::archiveNames()
{
    const QDate date(2024, 3, 5);
    // Dates are zero-padded: 5 March 2024 gives 2024_03_05; the Gen companion appends "Gen" with
    // no dot.
    QCOMPARE(backup::singleSiteArchiveName("S1", date), QString("S1_2024_03_05.ydk"));
    QCOMPARE(backup::allSitesArchiveName(date), QString("TolvekTumu_2024_03_05.zip"));
    QCOMPARE(backup::automaticArchiveName(date), QString("TolvekSite_2024_03_05.zip"));
    QCOMPARE(backup::genArchivePath("/y/TolvekTumu_2024_03_05.zip"),
             QString("/y/TolvekTumu_2024_03_05.zipGen"));
    QCOMPARE(backup::rotatingArchivePath(3), m_folder->path() + "Yedek/OtoYedek3.zip");
}

void BackupTest::dailyRotation()
{
    // Judging by the cases below, the last argument turns on the daily rotation and the third the
    // automatic backup.
    QVERIFY(BackupSettings::saveAutoSettings(QString(), "1", false, true).ok());
    // Saving the settings alone does not create the rotation file; the first daily backup does.
    QVERIFY(!QFileInfo::exists(backup::rotationSettingsPath()));
    const QStringList expectedEntries = sorted(baseNames(backup::siteDatabaseFiles()));
    QCOMPARE(expectedEntries, QStringList({"S1.mdb", "S1TUMK.mdb", "S2.mdb", "S2TUMK.mdb"}));

    // A fresh Yedek.ini says kac=1, so the first archive is number 2; the same day twice
    // writes once; the round goes on from 5 to 1.
    const QList<QPair<QDate, int>> steps = {{QDate(2024, 3, 1), 2}, {QDate(2024, 3, 1), 0},
                                            {QDate(2024, 3, 2), 3}, {QDate(2024, 3, 4), 4},
                                            {QDate(2024, 3, 5), 5}, {QDate(2024, 3, 6), 1},
                                            {QDate(2024, 3, 6), 0}, {QDate(2024, 3, 7), 2}};
    for (const auto &[day, expected] : steps) {
        // Every slot is cleared first, so afterwards exactly the slot just written, or none,
        // exists.
        for (int n = 1; n <= 5; ++n)
            QFile::remove(backup::rotatingArchivePath(n));
        int number = -1;
        // number is 0 when nothing was written that day.
        const Result r = backup::runDailyBackup(day, &number);
        QVERIFY2(r.ok(), qPrintable(r.message()));
        QCOMPARE(number, expected);
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(QFileInfo::exists(backup::rotatingArchivePath(n)), n == expected);
        if (expected) {
            QStringList names;
            QVERIFY(verifyArchive(backup::rotatingArchivePath(expected), {}, &names).ok());
            QCOMPARE(sorted(names), expectedEntries);
        }
    }
    // The file keeps the last backup's date and the slot it used: 7 March and slot 2 after the
    // steps above.
    IniFile ini(backup::rotationSettingsPath());
    QVERIFY(ini.load());
    QCOMPARE(ini.value("Tarih", "gun"), QString("7"));
    QCOMPARE(ini.value("Tarih", "ay"), QString("3"));
    QCOMPARE(ini.value("Tarih", "yil"), QString("2024"));
    QCOMPARE(ini.value("Kacta", "kac"), QString("2"));
}

void BackupTest::dailyRotationOff()
{
    // With the daily rotation off, nothing is written and no rotation file appears.
    QVERIFY(BackupSettings::saveAutoSettings(QString(), "1", false, false).ok());
    int number = -1;
    QVERIFY(backup::runDailyBackup(QDate(2024, 3, 1), &number).ok());
    QCOMPARE(number, 0);
    QVERIFY(!QFileInfo::exists(backup::rotationSettingsPath()));
    QVERIFY(QDir(backup::backupFolder()).isEmpty());
}

void BackupTest::automaticBackupRule_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("runs");
    // The last backup is stored as 1 March, so a 7-day rule runs from 8 March 00:00; one second
    // earlier it does not.
    const QDateTime eighth(QDate(2024, 3, 8), QTime(0, 0));
    QTest::newRow("7 days: 7 March late") << "7" << true << eighth.addSecs(-1) << false;
    QTest::newRow("7 days: 8 March") << "7" << true << eighth << true;
    QTest::newRow("7 days: 20 March") << "7" << true << eighth.addDays(12) << true;
    QTest::newRow("7 days: switched off") << "7" << false << eighth.addDays(12) << false;
    // With empty days it runs even on the day of the last backup.
    QTest::newRow("empty days: every end")
        << "" << true << QDateTime(QDate(2024, 3, 1), QTime(9, 0)) << true;
    // 1 March plus 30 days is 31 March, so 08:00 that day already runs.
    QTest::newRow("30 days over a leap day")
        << "30" << true << QDateTime(QDate(2024, 3, 31), QTime(8, 0)) << true;
}

void BackupTest::automaticBackupRule()
{
    QFETCH(QString, days);
    QFETCH(bool, enabled);
    QFETCH(QDateTime, now);
    QFETCH(bool, runs);
    QTemporaryDir target;
    // Folders are stored with a trailing slash, which the archive path is simply appended to.
    const QString folder = target.path() + "/";
    QVERIFY(BackupSettings::saveAutoSettings(folder, days, enabled, false).ok());
    QVERIFY(BackupSettings::saveLastAutoBackup(QDate(2024, 3, 1)).ok());

    bool written = false;
    const Result r = backup::runAutomaticBackup(now, &written);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QCOMPARE(written, runs);
    const QString archive = folder + backup::automaticArchiveName(now.date());
    QCOMPARE(QFileInfo::exists(archive), runs);
    QCOMPARE(QFileInfo::exists(archive + "Gen"), runs);
    // The last automatic date advances only when an archive was written.
    QCOMPARE(BackupSettings::load().lastAutoBackup, runs ? now.date() : QDate(2024, 3, 1));
    if (runs) {
        QStringList names;
        QVERIFY(verifyArchive(archive + "Gen", {}, &names).ok());
        // The Gen companion carries the general files, not the site files.
        QCOMPARE(sorted(names), QStringList({"Genel.mdb", "SiteAna.mdb"}));
    }
}

void BackupTest::automaticBackupFolderMissing()
{
    const QString missing = m_folder->path() + "YokKlasor/";
    QVERIFY(BackupSettings::saveAutoSettings(missing, "1", true, false).ok());
    bool written = true;
    const Result r =
        backup::runAutomaticBackup(QDateTime(QDate(2024, 5, 1), QTime(18, 0)), &written);
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), backup::automaticFolderMissingMessage());
    QVERIFY(!written);
    // The backup does not create the missing folder.
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!BackupSettings::load().lastAutoBackup.isValid());
    // Program end reports it, and the daily backup still runs.
    QVERIFY(BackupSettings::saveAutoSettings(missing, "1", true, true).ok());
    const QStringList messages =
        backup::runProgramEndBackups(QDateTime(QDate(2024, 5, 1), QTime(18, 0)));
    QCOMPARE(messages, QStringList{backup::automaticFolderMissingMessage()});
    QVERIFY(QFileInfo::exists(backup::rotatingArchivePath(2)));
}

void BackupTest::allSitesBackupWritesBothArchives()
{
    QTemporaryDir target;
    const QString archive = target.filePath(backup::allSitesArchiveName(QDate(2024, 3, 5)));
    // An older archive of the same name with an entry no site has any more is replaced whole.
    QVERIFY(writeStoredZip(archive, {{"ESKI.mdb", "eski"}}));
    // Captured before the backup to prove it does not change the open site's file.
    const QByteArray s1 = bytesOf(Storage::siteDataPath("S1"));

    const Result r = backup::backupAllSites(m_storage.get(), archive);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    QStringList names, genNames;
    QVERIFY(verifyArchive(archive, {}, &names).ok());
    QVERIFY(verifyArchive(archive + "Gen", {}, &genNames).ok());
    QCOMPARE(sorted(names), QStringList({"S1.mdb", "S1TUMK.mdb", "S2.mdb", "S2TUMK.mdb"}));
    QCOMPARE(sorted(genNames), QStringList({"Genel.mdb", "SiteAna.mdb"}));
    // The pair carries one stamp, which the next backup does not repeat.
    const QString stamp = archiveStamp(archive);
    QVERIFY(!stamp.isEmpty());
    QCOMPARE(archiveStamp(archive + "Gen"), stamp);
    // Nothing but the archives is left in the folder (no temporaries).
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // The connections are back on the open site.
    QVERIFY(m_storage->isOpen());
    QCOMPARE(m_storage->siteCode(), QString("S1"));
    // The ana connection reads S1's own data again after the backup.
    QCOMPARE(scalar(m_storage->ana(), "SELECT firma_kodu FROM firmabilgi").toString(),
             QString("S1"));
    QCOMPARE(bytesOf(Storage::siteDataPath("S1")), s1);

    QVERIFY(QFileInfo(Storage::siteDataPath("S1")).size() > 0);
    QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());
    // A second backup to the same name gets a new stamp, shared again by both archives.
    QVERIFY(archiveStamp(archive) != stamp);
    QCOMPARE(archiveStamp(archive + "Gen"), archiveStamp(archive));
    QVERIFY(QFile::remove(archive + "Gen"));
    // A target inside a folder that does not exist fails.
    QVERIFY(!backup::backupAllSites(m_storage.get(), target.filePath("yok/klasor.zip")).ok());
}

void BackupTest::singleSiteArchiveOpensWithInfoZip()
{
    const QString unzip = QStandardPaths::findExecutable("unzip");
    // The test fails rather than skipping when unzip is absent.
    QVERIFY2(!unzip.isEmpty(), "Info-ZIP unzip is needed to check the archive format");
    QTemporaryDir target;
    const QString archive = target.filePath(backup::singleSiteArchiveName("S1", QDate(2024, 3, 5)));
    const Result r = backup::backupSite(m_storage.get(), "S1", archive);
    QVERIFY2(r.ok(), qPrintable(r.message()));

    QProcess list;
    // -Z1 lists only entry names, one per line; the site archive holds just S1.mdb.
    list.start(unzip, {"-Z1", archive});
    QVERIFY(list.waitForFinished(30000));
    QCOMPARE(list.readAllStandardOutput().trimmed(), QByteArray("S1.mdb"));

    struct Case
    {
        QByteArray password;
        bool opens;
    };
    for (const Case &c : {Case{backup::kSiteArchivePassword, true}, Case{"yanlis", false}}) {
        QTemporaryDir out;
        QProcess p;
        p.start(unzip, {"-o", "-P", QString::fromLatin1(c.password), archive, "-d", out.path()});
        QVERIFY(p.waitForFinished(30000));
        // The right password must extract with exit code 0; the wrong one must not.
        QCOMPARE(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, c.opens);
        if (c.opens) {
            // A snapshot: the same pages, the header's change counters aside.
            QCOMPARE(bytesOf(out.filePath("S1.mdb")).mid(100),
                     bytesOf(Storage::siteDataPath("S1")).mid(100));
            // The extracted copy must also pass the full integrity check.
            QVERIFY(checkDatabaseFile(out.filePath("S1.mdb"), CheckDepth::Full).ok());
        }
    }
    QVERIFY(!verifyArchive(archive, "yanlis").ok());
    // An unknown site fails and leaves no file behind.
    QVERIFY(!backup::backupSite(m_storage.get(), "YOK", target.filePath("yok.ydk")).ok());
    QVERIFY(!QFileInfo::exists(target.filePath("yok.ydk")));
}

void BackupTest::settingsRoundTrip()
{
    // Booleans are stored as "1", and the date is split into day, month and year keys.
    QVERIFY(BackupSettings::saveAutoSettings("/yedek/yer/", "15", true, false).ok());
    QVERIFY(BackupSettings::saveDaily(true).ok());
    QVERIFY(BackupSettings::saveLastAutoBackup(QDate(2025, 1, 9)).ok());
    IniFile ini(BackupSettings::path());
    QVERIFY(ini.load());
    QCOMPARE(ini.value("OtoYedekler", "SonOtoYedek"), QString("/yedek/yer/"));
    QCOMPARE(ini.value("OtoYedekler", "YedekGun"), QString("15"));
    QCOMPARE(ini.value("OtoYedekler", "YedekAl"), QString("1"));
    QCOMPARE(ini.value("OtoYedekler", "OtoGunluk"), QString("1"));
    QCOMPARE(ini.value("OtoYedekler", "TarihOtoGun"), QString("9"));
    QCOMPARE(ini.value("OtoYedekler", "TarihOtoAy"), QString("1"));
    QCOMPARE(ini.value("OtoYedekler", "TarihOtoYil"), QString("2025"));

    // A stored date outside the accepted years (or not a date) counts as none.
    ini.setValue("OtoYedekler", "TarihOtoYil", "2050");
    QVERIFY(ini.save().ok());
    QVERIFY(!BackupSettings::load().lastAutoBackup.isValid());
    ini.setValue("OtoYedekler", "TarihOtoYil", "2025");
    // 31 February is not a date, so it too counts as none.
    ini.setValue("OtoYedekler", "TarihOtoGun", "31");
    ini.setValue("OtoYedekler", "TarihOtoAy", "2");
    QVERIFY(ini.save().ok());
    QVERIFY(!BackupSettings::load().lastAutoBackup.isValid());
}

void BackupTest::writerHoldingTheLockFailsEveryBackup()
{
    // Storage is closed, so the backups below work from the files alone, with nullptr as storage.
    m_storage->close();
    setSnapshotLimits({64, 300, 5});
    QTemporaryDir target;
    const QString archive = target.filePath("yedek.zip");
    // A first archive pair whose bytes must survive the failures below.
    QVERIFY(backup::backupAllSites(nullptr, archive).ok());
    const QByteArray oldArchive = bytesOf(archive);
    const QByteArray oldGen = bytesOf(archive + "Gen");
    QVERIFY(BackupSettings::saveAutoSettings(target.path() + "/", "1", true, true).ok());
    QVERIFY(BackupSettings::saveLastAutoBackup(QDate(2024, 6, 1)).ok());
    // This writes rotation slot 2, the only file the backup folder should hold later.
    QVERIFY(backup::runDailyBackup(QDate(2024, 6, 2)).ok());
    const QStringList settingsBefore = advancedSettings();

    // Another copy of the program in the middle of a long write: its uncommitted rows are in
    // the file already (an exclusive lock), so no reader can get a consistent page.
    const QString s2 = Storage::siteDataPath("S2");
    RawConnection writer(s2);
    // The transaction stays open with an uncommitted insert until the COMMIT below.
    QVERIFY(writer.exec("BEGIN EXCLUSIVE; INSERT INTO siciltablo (sicil_kodu) VALUES (5)"));

    const QDateTime now(QDate(2024, 6, 3), QTime(18, 0));
    const QList<Result> results = {
        backup::backupAllSites(nullptr, archive),
        backup::backupSite(nullptr, "S2", target.filePath("S2.ydk")),
        backup::runAutomaticBackup(now),
        backup::runDailyBackup(now.date()),
    };
    // Every kind of backup fails, naming S2.mdb with "kilitli" and never reporting success.
    for (const Result &r : results) {
        QVERIFY(!r.ok());
        QVERIFY2(r.message().contains("S2.mdb") && r.message().contains("kilitli"),
                 qPrintable(r.message()));
        QVERIFY(!r.message().contains("başarılı"));
    }
    QCOMPARE(bytesOf(archive), oldArchive);
    QCOMPARE(bytesOf(archive + "Gen"), oldGen);
    QCOMPARE(filesIn(target.path()), QStringList({"yedek.zip", "yedek.zipGen"}));
    QCOMPARE(filesIn(backup::backupFolder()), QStringList({"OtoYedek2.zip"}));
    // No failed run advanced the rotation or the last automatic date.
    QCOMPARE(advancedSettings(), settingsBefore);

    // The writer was never disturbed: it commits, and the next backup holds its row.
    QVERIFY(writer.exec("COMMIT"));
    QVERIFY(backup::runDailyBackup(now.date()).ok());
    QVERIFY(advancedSettings() != settingsBefore);
}

void BackupTest::writesBetweenStepsAreNotKeptWaiting_data()
{
    QTest::addColumn<int>("writes"); // commits made by another connection during the copy
    QTest::addColumn<bool>("succeeds");
    QTest::newRow("one write: the copy starts again") << 1 << true;
    QTest::newRow("a file that keeps changing") << 1000 << false;
}

void BackupTest::writesBetweenStepsAreNotKeptWaiting()
{
    QFETCH(int, writes);
    QFETCH(bool, succeeds);
    // A few pages per step, so the copy of the small file takes many steps.
    setSnapshotLimits({2, 300, 3});
    const QString s1 = Storage::siteDataPath("S1");
    RawConnection writer(s1);
    int written = 0;
    QStringList refused;
    // The hook runs between snapshot steps with the source path; it commits on S1 only until
    // writes commits were made.
    setSnapshotStepHook([&](const QString &source) {
        if (source != s1 || written >= writes)
            return;
        // No busy wait: between two steps the file must be free for a writer at once.
        const QByteArray sql = QByteArray("INSERT INTO siciltablo (sicil_kodu, adi) VALUES (") +
                               QByteArray::number(100 + written) + ", '" + QByteArray(400, 'x') +
                               "')";
        if (writer.exec(sql.constData()))
            ++written;
        else
            refused << writer.error();
    });
    QTemporaryDir target;
    const QString archive = target.filePath("S1.ydk");
    const Result r = backup::backupSite(nullptr, "S1", archive);
    setSnapshotStepHook({});
    // A refused write would mean the backup kept the file from a writer between steps.
    QVERIFY2(refused.isEmpty(), qPrintable(refused.join("; ")));
    QVERIFY(written >= 1);
    QCOMPARE(r.ok(), succeeds);
    // A file that changes at every step fails with a message naming it and "değişti", leaving
    // nothing in the target folder.
    if (!succeeds) {
        QVERIFY2(r.message().contains("S1.mdb") && r.message().contains("değişti"),
                 qPrintable(r.message()));
        QCOMPARE(filesIn(target.path()), QStringList());
        return;
    }
    // The archived copy is the state after the write, whole and sound.
    QTemporaryDir out;
    QVERIFY(extractArchive(archive, backup::kSiteArchivePassword, out.path(), [](const QString &) {
                return true;
            }).ok());
    const QString copy = out.filePath("S1.mdb");
    QVERIFY(checkDatabaseFile(copy, CheckDepth::Full).ok());
    // The copy holds exactly the rows written during the backup, so it is the state after the last
    // write.
    QCOMPARE(RawConnection(copy).count("siciltablo"), qint64(written));
}

void BackupTest::unusableFileFailsTheBackup_data()
{
    QTest::addColumn<QString>("file"); // relative to the program folder
    QTest::addColumn<QString>("damage");
    QTest::newRow("zero bytes") << "Data/S2.mdb"
                                << "empty";
    QTest::newRow("random bytes") << "Data/S2.mdb"
                                  << "random";
    QTest::newRow("truncated") << "Data/S2.mdb"
                               << "truncate";
    QTest::newRow("text") << "Data/S2.mdb"
                          << "text";
    QTest::newRow("index that no longer matches its rows") << "Data/S2.mdb"
                                                           << "index";
    QTest::newRow("damaged page in the general file") << "AnaData/Genel.mdb"
                                                      << "flip";
    QTest::newRow("damaged page in a cash file") << "Data/S1TUMK.mdb"
                                                 << "flip";
}

void BackupTest::unusableFileFailsTheBackup()
{
    QFETCH(QString, file);
    QFETCH(QString, damage);
    // Closed so no connection holds the file that is damaged below.
    m_storage->close();
    QTemporaryDir target;
    const QString archive = target.filePath("yedek.zip");
    // Placeholder archives whose bytes must be left exactly as they are by the failing backup.
    QVERIFY(writeFile(archive, "eski yedek"));
    QVERIFY(writeFile(archive + "Gen", "eski yedek Gen"));

    const QString path = m_folder->filePath(file);
    QByteArray bytes = bytesOf(path);
    if (damage == "empty")
        bytes.clear();
    else if (damage == "random")
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919 + 13) % 251);
    else if (damage == "truncate")
        bytes.truncate(bytes.size() / 2);
    else if (damage == "text")
        bytes = "Bu bir veritabanı değil.\n";
    else if (damage == "flip")
        for (qsizetype i = 4096; i < 4096 + 200; ++i) // the header of the second page
            bytes[i] = char(bytes[i] ^ 0x5a);
    // Index damage goes through a helper; the other kinds write the altered bytes back.
    if (damage == "index")
        QVERIFY(breakFlatIndex(path));
    else
        QVERIFY(writeFile(path, bytes));
    if (damage == "index") // only integrity_check sees it
        QVERIFY(checkDatabaseFile(path, CheckDepth::Quick).ok());

    const Result r = backup::backupAllSites(nullptr, archive);
    QVERIFY(!r.ok());
    // Each damaged file fails the all-sites backup with its own file name in the message.
    QVERIFY2(r.message().contains(QFileInfo(path).fileName()), qPrintable(r.message()));
    QVERIFY(!r.message().contains("başarılı"));
    QCOMPARE(bytesOf(archive), QByteArray("eski yedek"));
    QCOMPARE(bytesOf(archive + "Gen"), QByteArray("eski yedek Gen"));
    QCOMPARE(filesIn(target.path()), QStringList({"yedek.zip", "yedek.zipGen"}));
}

void BackupTest::readBackFailureKeepsTheOlderArchive()
{
    // Daily rotation only; the first backup writes slot 2.
    QVERIFY(BackupSettings::saveAutoSettings(QString(), "1", false, true).ok());
    QVERIFY(backup::runDailyBackup(QDate(2024, 3, 1)).ok());
    const QString older = backup::rotatingArchivePath(2);
    // Moved to slot 3, which the next day's backup will write, so an older archive sits where the
    // new one would go.
    QVERIFY(QFile::rename(older, backup::rotatingArchivePath(3)));
    const QByteArray olderBytes = bytesOf(backup::rotatingArchivePath(3));
    const QStringList settingsBefore = advancedSettings();

    // The temporary archive is cut short after it was written, as a failing disk would.
    int damaged = 0;
    // The hook gets the temporary archive after it is written and before it is read back; halving
    // it makes verification fail.
    setArchiveReadBackHook([&](const QString &temporary) {
        QFile f(temporary);
        QVERIFY(f.resize(f.size() / 2));
        ++damaged;
    });
    const Result r = backup::runDailyBackup(QDate(2024, 3, 2));
    QCOMPARE(damaged, 1);
    QVERIFY(!r.ok());
    QVERIFY2(r.message().contains("OtoYedek3.zip") && r.message().contains("doğrulanamadı"),
             qPrintable(r.message()));
    // The older slot 3 is unchanged and no temporary is left in the backup folder.
    QCOMPARE(bytesOf(backup::rotatingArchivePath(3)), olderBytes);
    QCOMPARE(filesIn(backup::backupFolder()), QStringList({"OtoYedek3.zip"}));
    QCOMPARE(advancedSettings(), settingsBefore);
}

void BackupTest::abandonedTemporariesAreRemoved()
{
    QTemporaryDir target;
    const QString archive = target.filePath("TolvekTumu_2024_03_05.zip");
    // Left by killed backups: an archive and a snapshot, both without an owner.
    const QStringList abandoned = {".TolvekTumu_2024_03_04.zip.0123456789ab.tmp",
                                   ".TolvekTumu_2024_03_05.zipGen.a1b2c3d4e5f6.tmp"};
    for (const QString &name : abandoned)
        QVERIFY(writeFile(target.filePath(name), QByteArray(4096, 'y')));
    // A backup still running in another program holds its temporary; files of other programs
    // only look alike.
    const QString running = ".TolvekTumu_2024_03_05.zip.fedcba987654.tmp";
    QVERIFY(writeFile(target.filePath(running), "yaziliyor"));
    // An exclusive flock stands for a backup that still holds its temporary; the backup must leave
    // a locked temporary alone.
    const int fd = ::open(QFile::encodeName(target.filePath(running)).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX), 0);
    // Names lacking that pattern must not be touched.
    const QStringList foreign = {".notlar.tmp", "rapor.0123456789ab.tmp"};
    for (const QString &name : foreign)
        QVERIFY(writeFile(target.filePath(name), "başkasının"));

    const Result r = backup::backupAllSites(m_storage.get(), archive);
    ::close(fd);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // Only the two abandoned temporaries are gone; the new pair, the locked temporary and the
    // foreign files remain.
    QCOMPARE(filesIn(target.path()),
             sorted(QStringList({QFileInfo(archive).fileName(),
                                 QFileInfo(archive).fileName() + "Gen", running}) +
                    foreign));
}

// No widgets are used, so a GUI-less test main is enough.
QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
