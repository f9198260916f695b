// dalvira-cli book-summary, run as a script would run it: the CSV carries the same figures as
// the engine's summary for each choice of the flags, the spreadsheet and the printout hold the
// summary's lines, and a wrong command line is refused before anything is read.
#include "TestSupport.h"
#include "book/reports/BookSummary.h"
#include "book/reports/BookSummaryCsv.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "spreadsheet/SheetReader.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;
using namespace dalvira::test;

// Runs the command-line tool against one site built in initTestCase and checks its output against
// the engine's own summary and against fixed figures. The slots share one program folder, one
// storage and one output directory.
class CliBookSummaryTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void csvMatchesEngine_data();
    void csvMatchesEngine();
    void spreadsheet();
    void printout();
    void errors_data();
    void errors();

private:
    // Every run uses the same folder, site S1 and the March 2024 range. Extra flags are appended
    // after --to, so each data row's flags sit at the end of the command line.
    CliRun cli(const QStringList &args)
    {
        return runCli(QStringList{QStringLiteral("--folder"), m_folder->path(),
                                  QStringLiteral("--site"), QStringLiteral("S1"),
                                  QStringLiteral("book-summary"), QStringLiteral("--from"),
                                  QStringLiteral("01.03.2024"), QStringLiteral("--to"),
                                  QStringLiteral("31.03.2024")} +
                      args);
    }
    // Writes one ledger row. The table and typeColumn pick the side: isletgelir with geliradi for
    // incomes, isletgider with masrafadi for expenses. A null type makes an untyped line.
    void line(const char *table, const char *typeColumn, const char *date, const QVariant &type,
              const char *method, double amount)
    {
        insert(m_storage->ana(), QString::fromLatin1(table),
               {{QStringLiteral("islem_tarihi"), QString::fromLatin1(date)},
                {QString::fromLatin1(typeColumn), type},
                {QStringLiteral("islemturu"), QString::fromUtf8(method)},
                {QStringLiteral("toplamtutar"), amount}});
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;
    // Holds the xlsx and pdf files the command writes; it is checked for validity before anything
    // else is set up.
    QTemporaryDir m_out;
};

void CliBookSummaryTest::initTestCase()
{
    QVERIFY(m_out.isValid());
    m_folder = std::make_unique<TempProgramFolder>();
    QVERIFY(m_folder->isValid());
    // Set before the storage opens. The same path goes to the tool as --folder, so the test and
    // the tool read one set of files.
    setProgramFolder(m_folder->path());
    m_storage = std::make_unique<Storage>();
    QVERIFY(m_storage->open());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
    site.set("telefon1_no", QStringLiteral("0216 111 22 33"));
    QVERIFY(SiteDirectory(*m_storage).createSite(site));
    // The rows below go into site S1, the same site every run names with --site.
    QVERIFY(m_storage->selectSite(QStringLiteral("S1")));

    // The dates put lines on both sides of the range. The 2023 lines are carried from an earlier
    // year, the February 2024 income of 20 from earlier this year, and the March lines fall in the
    // period. Carried: incomes 500 + 20 = 520, expenses 200. Period: incomes 1250.50 + 300 + 100 +
    // 10 = 1660.50, expenses 750.25 + 100 + 40 = 890.25.
    const QVariant none;
    const QString aidat = QStringLiteral("Aidat"), virman = QStringLiteral("Virman");
    line("isletgelir", "geliradi", "2023-12-20", aidat, "Nakit", 500);
    line("isletgelir", "geliradi", "2024-02-10", none, "Nakit", 20);
    line("isletgelir", "geliradi", "2024-03-05", aidat, "Nakit", 1250.50);
    line("isletgelir", "geliradi", "2024-03-06", QStringLiteral("Ali'nin Kirası"), "Banka", 300);
    // The two Virman lines, 100 in and 100 out, are what --no-virman drops, so the period result
    // of 770.25 is the same with or without it.
    line("isletgelir", "geliradi", "2024-03-07", virman, "Banka", 100);
    line("isletgelir", "geliradi", "2024-03-08", none, "Nakit", 10);
    line("isletgider", "masrafadi", "2023-11-02", QStringLiteral("Elektrik"), "Nakit", 200);
    line("isletgider", "masrafadi", "2024-03-09", QStringLiteral("Elektrik"), "Nakit", 750.25);
    line("isletgider", "masrafadi", "2024-03-07", virman, "Nakit", 100);
    // This type name holds the CSV separator, so it must come back quoted.
    line("isletgider", "masrafadi", "2024-03-10", QStringLiteral("Bahçe; Çiçek"), "Banka", 40);
}

void CliBookSummaryTest::cleanupTestCase()
{
    // Closes the database files before the temporary folder behind them goes away.
    m_storage.reset();
}

void CliBookSummaryTest::csvMatchesEngine_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<bool>("excludeTransfers");
    QTest::addColumn<bool>("yearlyCarry");
    QTest::addColumn<QString>("results"); // the line of the seven result fields
    // The fields are: period income, period expense, carried income, carried expense, period
    // result, carried result, total. With no flags: 1660.50 − 890.25 = 770.25, 520 − 200 = 320,
    // and 770.25 + 320 = 1090.25. A dot separates thousands and a comma marks decimals.
    QTest::newRow("no flags") << QStringList{} << false << false
                              << "1.660,50;890,25;520,00;200,00;770,25;320,00;1.090,25";
    // Dropping the 100 Virman from each side lowers both period totals by 100 and leaves every
    // result unchanged.
    QTest::newRow("--no-virman") << QStringList{"--no-virman"} << true << false
                                 << "1.560,50;790,25;520,00;200,00;770,25;320,00;1.090,25";
    // With yearly carry, only 2024 lines before March are carried: 20 of income and no expense.
    // The carried result is 20 and the total is 770.25 + 20 = 790.25.
    QTest::newRow("--yearly-carry") << QStringList{"--yearly-carry"} << false << true
                                    << "1.660,50;890,25;20,00;0,00;770,25;20,00;790,25";
    // Flags placed before and after "--format csv", in mixed order, must give the same output as
    // the two flags alone.
    QTest::newRow("both flags, in any place")
        << QStringList{"--yearly-carry", "--format", "csv", "--no-virman"} << true << true
        << "1.560,50;790,25;20,00;0,00;770,25;20,00;790,25";
}

void CliBookSummaryTest::csvMatchesEngine()
{
    QFETCH(QStringList, flags);
    QFETCH(bool, excludeTransfers);
    QFETCH(bool, yearlyCarry);
    QFETCH(QString, results);
    // The engine call below must use the same dates and flags as this command line, or the string
    // comparison with bookSummaryCsv fails.
    const CliRun run = cli(flags);
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));

    BookSummarySettings settings;
    settings.from = QDate(2024, 3, 1);
    settings.to = QDate(2024, 3, 31);
    settings.excludeTransfers = excludeTransfers;
    settings.yearlyCarry = yearlyCarry;
    // Builds the summary in-process from the same site database the tool read.
    const ResultOf<BookSummary> built = buildBookSummary(m_storage->ana(), settings);
    QVERIFY(built);
    QCOMPARE(run.out, bookSummaryCsv(built.value()));

    // The blocks in their order, each led by its captions.
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("Gelir Adı;Gelir Tutarı"));
    // A type with an apostrophe stays unquoted; one with a semicolon comes back in double quotes.
    QVERIFY(lines.contains(QStringLiteral("Ali'nin Kirası;300,00")));
    QVERIFY(lines.contains(QStringLiteral("\"Bahçe; Çiçek\";40,00")));
    const qsizetype expenses = lines.indexOf(QStringLiteral("Gider Adı;Gider Tutarı"));
    const qsizetype methods = lines.indexOf(QStringLiteral("Ödeme Şekli;Banka;Nakit;Toplam"));
    const qsizetype fields = lines.indexOf(
        QStringLiteral("Dönem Gelirleri;Dönem Giderleri;Devir Gelir;Devir Gider;Dönem Kar "
                       "(Zarar);Devir K/Z;Toplam Kar (Zarar)"));
    // A missing caption gives an index of -1 and fails here. The order required is incomes, then
    // expenses, then the method table, then the result fields.
    QVERIFY(0 < expenses && expenses < methods && methods < fields);
    // The income block ends with its total row two lines above the expense captions; its first
    // field is indented by two spaces.
    QCOMPARE(lines.at(expenses - 2).section(QLatin1Char(';'), 0, 0), QStringLiteral("  Toplam"));
    // The method table takes every line, transfers too, whatever the flags.
    QCOMPARE(lines.mid(methods + 1, 4),
             (QStringList{"Devir;0,00;320,00;320,00", "Tahsilat;400,00;1.260,50;1.660,50",
                          "Ödeme;40,00;850,25;890,25", "Kalan;360,00;730,25;1.090,25"}));
    // The line right after the field captions holds the seven values from the data row.
    QCOMPARE(lines.at(fields + 1), results);
}

void CliBookSummaryTest::spreadsheet()
{
    const QString path = m_out.filePath(QStringLiteral("ozet.xlsx"));
    // With --no-virman the sheet leaves out both Virman lines.
    const CliRun run = cli({"--no-virman", "--format", "xlsx", "--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid));
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Menekşe Sitesi"));
    QCOMPARE(grid.cell(4, 1),
             QStringLiteral("01.03.2024-31.03.2024 Tarihleri Arası Gelir-Gider Özet Tablosu"));
    QCOMPARE(grid.row(5).mid(0, 3),
             (QStringList{"GİDER/GELİR ADI", "GİDER TUTARI", "GELİR TUTARI"}));
    // NAKLİ YEKÜN carries the earlier lines: 200 of expense and 520 of income. Sheet numbers have
    // no thousands separator and drop trailing zeros, as in 1250,5.
    QCOMPARE(grid.row(6).mid(0, 3), (QStringList{"NAKLİ YEKÜN", "200", "520"}));
    // Types of both sides by name, the untyped lines first; a type has its side's amount.
    QCOMPARE(grid.row(7).mid(0, 3), (QStringList{"", "", "10"}));
    QCOMPARE(grid.row(8).mid(0, 3), (QStringList{"Aidat", "", "1250,5"}));
    QCOMPARE(grid.row(9).mid(0, 3), (QStringList{"Ali'nin Kirası", "", "300"}));
    QCOMPARE(grid.row(10).mid(0, 3), (QStringList{"Bahçe; Çiçek", "40", ""}));
    QCOMPARE(grid.row(11).mid(0, 3), (QStringList{"Elektrik", "750,25", ""}));
    // Without Virman, expenses are 750.25 + 40 = 790.25 and incomes are 1250.50 + 300 + 10 =
    // 1560.50.
    QCOMPARE(grid.row(13).mid(0, 3), (QStringList{"DÖNEM GİDER TUTARI", "790,25", ""}));
    QCOMPARE(grid.row(14).mid(0, 3), (QStringList{"DÖNEM GELİR TUTARI", "", "1560,5"}));
    QCOMPARE(grid.row(17).mid(0, 3), (QStringList{"DÖNEM KARI", "", "770,25"}));
    // TOPLAM KAR adds the carried result, 520 − 200 = 320, to the period's 770.25.
    QCOMPARE(grid.row(18).mid(0, 3), (QStringList{"TOPLAM KAR", "", "1090,25"}));
}

void CliBookSummaryTest::printout()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The test is skipped, not failed, when pdftotext cannot be found on the search path.
    if (tool.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString path = m_out.filePath(QStringLiteral("ozet.pdf"));
    // No --format is passed here; the file written to path is read as a PDF below.
    const CliRun run = cli({"--out", path});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QProcess p;
    // -layout keeps the columns in the extracted text, and "-" sends that text to standard output.
    p.start(tool, {"-layout", path, "-"});
    QVERIFY(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // In the printout, dates use slashes and amounts keep the thousands dot, unlike the
    // spreadsheet.
    for (const char *expected :
         {"GELİRLER ( 01/03/2024 - 31/03/2024 )", "GİDERLER ( 01/03/2024 - 31/03/2024 )",
          "Ali'nin Kirası", "1.250,50", "Dönem Gelirleri", "1.660,50", "Toplam Kar (Zarar)",
          "1.090,25"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(expected + text));
}

void CliBookSummaryTest::errors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    // initTestCase has already run when this data function is called, so m_folder is set.
    const QString folder = m_folder->path();
    QTest::newRow("end missing") << QStringList{"--folder",     folder,   "--site",    "S1",
                                                "book-summary", "--from", "01.03.2024"}
                                 << "--to seçeneği eksik";
    // 2024 is a leap year, so February ends on the 29th and 30.02 is refused.
    QTest::newRow("start not on the calendar")
        << QStringList{"--folder", folder,       "--site", "S1",        "book-summary",
                       "--from",   "30.02.2024", "--to",   "31.03.2024"}
        << "Tarih hatalı: --from 30.02.2024";
    QTest::newRow("end before start")
        << QStringList{"--folder", folder,       "--site", "S1",        "book-summary",
                       "--from",   "01.04.2024", "--to",   "31.03.2024"}
        << "--to tarihi --from tarihinden önce olamaz.";
    // --virman is refused as unknown, even though --no-virman is accepted.
    QTest::newRow("unknown flag") << QStringList{"--folder",     folder,    "--site",     "S1",
                                                 "book-summary", "--from",  "01.03.2024", "--to",
                                                 "31.03.2024",   "--virman"}
                                  << "Bilinmeyen seçenek: --virman";
}

void CliBookSummaryTest::errors()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    // Calls runCli directly, because each row builds its whole command line and some leave out
    // --to.
    const CliRun run = runCli(args);
    // Exit code 2 marks a refused command line, and nothing may reach standard output.
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

QTEST_GUILESS_MAIN(CliBookSummaryTest)
#include "tst_clibooksummary.moc"
