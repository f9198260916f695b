// "dalvira-cli demo": the site it makes is listed and filled; wrong numbers and a taken code are
// refused with a Turkish message and nothing made.

#include "TestSupport.h"
#include "session/SiteDirectory.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

// Runs the demo subcommand and the list commands through runCli against a temporary program
// folder, then reads the resulting site list back with its own Storage so each check sees what the
// command left on disk.
class DemoCliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void makesAListedSite();
    void refusals_data();
    void refusals();
    void killedRunLeavesNothingListed_data();
    void killedRunLeavesNothingListed();

private:
    // Puts "--folder <temp path> demo" ahead of the caller's arguments, so every call works on
    // this test's folder and the site code or options in args always follow the subcommand.
    CliRun demo(const QStringList &args)
    {
        return runCli(
            QStringList{QStringLiteral("--folder"), m_folder->path(), QStringLiteral("demo")} +
            args);
    }
    // Opens a new Storage on each call so the list reflects the files as the command left them. A
    // failed open returns a marker entry instead of an empty list; otherwise the isEmpty() checks
    // in the killed-run test would pass without reading anything.
    QStringList listedCodes()
    {
        Storage storage;
        if (!storage.open())
            return {QStringLiteral("<storage not opened>")};
        QStringList codes;
        for (const SiteRecord &site : SiteDirectory(storage).list())
            codes << site.code();
        return codes;
    }

    std::unique_ptr<TempProgramFolder> m_folder;
};

void DemoCliTest::init()
{
    // A new folder for every test function and every data row, so TAKEN, X1 or K1 from one row
    // never meets the next.
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // The in-process Storage used by listedCodes and the command given --folder now point at the
    // same folder.
    setProgramFolder(m_folder->path());
}

void DemoCliTest::makesAListedSite()
{
    // A fixed seed keeps the run reproducible. Twelve flats and one year give the 12 flat rows and
    // the single accrual batch checked below.
    const CliRun run = demo({QStringLiteral("ORNEK"), QStringLiteral("--flats"),
                             QStringLiteral("12"), QStringLiteral("--years"), QStringLiteral("1"),
                             QStringLiteral("--seed"), QStringLiteral("3")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Only the start of stdout is pinned: the code, the flat count and the batch count. The rest
    // of the summary line may vary.
    QVERIFY2(run.out.startsWith(QStringLiteral("\"ORNEK\" kodlu örnek site oluşturuldu: 12 daire, "
                                               "1 aidat aktarımı,")),
             qPrintable(run.out));
    QCOMPARE(listedCodes(), QStringList{QStringLiteral("ORNEK")});

    Storage storage;
    QVERIFY(storage.open());
    QVERIFY(storage.selectSite(QStringLiteral("ORNEK")));
    QCOMPARE(scalar(storage.ana(), QStringLiteral("SELECT COUNT(*) FROM siciltablo")).toInt(), 12);
    QCOMPARE(scalar(storage.ana(), QStringLiteral("SELECT COUNT(*) FROM aiadataktar")).toInt(), 1);
    // At least one credit movement, that is, some payment was generated.
    QVERIFY(scalar(storage.ana(), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar WHERE "
                                                 "alacak > 0"))
                .toInt() > 0);
}

void DemoCliTest::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message"); // the start of stderr
    // Exit code 2 is for arguments that do not parse or are out of range. Exit code 1 is for
    // refusals that come after parsing, such as a code already taken.
    QTest::newRow("no code") << QStringList{"--flats", "5"} << 2
                             << QStringLiteral("Oluşturulacak sitenin kodu eksik.");
    // An empty expected message makes startsWith(QString()) true. Rows like this one only pin the
    // exit code, the empty stdout and a non-blank stderr.
    QTest::newRow("flats not a number") << QStringList{"X1", "--flats", "beş"} << 2 << QString();
    QTest::newRow("no flats") << QStringList{"X1", "--flats", "0"} << 2 << QString();
    QTest::newRow("too many years") << QStringList{"X1", "--years", "31"} << 2 << QString();
    QTest::newRow("negative seed")
        << QStringList{"X1", "--seed", "-1"} << 2 << QStringLiteral("Tohum değeri");
    QTest::newRow("unknown option") << QStringList{"X1", "--blocks", "3"} << 2
                                    << QStringLiteral("Bilinmeyen seçenek: --blocks");
    QTest::newRow("code taken") << QStringList{"TAKEN", "--flats", "3", "--years", "1"} << 1
                                << QStringLiteral("\"TAKEN\" kodlu site zaten kayıtlı.");
    // A lower-case "taken" still matches the stored "TAKEN", and the message quotes the stored
    // upper-case form.
    QTest::newRow("code taken in other case")
        << QStringList{"taken", "--flats", "3", "--years", "1"} << 1
        << QStringLiteral("\"TAKEN\" kodlu site zaten kayıtlı.");
    // A dotted capital İ is refused with the same message as an eleven-character code.
    QTest::newRow("Turkish letter in the code")
        << QStringList{"SİTE1"} << 2 << QStringLiteral("Site kodu en çok 10 karakter");
    QTest::newRow("code too long")
        << QStringList{"ABCDEFGHIJK"} << 2 << QStringLiteral("Site kodu en çok 10 karakter");
}

void DemoCliTest::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    {
        // The inner scope destroys this Storage before the command runs. It creates the TAKEN site
        // that the "code taken" rows collide with.
        Storage storage;
        QVERIFY(storage.open());
        SiteRecord taken;
        taken.set("firma_kodu", QStringLiteral("TAKEN"));
        taken.set("firma_unvani_1", QStringLiteral("Ekranda Açılmış Site"));
        QVERIFY(SiteDirectory(storage).createSite(taken));
    }
    const CliRun run = demo(args);
    QCOMPARE(run.exitCode, exitCode);
    // A refusal prints nothing to stdout, whatever the reason.
    QVERIFY(run.out.isEmpty());
    QVERIFY(!run.err.trimmed().isEmpty());
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    QCOMPARE(listedCodes(), QStringList{QStringLiteral("TAKEN")});
    // X1 is the code most rows ask for, and no data file may appear for it.
    QVERIFY(!QFileInfo::exists(Storage::siteDataPath(QStringLiteral("X1"))));
}

void DemoCliTest::killedRunLeavesNothingListed_data()
{
    QTest::addColumn<QString>("killAt");
    QTest::addColumn<bool>("fileInPlace");
    // Only "file" stops the run after the data file is complete, so only that row expects a file
    // for K1 to remain.
    QTest::newRow("inside the transaction") << "row" << false;
    QTest::newRow("data committed") << "data" << false;
    QTest::newRow("file in place") << "file" << true;
}

void DemoCliTest::killedRunLeavesNothingListed()
{
    QFETCH(QString, killAt);
    QFETCH(bool, fileInPlace);
    const QStringList args{QStringLiteral("K1"), QStringLiteral("--flats"), QStringLiteral("12"),
                           QStringLiteral("--years"), QStringLiteral("1")};
    // Set just around this one run and removed right after, so the sites, relist and second demo
    // runs below go to completion.
    qputenv("DALVIRA_DEMO_KILL_AT", killAt.toUtf8());
    const CliRun killed = demo(args);
    qunsetenv("DALVIRA_DEMO_KILL_AT");
    // A killed run reports exit code -1 here, not 1 or 2.
    QCOMPARE(killed.exitCode, -1);
    QVERIFY(listedCodes().isEmpty());
    QCOMPARE(QFileInfo::exists(Storage::siteDataPath(QStringLiteral("K1"))), fileInPlace);

    // The --unlisted listing prints its heading always and adds the K1 line only when its file
    // survived the kill.
    const CliRun unlisted = runCli({QStringLiteral("--folder"), m_folder->path(),
                                    QStringLiteral("sites"), QStringLiteral("--unlisted")});
    QCOMPARE(unlisted.exitCode, 0);
    const QString heading = QStringLiteral("Site Kodu;Site/Apartman Adı;Durum\n");
    QCOMPARE(unlisted.out, fileInPlace ? heading + QStringLiteral("K1;Yeşilvadi Sitesi Yönetimi;"
                                                                  "Listede yok\n")
                                       : heading);

    const CliRun again = demo(args);
    if (!fileInPlace) {
        // Half-made files never had the site's names: the next run clears them away.
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QCOMPARE(listedCodes(), QStringList{QStringLiteral("K1")});
        // Hidden files are included too: exactly the two K1 files remain, with nothing left over
        // from the killed run.
        QCOMPARE(
            QDir(m_folder->filePath(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("K1.mdb"), QStringLiteral("K1TUMK.mdb")}));
        return;
    }
    // A complete file is the user's to keep: the message says how to list it again.
    QCOMPARE(again.exitCode, 1);
    QVERIFY2(again.err.contains(QStringLiteral("dalvira-cli relist K1")), qPrintable(again.err));
    // A lower-case k1 is accepted and resolved to the stored upper-case K1, as the quoted code in
    // the message shows.
    const CliRun relist = runCli({QStringLiteral("--folder"), m_folder->path(),
                                  QStringLiteral("relist"), QStringLiteral("k1")});
    QVERIFY2(relist.exitCode == 0, qPrintable(relist.err));
    QVERIFY2(relist.err.startsWith(QStringLiteral("\"K1\" kodlu site listeye yeniden eklendi")),
             qPrintable(relist.err));
    QCOMPARE(listedCodes(), QStringList{QStringLiteral("K1")});
    Storage storage;
    QVERIFY(storage.open());
    QVERIFY(storage.selectSite(QStringLiteral("K1")));
    // The relisted site keeps the 12 flats the killed run had written.
    QCOMPARE(scalar(storage.ana(), QStringLiteral("SELECT COUNT(*) FROM siciltablo")).toInt(), 12);

    const CliRun sites =
        runCli({QStringLiteral("--folder"), m_folder->path(), QStringLiteral("sites")});
    QCOMPARE(sites.out, heading + QStringLiteral("K1;Yeşilvadi Sitesi Yönetimi;Listede\n"));
    // Relisting a site that is already listed is refused with exit code 1 and leaves the list as
    // it is.
    const CliRun twice = runCli({QStringLiteral("--folder"), m_folder->path(),
                                 QStringLiteral("relist"), QStringLiteral("K1")});
    QCOMPARE(twice.exitCode, 1);
    QCOMPARE(twice.err.trimmed(), QStringLiteral("\"K1\" kodlu site zaten listede."));
}

QTEST_GUILESS_MAIN(DemoCliTest)
#include "tst_democli.moc"
