// dalvira-cli twelve-month, run as a script would run it: the CSV and the spreadsheet carry what
// the engine builds with the same settings, and wrong command lines are refused.
#include "balances/twelve/TwelveMonthReport.h"
#include "balances/twelve/TwelveMonthSheet.h"
#include "spreadsheet/SheetReader.h"
#include "tst_twelvemonth_site.h"

#include <QFileInfo>
#include <QtTest>
#include <memory>

using namespace dalvira;

// Each test runs dalvira-cli as a separate process against the one site that initTestCase fills.
// It then checks the output against what the engine builds in this process from the same database
// and settings, so any difference between the command line and the engine fails the test.
class TwelveMonthCliTest : public QObject
{
    Q_OBJECT

private:
    // Made in initTestCase only after the executable check has passed, and then shared by every
    // test, so all of them read the same flats and moves.
    std::unique_ptr<test::TwelveMonthSite> m_site;

    // Every call names the site's folder, site S1 and the twelve-month command ahead of the test's
    // own options, so data rows list only the options they vary.
    test::CliRun cli(const QStringList &args)
    {
        return test::runCli(QStringList{QStringLiteral("--folder"), m_site->folder(),
                                        QStringLiteral("--site"), QStringLiteral("S1"),
                                        QStringLiteral("twelve-month")} +
                            args);
    }
    // An empty currency is passed on unchanged. The CSV rows that give no --currency compare
    // against a report built with an empty currency.
    TwelveMonthReport build(TwelveMonthKind kind, const QDate &date, const QString &currency = {})
    {
        return m_site->report(kind, date, currency);
    }

private slots:
    void initTestCase();
    void csvAsTheEngineBuilds_data();
    void csvAsTheEngineBuilds();
    void spreadsheetAsTheScreenExports();
    void errors_data();
    void errors();
};

// The moves sit on the edges of the December 2025 window. The 31.12.2024 debit is carried over,
// the 1.1.2025 debit falls in January and the 31.12.2025 credit falls in December. A "Su" move by
// the resident gives the typed kinds a second type, and a USD debit on flat 2 gives a second
// currency. The apostrophe and the "; " in the names test quoting, since the CSV uses ";" as its
// separator.
void TwelveMonthCliTest::initTestCase()
{
    QVERIFY2(QFileInfo(test::builtProgramFolder() + QStringLiteral("/dalvira-cli")).isExecutable(),
             "build the dalvira-cli target first");
    m_site = std::make_unique<test::TwelveMonthSite>();
    QVERIFY(m_site->ready());
    m_site->flat(1, QStringLiteral("Ali'nin"), QStringLiteral("Dairesi"), QStringLiteral("Can"),
                 QStringLiteral("Işık"));
    m_site->flat(2, QStringLiteral("Ayşe"), QStringLiteral("Öz; Kaya"), QString(), QString());
    const QString ali = QStringLiteral("Ali'nin Dairesi");
    m_site->move(1, ali, QDate(2024, 12, 31), 100, 0);
    m_site->move(1, ali, QDate(2025, 1, 1), 200, 0);
    m_site->move(1, ali, QDate(2025, 12, 31), 0, 150.5);
    m_site->move(1, QStringLiteral("Can Işık"), QDate(2025, 6, 30), 40, 10, QStringLiteral("TL"),
                 QStringLiteral("Su"));
    m_site->move(2, QStringLiteral("Ayşe Öz; Kaya"), QDate(2025, 2, 28), 300, 0,
                 QStringLiteral("USD"));
}

void TwelveMonthCliTest::csvAsTheEngineBuilds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<TwelveMonthKind>("kind");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<int>("rows");

    // The row counts pin how many lines the engine makes from initTestCase's data for each kind
    // and currency. The CLI's text must then equal twelveMonthCsv of that same report.
    QTest::newRow("default kind") << QStringList{} << TwelveMonthKind::GeneralFlat << QString()
                                  << 2;
    QTest::newRow("kind by number")
        << QStringList{"--kind", "2"} << TwelveMonthKind::TypedDetail << QString() << 3;
    QTest::newRow("kind by name, USD")
        << QStringList{"--kind", "genel detay raporu", "--currency", "USD"}
        << TwelveMonthKind::GeneralDetail << QStringLiteral("USD") << 1;
    QTest::newRow("flats and types, TL")
        << QStringList{"--kind", "Gelir Türlü Daire Raporu", "--currency", "TL"}
        << TwelveMonthKind::TypedFlat << QStringLiteral("TL") << 2;
}

void TwelveMonthCliTest::csvAsTheEngineBuilds()
{
    QFETCH(QStringList, args);
    QFETCH(TwelveMonthKind, kind);
    QFETCH(QString, currency);
    QFETCH(int, rows);
    const test::CliRun run =
        cli(QStringList{QStringLiteral("--date"), QStringLiteral("15.12.2025")} + args);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // The date is the same as the "15.12.2025" given on the command line.
    const TwelveMonthReport report = build(kind, QDate(2025, 12, 15), currency);
    QCOMPARE(report.rows.size(), rows);
    QCOMPARE(run.out, twelveMonthCsv(report));
    // The window of December 2025: carried over from 2024, payments of 31 December in December.
    QVERIFY(run.out.startsWith(QStringLiteral("Kayıt;")));
    QVERIFY(run.out.contains(QStringLiteral(";Devir-31.12.2024;Oca.25 Aidat;")));
    QVERIFY(run.out.contains(QStringLiteral(";Ara.25 Ödeme;Bakiye\n")));
}

void TwelveMonthCliTest::spreadsheetAsTheScreenExports()
{
    // The directory and both workbooks are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aylik.xlsx"));
    const test::CliRun run =
        cli({QStringLiteral("--date"), QStringLiteral("31.12.2025"), QStringLiteral("--kind"),
             QStringLiteral("1"), QStringLiteral("--format"), QStringLiteral("xlsx"),
             QStringLiteral("--out"), path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    // The expected workbook comes from the engine's own export, with the letterhead read from the
    // site's general database. Both files are read back and compared row by row, so what is
    // checked is cell content rather than file bytes.
    const QString expectedPath = dir.filePath(QStringLiteral("engine.xlsx"));
    QVERIFY(test::succeeded(writeTwelveMonthExport(
        expectedPath, build(TwelveMonthKind::GeneralDetail, QDate(2025, 12, 31), {}),
        readSiteLetterhead(m_site->storage.genel(), QStringLiteral("S1")))));
    SheetGrid printed;
    SheetGrid expected;
    QVERIFY(test::succeeded(SheetReader::read(path, printed)));
    QVERIFY(test::succeeded(SheetReader::read(expectedPath, expected)));
    QCOMPARE(printed.rowCount(), expected.rowCount());
    // Sheet rows are numbered from 1.
    for (int r = 1; r <= expected.rowCount(); ++r)
        QCOMPARE(printed.row(r), expected.row(r));
    // The letterhead's first cell carries the site title set in TwelveMonthSite.
    QCOMPARE(printed.cell(1, 1), QStringLiteral("Menekşe Sitesi"));
    // TL and USD: one total line each.
    QCOMPARE(printed.cell(11, 3), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(printed.cell(11, 4), QStringLiteral("TL"));
    QCOMPARE(printed.cell(12, 4), QStringLiteral("USD"));
}

void TwelveMonthCliTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Every refused command line exits with 2. The message only has to appear somewhere in stderr,
    // so for a bad date the date text itself is enough.
    QTest::newRow("no date") << QStringList{} << 2 << "--date seçeneği eksik";
    QTest::newRow("not a date") << QStringList{"--date", "31.02.2025"} << 2 << "31.02.2025";
    QTest::newRow("kind 5") << QStringList{"--date", "01.01.2025", "--kind", "5"} << 2
                            << "Bilinmeyen rapor türü: 5";
    // PDF output is refused for this command even though a path is given.
    QTest::newRow("no printout") << QStringList{"--date", "01.01.2025", "--format",
                                                "pdf",    "--out",      "x.pdf"}
                                 << 2 << "çıktısı yok";
    QTest::newRow("unknown option") << QStringList{"--date", "01.01.2025", "--role", "Oturan"} << 2
                                    << "Bilinmeyen seçenek: --role";
}

void TwelveMonthCliTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const test::CliRun run = cli(args);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A refusal writes nothing to stdout, so a script piping the output gets no partial report.
    QVERIFY(run.out.isEmpty());
}

// The tests need no GUI application object.
QTEST_GUILESS_MAIN(TwelveMonthCliTest)
#include "tst_twelvemonthcli.moc"
