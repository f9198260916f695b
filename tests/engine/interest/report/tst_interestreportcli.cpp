// dalvira-cli interest-report run as a script would run it: the same figures as the engine's
// list for the same dates, the spreadsheet, and the wrong command lines.
#include "TestSupport.h"
#include "interest/report/InterestReport.h"
#include "interest/report/InterestReportExport.h"
#include "ledger/MovementWriter.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "spreadsheet/SheetReader.h"
#include "storage/ProgramFolder.h"
#include "storage/Storage.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

// initTestCase runs once, so site S1 and its three movements are shared by every test;
// rateAboveCeilingIsShown adds site S2 to the same folder.
class InterestReportCliTest : public QObject
{
    Q_OBJECT

private:
    // Temporary program folder: the CLI is pointed at it with --folder, and it is set as the
    // program folder before the Storage is created and opened.
    std::unique_ptr<test::TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;

    // Appends one "Aidat" debit to the currently selected site's ledger, so the caller must select
    // the site first.
    void move(int flat, const QString &holder, const QDate &date, double debit,
              const QString &currency)
    {
        LedgerMovement m;
        m.flatNumber = flat;
        m.holder = holder;
        m.date = date;
        m.debit = Money::fromDouble(debit);
        m.currency = currency;
        m.type = QStringLiteral("Aidat");
        appendMovement(m_storage->ana(), m);
    }

    // Prefixes the folder, site S1 and the interest-report command, so each test passes only its
    // own options.
    test::CliRun cli(const QStringList &args)
    {
        return test::runCli(QStringList{QStringLiteral("--folder"), m_folder->path(),
                                        QStringLiteral("--site"), QStringLiteral("S1"),
                                        QStringLiteral("interest-report")} +
                            args);
    }

private slots:
    void initTestCase();
    void sameFiguresAsTheEngine_data();
    void sameFiguresAsTheEngine();
    void spreadsheet();
    void rateAboveCeilingIsShown();
    void wrongCommandLines_data();
    void wrongCommandLines();
};

void InterestReportCliTest::initTestCase()
{
    m_folder = std::make_unique<test::TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open().ok());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Deneme Sitesi"));
    // 2 % a month; the engine-side settings in sameFiguresAsTheEngine use the same rate so the two
    // outputs can match.
    site.set("faiz_aylik", 2.0);
    QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")).ok());
    // A holder with a semicolon and quotes: the CSV line checked later shows it quoted with the
    // inner quotes doubled, since ';' is the separator.
    move(1, QStringLiteral("Ali; \"Veli\""), {2023, 12, 1}, 1000, QStringLiteral("TL"));
    move(1, QStringLiteral("Ali; \"Veli\""), {2024, 1, 11}, 500, QStringLiteral("TL"));
    move(2, QStringLiteral("Can"), {2023, 12, 1}, 200, QStringLiteral("USD"));
}

void InterestReportCliTest::sameFiguresAsTheEngine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("currency");
    QTest::newRow("all currencies") << QStringList() << QString();
    QTest::newRow("USD only") << QStringList{"--currency", "USD"} << "USD";
}

void InterestReportCliTest::sameFiguresAsTheEngine()
{
    QFETCH(QStringList, options);
    QFETCH(QString, currency);
    // Dates are given as dd.MM.yyyy; with no --currency option every currency is listed.
    const test::CliRun run =
        cli(QStringList{"--from", "01.01.2024", "--to", "31.01.2024"} + options);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());

    InterestReportSettings s;
    s.carryOverDate = {2024, 1, 1};
    s.calculationDate = {2024, 1, 31};
    s.monthlyRate = 2; // the site's rate
    s.currency = currency;
    InterestReport report;
    QVERIFY(buildInterestReport(m_storage->ana(), s, report).ok());
    QVERIFY(!report.rows.isEmpty());
    // The whole standard output must equal the engine's CSV of a report built with the same dates,
    // rate and currency.
    QCOMPARE(run.out, interestReportCsv(report));
    // 26,31 is 19,73 on the 1.000,00 carried over for 30 days plus 6,58 on the 500,00 of 11.01 for
    // 20 days, both at 24 % a year; 1.526,31 is 1.500,00 plus that interest.
    if (currency.isEmpty())
        QVERIFY(run.out.contains(QStringLiteral(
            "1;\"Ali; \"\"Veli\"\"\";1.000,00;500,00;04.01.2024;0,00;;26,31;0,00;26,31;0,00;"
            "1.526,31;TL\n")));
    QVERIFY(run.out.startsWith(QStringLiteral("No;Adı Soyadı;Devir (1/1/2024);Dön. Borç;")));
}

void InterestReportCliTest::spreadsheet()
{
    const QString path = m_folder->path() + QStringLiteral("/faiz.xlsx");
    const test::CliRun run =
        cli({"--from", "01.01.2024", "--to", "31.01.2024", "--format", "xlsx", "--out", path});
    QCOMPARE(run.exitCode, 0);
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid).ok());
    // Row 6 holds the headings and data starts at row 7; column 13 is the total with interest,
    // read back without thousands grouping.
    QCOMPARE(grid.cell(6, 13), QStringLiteral("Toplam Faizli Borç"));
    QCOMPARE(grid.cell(7, 3), QStringLiteral("Ali; \"Veli\""));
    QCOMPARE(grid.cell(7, 13), QStringLiteral("1526,31"));
    // Flat 2's USD row sits in the same sheet because no currency was chosen.
    QCOMPARE(grid.cell(8, 3), QStringLiteral("Can"));
}

void InterestReportCliTest::rateAboveCeilingIsShown()
{
    // A rate of 6 % a month is worked with, and named on stderr so it is noticed.
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S2"));
    site.set("firma_unvani_1", QStringLiteral("Yüksek Faizli Site"));
    site.set("faiz_aylik", 6.0);
    QVERIFY(SiteDirectory(*m_storage).createSite(site).ok());
    QVERIFY(m_storage->selectSite(QStringLiteral("S2")).ok());
    // S2 must be selected for move() to write into its ledger; S1 is selected again afterwards so
    // m_storage points back at the site the other tests use.
    move(1, QStringLiteral("Ali"), {2023, 12, 1}, 1000, QStringLiteral("TL"));
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")).ok());

    // Run directly rather than through cli(), which always names site S1.
    const test::CliRun run =
        test::runCli({"--folder", m_folder->path(), "--site", "S2", "interest-report", "--from",
                      "01.01.2024", "--to", "31.01.2024"});
    // A rate above the limit is only a warning: exit code 0 and a full report.
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err.trimmed(),
             QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor."));
    // 1.000,00 for 30 days at 72 % a year.
    QVERIFY2(run.out.contains(QStringLiteral("1;Ali;1.000,00;0,00;01.01.2024;0,00;;59,18;")),
             qPrintable(run.out));
}

void InterestReportCliTest::wrongCommandLines_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // --to without --from: the message names the missing option.
    QTest::newRow("no period") << QStringList{"--to", "31.01.2024"} << "--from";
    QTest::newRow("period reversed")
        << QStringList{"--from", "01.02.2024", "--to", "31.01.2024"} << "önce olamaz";
    // pdf output is refused for interest-report even when an output file is given.
    QTest::newRow("no printout") << QStringList{"--from",   "01.01.2024", "--to",  "31.01.2024",
                                                "--format", "pdf",        "--out", "x.pdf"}
                                 << "çıktısı yok";
    // More than two types in --types is rejected.
    QTest::newRow("three types") << QStringList{"--from",     "01.01.2024", "--to",
                                                "31.01.2024", "--types",    "A,B,C"}
                                 << "en çok iki";
}

void InterestReportCliTest::wrongCommandLines()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const test::CliRun run = cli(args);
    // Exit code 2 marks a rejected command line; the message fragment names the problem and
    // nothing at all reaches stdout.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(InterestReportCliTest)
#include "tst_interestreportcli.moc"
