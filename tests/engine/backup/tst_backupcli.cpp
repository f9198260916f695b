/*
 * Runs the built dalvira-cli executable's backup command as a separate process against a temporary
 * program folder that holds one site, S1. It checks the exit code, the error stream, which archive
 * files land in the output folder, and that each archive verifies. initTestCase must run first: it
 * points the program folder at the temporary one and creates S1 through Storage and SiteDirectory,
 * so every later case sees the same site list. The data-driven backup case covers the options and
 * usage errors. damagedFileFailsTheJob halves S1's data file, expects both the all-sites job and
 * the one-site job to fail without writing anything, and then puts the original bytes back.
 */
#include "TestSupport.h"
#include "backup/Backup.h"
#include "backup/ZipArchive.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"
#include "tst_backup_support.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

// dalvira-cli backup, run as a scheduled job would run it.
class BackupCliTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void backup_data();
    void backup();
    void damagedFileFailsTheJob();

private:
    using Run = test::CliRun;
    Run cli(const QStringList &args);

    TempProgramFolder m_folder;
    QString m_cli;
};

void BackupCliTest::initTestCase()
{
    // The CLI comes from the build output rather than being linked in, so the test stops early
    // with a hint if that target was not built.
    m_cli = builtProgramFolder() + "/dalvira-cli";
    QVERIFY2(QFileInfo(m_cli).isExecutable(), "build the dalvira-cli target first");
    QVERIFY(m_folder.isValid());
    // The program folder is set before Storage opens, so the site list and S1's files are created
    // in the same folder that every CLI run is later given with --folder.
    setProgramFolder(m_folder.path());
    Storage storage;
    QVERIFY(storage.open().ok());
    SiteRecord site;
    site.set("firma_kodu", "S1");
    site.set("firma_unvani_1", "Menekşe Sitesi");
    QVERIFY(SiteDirectory(storage).createSite(site).ok());
    QVERIFY(storage.selectSite("S1").ok());
}

BackupCliTest::Run BackupCliTest::cli(const QStringList &args)
{
    return test::runCli(args);
}

void BackupCliTest::backup_data()
{
    QTest::addColumn<QStringList>("options"); // "OUT" stands for the output folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("archives"); // name patterns written into OUT
    QTest::addColumn<QString>("message");
    // Expected archive names embed the current date in yyyy_MM_dd form, the same form the CLI is
    // expected to use.
    const QString day = QDate::currentDate().toString("yyyy_MM_dd");
    // An all-sites job writes a pair: the data .zip and its .zipGen companion. Both are listed in
    // sorted order, so they compare equal to the sorted directory listing.
    QTest::newRow("all sites") << QStringList{"--out", "OUT"} << 0
                               << QStringList{"TolvekTumu_" + day + ".zip",
                                              "TolvekTumu_" + day + ".zipGen"}
                               << "Tüm firmaların yedekleme işlemi";
    QTest::newRow("one site") << QStringList{"--site", "S1", "--out", "OUT"} << 0
                              << QStringList{"S1_" + day + ".ydk"}
                              << "\"S1\" kodlu site/apartmanın yedekleme işlemi";
    QTest::newRow("unknown site") << QStringList{"--site", "YOK", "--out", "OUT"} << 1
                                  << QStringList{} << "\"YOK\" kodlu site, site listesinde";
    // S1's cash file is in Data/ too, but it is not a site.
    QTest::newRow("a cash file's stem")
        << QStringList{"--site", "S1TUMK", "--out", "OUT"} << 1 << QStringList{}
        << "\"S1TUMK\" kodlu site, site listesinde";
    // As the rows use them, exit code 2 marks a usage error (empty value, unknown option, missing
    // value), 1 marks a job that could not run, and 0 marks success.
    QTest::newRow("empty site code")
        << QStringList{"--site", "", "--out", "OUT"} << 2 << QStringList{} << "--site";
    QTest::newRow("missing output folder")
        << QStringList{"--out", "OUT/yok"} << 1 << QStringList{} << "klasör bulunamadı";
    QTest::newRow("unknown option") << QStringList{"--hepsi", "--out", "OUT"} << 2 << QStringList{}
                                    << "Bilinmeyen seçenek: --hepsi";
    QTest::newRow("option without value")
        << QStringList{"--out"} << 2 << QStringList{} << "--out seçeneğinin değeri eksik.";
}

void BackupCliTest::backup()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, archives);
    QFETCH(QString, message);
    QTemporaryDir out;
    // replaceInStrings replaces substrings, so "OUT/yok" becomes a missing subfolder of the
    // temporary output folder.
    options.replaceInStrings("OUT", out.path());
    const Run run = cli(QStringList{"--folder", m_folder.path(), "backup"} + options);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // Hidden files are listed too, so a leftover partial or temporary file would also fail the
    // comparison with the expected names.
    QStringList written = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    written.sort();
    QCOMPARE(written, archives);
    for (const QString &name : archives) {
        // The CLI reports each written archive's full path on standard output.
        QVERIFY(run.out.contains(out.filePath(name)));
        // Only single-site .ydk archives are opened with the site archive password. The all-sites
        // pair is verified with an empty password.
        const QByteArray password =
            name.endsWith(".ydk") ? backup::kSiteArchivePassword : QByteArray();
        QStringList entries;
        QVERIFY(verifyArchive(out.filePath(name), password, &entries).ok());
        QVERIFY(!entries.isEmpty());
    }
}

void BackupCliTest::damagedFileFailsTheJob()
{
    // A data file cut short: the job reports the file and fails, whatever else was sound.
    const QString damaged = Storage::siteDataPath("S1");
    const QByteArray sound = bytesOf(damaged);
    // Only the first half of the bytes is kept, which damages S1.mdb. The full bytes stay in sound
    // so they can be written back at the end.
    QVERIFY(writeFile(damaged, sound.left(sound.size() / 2)));
    QTemporaryDir out;
    for (const QStringList &options :
         {QStringList{"--out", out.path()}, QStringList{"--site", "S1", "--out", out.path()}}) {
        const Run run = cli(QStringList{"--folder", m_folder.path(), "backup"} + options);
        QCOMPARE(run.exitCode, 1);
        // The error stream must name S1.mdb and must not contain "başarılı", for the all-sites job
        // as well as the one-site job.
        QVERIFY2(run.err.contains("S1.mdb") && !run.err.contains("başarılı"), qPrintable(run.err));
        // A failed job may leave no file in the output folder, hidden or not.
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // The intact bytes are written back so the program folder is whole for anything that runs
    // after this case.
    QVERIFY(writeFile(damaged, sound));
}

QTEST_GUILESS_MAIN(BackupCliTest)
#include "tst_backupcli.moc"
