/*
 * Exercises backup::restoreAllSites, restoreFromAutomatic and restoreSingleSite on three kinds of
 * archive: ones made by backupAllSites and backupSite, ones damaged by hand, and ones built entry
 * by entry with writeStoredZip. Before each case, init builds a fresh temporary program folder
 * with sites S1 and S2, selects S1 and adds one row through addFlat. cleanup clears the placement
 * hook and drops storage before the folder. Each case snapshots the live Data and AnaData files
 * with liveFiles and then keeps working, so that a restore would change them. Refused or failed
 * restores must leave every byte as it was, leave no staging folder behind, and leave the
 * connections on S1.
 */
#include "TestSupport.h"
#include "backup/Backup.h"
#include "backup/Restore.h"
#include "backup/ZipArchive.h"
#include "session/SiteDirectory.h"
#include "storage/DatabaseFile.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"
#include "tst_backup_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;
using namespace dalvira::test;

class RestoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void fileHeldByAnotherProcessIsNotReplaced();
    void entriesLandInTheTargetFolderOnly();
    void failedPlacementPutsEveryLiveFileBack_data();
    void failedPlacementPutsEveryLiveFileBack();
    void staleJournalIsNotPlayedIntoTheRestoredFile();
    void pairFromTwoBackupsIsRefused();

private:
    // The live files a restore may touch, with their bytes.
    QHash<QString, QByteArray> liveFiles() const;
    // Adds one siciltablo row and one kasa.nakit row whose borc_tutar is 100 times number
    // (addFlat(2) gives 200.0). Row counts therefore show how many calls happened since a backup.
    void addFlat(int number);

    // These are held by pointer so init can build a new folder and storage for every case, and
    // cleanup can destroy them in a set order.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
    // This output folder lives as long as the test object, so it is shared by every case. Archive
    // names such as yedek.zip are written over from case to case.
    QTemporaryDir m_out;
};

void RestoreTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    QVERIFY(QDir().mkpath(backup::backupFolder()));
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open().ok());
    for (const char *code : {"S1", "S2"}) {
        SiteRecord site;
        site.set("firma_kodu", QString::fromLatin1(code));
        site.set("firma_unvani_1", QStringLiteral("Ağaçlı Konutları ") + QLatin1String(code));
        QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    }
    QVERIFY(m_storage->selectSite("S2").ok());
    // S1 is selected last, so it is the current site that every case expects siteCode to report
    // after a restore.
    QVERIFY(m_storage->selectSite("S1").ok());
    addFlat(1);
}

void RestoreTest::cleanup()
{
    // The hook is cleared even when a case failed before clearing it itself, so a failing hook
    // cannot reach the next case.
    backup::setRestorePlacementHook({});
    // Storage goes first so its connections are closed before the temporary folder is removed.
    m_storage.reset();
    m_folder.reset();
}

void RestoreTest::addFlat(int number)
{
    insert(m_storage->ana(), "siciltablo", {{"sicil_kodu", number}, {"adi", "Şükrü"}});
    // The kasa-prefixed table is written through the ana connection and lives in S1's second file,
    // so each call changes both S1.mdb and S1TUMK.mdb.
    insert(m_storage->ana(), "kasa.nakit", {{"aciklama", "Aidat"}, {"borc_tutar", 100.0 * number}});
}

QHash<QString, QByteArray> RestoreTest::liveFiles() const
{
    QHash<QString, QByteArray> files;
    for (const QString &dir : {QString("Data"), QString("AnaData")}) {
        // path() is joined to the folder name with no separator, both here and in the evil.txt
        // check, so it is used as already ending in one.
        const QDir d(m_folder->path() + dir);
        for (const QString &name : d.entryList(QDir::Files))
            files.insert(dir + "/" + name, bytesOf(d.filePath(name)));
    }
    return files;
}

void RestoreTest::roundTrip_data()
{
    QTest::addColumn<QString>("kind");
    // "all" restores the data archive and its Gen companion. "automatic" restores only the data
    // archive from the same backupAllSites output. "single" restores a .ydk made by backupSite.
    QTest::newRow("all sites") << "all";
    QTest::newRow("automatic") << "automatic";
    QTest::newRow("single site") << "single";
}

void RestoreTest::roundTrip()
{
    QFETCH(QString, kind);
    QString archive;
    Result made;
    if (kind == "single") {
        archive = m_out.filePath("S1.ydk");
        made = backup::backupSite(m_storage.get(), "S1", archive);
    } else {
        archive = m_out.filePath(kind + ".zip");
        made = backup::backupAllSites(m_storage.get(), archive);
    }
    QVERIFY2(made.ok(), qPrintable(made.message()));
    const QHash<QString, QByteArray> before = liveFiles();

    // Work goes on after the backup: new rows in both files of S1, a new site in the list.
    addFlat(2);
    SiteRecord site;
    site.set("firma_kodu", "S3");
    site.set("firma_unvani_1", "Yeni Site");
    QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    // This guards the test itself: if the work after the backup changed nothing, the byte
    // comparisons below would pass even if the restore did nothing.
    QVERIFY(liveFiles() != before);

    Result r;
    if (kind == "all")
        r = backup::restoreAllSites(m_storage.get(), archive);
    else if (kind == "automatic")
        r = backup::restoreFromAutomatic(m_storage.get(), archive);
    else
        r = backup::restoreSingleSite(m_storage.get(), archive);
    QVERIFY2(r.ok(), qPrintable(r.message()));

    const QHash<QString, QByteArray> after = liveFiles();
    // The expected file list grows with the kind. single restores S1.mdb only. automatic adds the
    // other three site files, four in all. all adds the two AnaData files, six in all.
    QStringList restored = {"Data/S1.mdb"};
    if (kind != "single")
        restored << "Data/S1TUMK.mdb"
                 << "Data/S2.mdb"
                 << "Data/S2TUMK.mdb";
    if (kind == "all")
        restored << "AnaData/Genel.mdb"
                 << "AnaData/SiteAna.mdb";
    // Archived as snapshots: the same pages as the files then, the header's change counters
    // aside.
    for (const QString &file : restored) {
        // Comparison starts at byte 100 because the first 100 bytes are the SQLite database
        // header, whose change counter may differ from the snapshot.
        QVERIFY2(after.value(file).mid(100) == before.value(file).mid(100), qPrintable(file));
        QVERIFY(checkDatabaseFile(m_folder->filePath(file), CheckDepth::Full).ok());
    }
    // Files the archive does not hold are left alone.
    QVERIFY(after.contains("Data/S3.mdb"));
    if (kind == "single")
        QVERIFY(after.value("Data/S1TUMK.mdb") != before.value("Data/S1TUMK.mdb"));

    // The connections are open again on the same site, reading the restored data.
    QCOMPARE(m_storage->siteCode(), QString("S1"));
    // One row is expected, the one from init: the flat added after the backup is gone.
    QCOMPARE(scalar(m_storage->ana(), "SELECT count(*) FROM siciltablo").toInt(), 1);
    // Genel holds the site list. Restoring all sites brings back the two-site list, while the
    // other kinds keep S3 in it, which gives three.
    QCOMPARE(scalar(m_storage->genel(), "SELECT count(*) FROM firmabilgi").toInt(),
             kind == "all" ? 2 : 3);
    // No staging folder is left behind.
    QVERIFY(
        QDir(m_folder->path()).entryList({".geriyukle-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

void RestoreTest::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("messagePart");
    // Each row names the restore kind, how refused spoils the archive, and a part of the message
    // the refusal must carry.
    QTest::newRow("damaged archive") << "automatic"
                                     << "flip"
                                     << "okunamadı";
    QTest::newRow("truncated archive") << "automatic"
                                       << "truncate"
                                       << "okunamadı";
    QTest::newRow("not a zip at all") << "automatic"
                                      << "text"
                                      << "okunamadı";
    QTest::newRow("single site, wrong password") << "single"
                                                 << "password"
                                                 << "okunamadı";
    // Two database files written under the right password, where a single-site archive is expected
    // to hold one.
    QTest::newRow("single site, two entries") << "single"
                                              << "two"
                                              << "yedek dosyası değil";
    QTest::newRow("entry that is not a database file") << "automatic"
                                                       << "junkdb"
                                                       << "veritabanı";
    QTest::newRow("index that no longer matches its rows") << "automatic"
                                                           << "index"
                                                           << "veritabanı";
    QTest::newRow("unexpected entry") << "automatic"
                                      << "unexpected"
                                      << "beklenmeyen";
    QTest::newRow("folder climbing entry") << "automatic"
                                           << "climb"
                                           << "beklenmeyen";
    // Two entries whose base names agree once folder parts with either kind of slash are dropped.
    QTest::newRow("duplicate base names") << "automatic"
                                          << "duplicate"
                                          << "beklenmeyen";
    QTest::newRow("empty archive") << "automatic"
                                   << "empty"
                                   << "okunamadı";
    QTest::newRow("all sites without the Gen archive") << "all"
                                                       << "nogen"
                                                       << "Gen";
    // The Gen archive is rewritten to hold Genel.mdb but not SiteAna.mdb.
    QTest::newRow("Gen archive without SiteAna.mdb") << "all"
                                                     << "halfgen"
                                                     << "SiteAna.mdb";
    QTest::newRow("missing archive") << "automatic"
                                     << "missing"
                                     << "bulunamadı";
}

void RestoreTest::refused()
{
    QFETCH(QString, kind);
    QFETCH(QString, damage);
    QFETCH(QString, messagePart);

    const QString archive = m_out.filePath(kind == "single" ? "yedek.ydk" : "yedek.zip");
    // S2's bytes are read before any damage, giving an intact database file to put beside the bad
    // entry in the hand-made zips.
    const QByteArray s2 = bytesOf(Storage::siteDataPath("S2"));
    if (kind == "single")
        QVERIFY(backup::backupSite(m_storage.get(), "S1", archive).ok());
    else
        QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());

    QByteArray bytes = bytesOf(archive);
    if (damage == "flip") {
        // 64 bytes starting a third of the way in are XORed with 0x5a. For a 3000-byte archive,
        // bytes 1000 to 1063 change.
        for (qsizetype i = bytes.size() / 3; i < bytes.size() / 3 + 64; ++i)
            bytes[i] = char(bytes[i] ^ 0x5a);
        QVERIFY(writeFile(archive, bytes));
    } else if (damage == "truncate") {
        // Keeping half the bytes drops the zip's end-of-central-directory record, which sits at
        // the tail.
        QVERIFY(writeFile(archive, bytes.left(bytes.size() / 2)));
    } else if (damage == "text") {
        QVERIFY(writeFile(archive, "Bu bir yedek değil."));
    } else if (damage == "password") {
        // The archive is rewritten with S1's file under another password, so opening it with the
        // site archive password fails.
        QVERIFY(writeArchives({{archive, {Storage::siteDataPath("S1")}, "baska-sifre"}}).ok());
    } else if (damage == "two") {
        QVERIFY(writeArchives({{archive,
                                {Storage::siteDataPath("S1"), Storage::siteDataPath("S2")},
                                backup::kSiteArchivePassword}})
                    .ok());
    } else if (damage == "junkdb") {
        QVERIFY(writeStoredZip(archive, {{"S2.mdb", s2}, {"S1.mdb", "bozuk veri"}}));
    } else if (damage == "index") {
        // Sound pages, a wrong index: quick_check passes it, integrity_check does not.
        QTemporaryDir work;
        const QString broken = work.filePath("S1.mdb");
        QVERIFY(QFile::copy(Storage::siteDataPath("S2"), broken));
        QVERIFY(breakFlatIndex(broken));
        // This proves the copy still passes the quick check before it is archived, so only a full
        // check can refuse it.
        QVERIFY(checkDatabaseFile(broken, CheckDepth::Quick).ok());
        QVERIFY(writeStoredZip(archive, {{"S2.mdb", s2}, {"S1.mdb", bytesOf(broken)}}));
    } else if (damage == "unexpected") {
        QVERIFY(writeStoredZip(archive, {{"S2.mdb", s2}, {"calistir.sh", "rm -rf /"}}));
    } else if (damage == "climb") {
        // The entry name climbs two folders up. The checks after the restore look for evil.txt
        // both beside the archive and in the program folder.
        QVERIFY(writeStoredZip(archive, {{"S2.mdb", s2}, {"../../evil.txt", "x"}}));
    } else if (damage == "duplicate") {
        QVERIFY(writeStoredZip(archive, {{"a/S2.mdb", s2}, {"b\\S2.mdb", s2}}));
    } else if (damage == "empty") {
        // A zip with only its end record and zero entries.
        QVERIFY(writeStoredZip(archive, {}));
    } else if (damage == "nogen") {
        // genArchivePath gives the companion archive's path. Removing it leaves the data archive
        // as it was.
        QVERIFY(QFile::remove(backup::genArchivePath(archive)));
    } else if (damage == "halfgen") {
        QVERIFY(writeStoredZip(backup::genArchivePath(archive),
                               {{"Genel.mdb", bytesOf(m_folder->filePath("AnaData/Genel.mdb"))}}));
    } else if (damage == "missing") {
        QVERIFY(QFile::remove(archive));
    }

    // Work goes on, so a restore would change the files.
    addFlat(2);
    const QHash<QString, QByteArray> before = liveFiles();

    Result r;
    if (kind == "single")
        r = backup::restoreSingleSite(m_storage.get(), archive);
    else if (kind == "all")
        r = backup::restoreAllSites(m_storage.get(), archive);
    else
        r = backup::restoreFromAutomatic(m_storage.get(), archive);
    QVERIFY(!r.ok());
    QVERIFY2(r.message().contains(messagePart), qPrintable(r.message()));
    // Every live file must keep its bytes, including those the archive's intact entries would have
    // replaced.
    QVERIFY(liveFiles() == before);
    QVERIFY(!QFileInfo::exists(m_out.filePath("evil.txt")));
    QVERIFY(!QFileInfo::exists(m_folder->path() + "evil.txt"));
    QVERIFY(
        QDir(m_folder->path()).entryList({".geriyukle-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    QCOMPARE(m_storage->siteCode(), QString("S1"));
    // Two rows are expected, init's and the one added after the backup, so the open connection
    // still reads the live file.
    QCOMPARE(scalar(m_storage->ana(), "SELECT count(*) FROM siciltablo").toInt(), 2);
}

void RestoreTest::fileHeldByAnotherProcessIsNotReplaced()
{
    const QString archive = m_out.filePath("yedek.zip");
    QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());
    addFlat(2);
    const QHash<QString, QByteArray> before = liveFiles();

    QProcess holder;
    // bash opens S2.mdb on descriptor 3, prints ready and then execs sleep, which keeps the
    // descriptor open for up to 30 seconds. The path is passed as $1, not spliced into the script.
    holder.start("bash", {"-c", "exec 3<\"$1\"; echo ready; exec sleep 30", "bash",
                          Storage::siteDataPath("S2")});
    // The test waits for "ready" so the file is already held when the restore starts.
    QVERIFY(holder.waitForReadyRead(10000));
    const Result r = backup::restoreFromAutomatic(m_storage.get(), archive);
    holder.kill();
    holder.waitForFinished(10000);

    QVERIFY(!r.ok());
    // The message must name the held file. No file is placed: S1's files, which were free, also
    // keep their bytes.
    QVERIFY2(r.message().contains("S2.mdb") && r.message().contains("kullanılıyor"),
             qPrintable(r.message()));
    QVERIFY(liveFiles() == before);
    QCOMPARE(m_storage->siteCode(), QString("S1"));
}

void RestoreTest::entriesLandInTheTargetFolderOnly()
{
    // An archive whose entry names carry folders (another tool's archive) is restored by base
    // name into Data/ only.
    const QByteArray s2 = bytesOf(Storage::siteDataPath("S2"));
    const QString archive = m_out.filePath("klasorlu.zip");
    QVERIFY(writeStoredZip(archive, {{"../../AnaData/S9.mdb", s2}, {"C:\\Data\\S8.mdb", s2}}));
    const Result r = backup::restoreFromAutomatic(m_storage.get(), archive);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // Both entries land in Data/ under their base names, carrying S2's bytes.
    QCOMPARE(bytesOf(Storage::siteDataPath("S9")), s2);
    QCOMPARE(bytesOf(Storage::siteDataPath("S8")), s2);
    // The AnaData folder named in the first entry is ignored.
    QVERIFY(!QFileInfo::exists(m_folder->filePath("AnaData/S9.mdb")));
}

void RestoreTest::failedPlacementPutsEveryLiveFileBack_data()
{
    QTest::addColumn<int>("failing"); // index of the placement that fails
    // Index 1 fails after one file is placed. Index 5 is the sixth and last of the all-sites
    // restore's six placements, so five placed files must be put back.
    QTest::newRow("second file") << 1;
    QTest::newRow("last file, a general one") << 5;
}

void RestoreTest::failedPlacementPutsEveryLiveFileBack()
{
    QFETCH(int, failing);
    const QString archive = m_out.filePath("yedek.zip");
    QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());
    addFlat(2);
    const QHash<QString, QByteArray> before = liveFiles();

    QList<int> asked;
    // The hook is asked before each placement, with that placement's index, and returning false
    // makes the placement fail. Every index asked is recorded.
    backup::setRestorePlacementHook([&](int index) {
        asked << index;
        return index != failing;
    });
    const Result r = backup::restoreAllSites(m_storage.get(), archive);
    backup::setRestorePlacementHook({});
    QVERIFY(!r.ok());
    QVERIFY2(r.message().contains("geri yükleme yapılmadı"), qPrintable(r.message()));
    // The last index asked is the failing one, so no placement is tried after a failure.
    QCOMPARE(asked.last(), failing);

    QVERIFY(liveFiles() == before);
    QVERIFY(
        QDir(m_folder->path()).entryList({".geriyukle-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    // The site is open again on its own, unchanged files.
    QCOMPARE(m_storage->siteCode(), QString("S1"));
    QCOMPARE(scalar(m_storage->ana(), "SELECT count(*) FROM siciltablo").toInt(), 2);
    QCOMPARE(scalar(m_storage->ana(), "SELECT count(*) FROM kasa.nakit").toInt(), 2);
    // A further write shows the reopened connections can still write to the kept files.
    addFlat(3);
}

void RestoreTest::staleJournalIsNotPlayedIntoTheRestoredFile()
{
    const QString archive = m_out.filePath("yedek.zip");
    QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());
    // Storage is closed so the raw connection below is the only one on S1.mdb, and the restore
    // runs with no storage.
    m_storage->close();

    // A copy of the program died in the middle of a large write to S1: the file holds part of
    // the write and the hot journal beside it the pages from before.
    const QString live = Storage::siteDataPath("S1");
    QByteArray crashedFile, crashedJournal;
    {
        RawConnection writer(live);
        // A two-page cache forces SQLite to spill changed pages into the file before commit. The
        // file then holds part of the transaction, and the rollback journal holds the pages from
        // before.
        QVERIFY(writer.exec("PRAGMA cache_size=2; BEGIN;"));
        for (int i = 0; i < 300; ++i) {
            // 300 rows of about 300 bytes each, some 90 KB, far more than two cached pages can
            // hold.
            const QByteArray sql = "INSERT INTO siciltablo (sicil_kodu, adi) VALUES (" +
                                   QByteArray::number(1000 + i) + ", '" + QByteArray(300, 'k') +
                                   "')";
            QVERIFY(writer.exec(sql.constData()));
        }
        crashedFile = bytesOf(live);
        // Both files are copied mid-transaction, capturing what a crash at this point would leave
        // on disk.
        crashedJournal = bytesOf(live + "-journal");
        QVERIFY(writer.exec("ROLLBACK"));
    }
    // This checks that pages really spilled: the journal holds well more than a bare few hundred
    // bytes.
    QVERIFY(crashedJournal.size() > 512);
    QVERIFY(writeFile(live, crashedFile));
    QVERIFY(writeFile(live + "-journal", crashedJournal));

    // nullptr is passed because no Storage is open to close and reopen around the restore.
    const Result r = backup::restoreFromAutomatic(nullptr, archive);
    QVERIFY2(r.ok(), qPrintable(r.message()));
    // The stale journal must be gone, so opening the restored file cannot roll old pages into it.
    QVERIFY(!QFileInfo::exists(live + "-journal"));
    QVERIFY(checkDatabaseFile(live, CheckDepth::Full).ok());
    QVERIFY(m_storage->open().ok());
    QVERIFY(m_storage->selectSite("S1").ok());
    // One row, init's, as the backup held it.
    QCOMPARE(scalar(m_storage->ana(), "SELECT count(*) FROM siciltablo").toInt(), 1);
}

void RestoreTest::pairFromTwoBackupsIsRefused()
{
    // A crash between the two renames of a later backup leaves its data archive beside the
    // older general archive.
    const QString archive = m_out.filePath("yedek.zip");
    QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());
    // The first backup's Gen archive is kept before the second backup replaces it.
    const QByteArray olderGen = bytesOf(archive + "Gen");
    addFlat(2);
    QVERIFY(backup::backupAllSites(m_storage.get(), archive).ok());
    // The older Gen is put back beside the newer data archive, as a crash between the two renames
    // would leave them.
    QVERIFY(writeFile(archive + "Gen", olderGen));
    addFlat(3);
    const QHash<QString, QByteArray> before = liveFiles();

    const Result r = backup::restoreAllSites(m_storage.get(), archive);
    QVERIFY(!r.ok());
    // The message must name the Gen archive.
    QVERIFY2(r.message().contains("yedek.zipGen") && r.message().contains("aynı yedeklemede"),
             qPrintable(r.message()));
    QVERIFY(liveFiles() == before);
    // Three rows mean nothing was restored: the rows from init and both later addFlat calls
    // remain.
    QCOMPARE(scalar(m_storage->ana(), "SELECT count(*) FROM siciltablo").toInt(), 3);
}

QTEST_GUILESS_MAIN(RestoreTest)
#include "tst_restore.moc"
