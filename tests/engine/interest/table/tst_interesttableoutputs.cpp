// The monthly interest table as the screen shows it and as it leaves the program: the grid rows
// (running sums, hidden columns, a total per currency), the search, the "Yuvarla"/"AY" fields,
// the printed detail and the two spreadsheets, read back by LibreOffice.
#include "../InterestTestSite.h"
#include "LibreOfficeSheets.h"
#include "interest/table/InterestTableExport.h"
#include "interest/table/InterestTableGrid.h"
#include "interest/table/InterestTablePrintout.h"
#include "report/ReportRenderer.h"
#include "spreadsheet/SheetReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Report date; interest runs up to it, so a debit dated on it, as flat 3's, has zero days.
const QDate kReportDate(2024, 5, 31);
// Site name expected in the printout and spreadsheet headings.
const QString kSite = QStringLiteral("Menekşe Sitesi");

// Runs a program found on PATH, waits up to 60 s and returns its stdout as UTF-8; a program that
// is not found or fails to start yields an empty string, so the callers' checks fail instead of
// crashing.
QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(tool), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// initTestCase builds m_table once and every test only reads it, so no test depends on what
// another one did.
class InterestTableOutputsTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<test::InterestTestSite> m_site;
    InterestTable m_table;

    // Looks an account up by flat and currency; qFatal aborts the whole run, so a wrong lookup can
    // never hand a test a dangling reference.
    const InterestAccount &account(int flat, const QString &currency = QStringLiteral("TL"))
    {
        for (const InterestAccount &a : m_table.accounts)
            if (a.flatNumber == flat && a.currency == currency)
                return a;
        qFatal("no account %d %s", flat, qPrintable(currency));
    }

private slots:
    void initTestCase();
    void detailRows();
    void summaryRowsTotalPerCurrency();
    void search_data();
    void search();
    void settingsFields_data();
    void settingsFields();
    void printedDetail();
    void pdfOfEveryAccount();
    void summarySpreadsheet();
    void detailSpreadsheet();
    void commandLineWritesTheSame();
};

void InterestTableOutputsTest::initTestCase()
{
    m_site = std::make_unique<test::InterestTestSite>();
    QVERIFY(m_site->ready());
    const QSqlDatabase db = m_site->db();
    // Each name is split at its first space into the given name and surname columns of siciltablo;
    // the account titles join them again, e.g. "Şule Işık".
    const QStringList residents = {QStringLiteral("Şule Işık"), QStringLiteral("Ayşe Kaya"),
                                   QStringLiteral("İsmail Şahin")};
    for (int n = 1; n <= 3; ++n)
        insert(db, QStringLiteral("siciltablo"),
               {{"sicil_kodu", n},
                {"oturan_adi", residents.at(n - 1).section(QLatin1Char(' '), 0, 0)},
                {"oturan_soyadi", residents.at(n - 1).section(QLatin1Char(' '), 1)}});
    // Flat 1: the worked example, 250,00 owed over three debits of 100,00.
    for (int month = 3; month <= 5; ++month)
        m_site->move(1, QDate(2024, month, 1), 100, 0);
    // The 50,00 credit is set against the March debit, which is why the first detail row shows
    // 50,00 of principal and not 100,00.
    m_site->move(1, QDate(2024, 3, 15), 0, 50);
    // Flat 2: paid up in TL, 100,00 owed in USD since 31.01.2024.
    m_site->move(2, QDate(2024, 4, 1), 100, 0);
    m_site->move(2, QDate(2024, 4, 20), 0, 100);
    // USD is an account of its own: four accounts in all, flat 1 TL, flat 2 TL and USD, flat 3 TL.
    m_site->move(2, QDate(2024, 1, 31), 100, 0, QStringLiteral("USD"));
    // Flat 3: a debit on the report date bears nothing.
    m_site->move(3, kReportDate, 40, 0);

    InterestSettings s;
    s.reportDate = kReportDate;
    // 2 % a month is 24 % a year: 100,00 over the 121 days from 31.01 to 31.05 (2024 is a leap
    // year) gives 100 × 121 × 24 / 36500 = 7,96.
    s.monthlyRate = 2;
    QVERIFY(test::succeeded(buildInterestTable(db, s, m_table)));
    QCOMPARE(m_table.accounts.size(), 4);
}

void InterestTableOutputsTest::detailRows()
{
    const QList<InterestGridRow> rows = interestDetailRows(account(1));
    QCOMPARE(rows.size(), 5); // three debits, the blank row, the total
    const QList<QStringList> cells = {rows.at(0).cells, rows.at(1).cells, rows.at(2).cells,
                                      rows.at(3).cells, rows.at(4).cells};
    const QString cid0 = QString::number(account(1).lines.at(0).cid);
    // First row: 50,00 over the 91 days from 01.03 to 31.05 gives 50 × 91 × 24 / 36500 = 2,99; its
    // running sums equal its own amounts, and the last three cells hold the period key, the line's
    // cid and the date as yyyyMMdd.
    QCOMPARE(cells.at(0), (QStringList{"1", "2024-Mart", "50,00", "91", "2,99", "52,99", "50,00",
                                       "2,99", "52,99", "01.03.2024", "202403", cid0, "20240301"}));
    // By May the running sums reach 250,00 and 8,91: 2,99 for March, 3,95 for April's 100,00 over
    // 60 days and 1,97 for May's 100,00 over 30 days.
    QCOMPARE(cells.at(2).mid(0, 10),
             (QStringList{"3", "2024-Mayıs", "100,00", "30", "1,97", "101,97", "250,00", "8,91",
                          "258,91", "01.05.2024"}));
    QCOMPARE(rows.at(3).kind, InterestGridRow::Kind::Blank);
    // The total row repeats the sums but leaves the days, running sums and date empty.
    QCOMPARE(cells.at(4).mid(0, 10),
             (QStringList{"", "Toplam", "250,00", "", "8,91", "258,91", "", "", "", ""}));
    QCOMPARE(rows.at(4).kind, InterestGridRow::Kind::Total);
    // numbers carries the raw values beside the formatted cells, keyed by column.
    QCOMPARE(rows.at(0).numbers.value(DetailColumn::Principal), 50.0);
    QCOMPARE(rows.at(0).numbers.value(DetailColumn::Days), 91.0);
    // Zero days and zero interest show as the grid shows them, the numbers stay 0.
    const QList<InterestGridRow> today = interestDetailRows(account(3));
    // 40,00 on the report date: the days cell is empty and the interest reads ",00", while the
    // numbers stay 0.
    QCOMPARE(today.at(0).cells.mid(2, 3), (QStringList{"40,00", "", ",00"}));
    // The title is the resident's name with the currency in brackets.
    QCOMPARE(interestDetailTitle(account(2, QStringLiteral("USD"))),
             QStringLiteral("Ayşe Kaya (USD)"));
}

void InterestTableOutputsTest::summaryRowsTotalPerCurrency()
{
    const QList<InterestGridRow> rows = interestSummaryRows(m_table);
    const QStringList captions = interestSummaryGridCaptions();
    // One caption per SummaryColumn, indexed by the enum.
    QCOMPARE(captions.size(), int(SummaryColumn::Count));
    QCOMPARE(captions.at(SummaryColumn::Currency), QStringLiteral("PB"));
    QCOMPARE(captions.at(SummaryColumn::Resident), QStringLiteral("Oturan"));
    // Four account rows, one blank separator and one total row per currency, TL and USD.
    QCOMPARE(rows.size(), 4 + 1 + 2);
    QCOMPARE(rows.at(4).kind, InterestGridRow::Kind::Blank);
    QStringList totals;
    for (const InterestGridRow &r : rows.mid(5)) {
        QCOMPARE(r.kind, InterestGridRow::Kind::Total);
        QCOMPARE(r.cells.at(SummaryColumn::Resident), QStringLiteral("Toplam"));
        totals << r.cells.at(SummaryColumn::Currency) + QLatin1Char(' ') +
                      r.cells.mid(SummaryColumn::Principal, 3).join(QLatin1Char('/'));
    }
    // TL: 250,00 + 0 + 40,00 with 8,91 of interest; USD apart: 100,00 over 121 days, 7,96.
    QCOMPARE(totals, (QStringList{"TL 290,00/8,91/298,91", "USD 100,00/7,96/107,96"}));
    const InterestGridRow &paid = rows.at(1);
    QCOMPARE(paid.cells.mid(SummaryColumn::Flat, 2), (QStringList{"2", "TL"}));
    // Flat 2's settled TL account shows ",00" in all three amount columns rather than empty cells.
    QCOMPARE(paid.cells.mid(SummaryColumn::Principal, 3), (QStringList{",00", ",00", ",00"}));
    QCOMPARE(paid.cells.at(SummaryColumn::Resident), QStringLiteral("Ayşe Kaya"));
    // An empty table gives no rows at all, not even a blank or total row.
    QCOMPARE(interestSummaryRows(InterestTable()).size(), 0);
}

void InterestTableOutputsTest::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("found");
    // Accounts: 0 Şule Işık, 1 Ayşe Kaya (TL), 2 Ayşe Kaya (USD), 3 İsmail Şahin.
    QTest::newRow("next after the current") << "ayşe" << 1 << 2;
    QTest::newRow("wraps to the first row") << "IŞIK" << 3 << 0;
    QTest::newRow("first row from none") << "şule" << -1 << 0;
    // Surrounding spaces are ignored and "İSMAİL" matches "İsmail" under Turkish case rules.
    QTest::newRow("Turkish capitals") << "  İSMAİL " << 0 << 3;
    // The only match is the current row itself, found after going round once.
    QTest::newRow("only itself") << "şahin" << 3 << 3;
    QTest::newRow("nothing") << "veli" << 0 << -1;
}

void InterestTableOutputsTest::search()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, found);
    QCOMPARE(findInterestAccount(m_table, text, from), found);
}

void InterestTableOutputsTest::settingsFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("count");
    // The same text feeds both parsers: a readable number is taken as decimals and as count,
    // anything else gives 2 decimals and a count of 0.
    QTest::newRow("defaults") << "2" << 2 << 2;
    QTest::newRow("whole units") << "0" << 0 << 0;
    QTest::newRow("one") << "1" << 1 << 1;
    QTest::newRow("empty") << "" << 2 << 0;
    QTest::newRow("unreadable") << "x" << 2 << 0;
    QTest::newRow("negative") << "-1" << 2 << 0;
    // 7 is too many decimals and falls back to 2, while the minimum count takes it as it is.
    QTest::newRow("too many") << "7" << 2 << 7;
}

void InterestTableOutputsTest::settingsFields()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(int, count);
    QCOMPARE(interestRoundingDecimals(text), decimals);
    QCOMPARE(interestMinimumCount(text), count);
}

void InterestTableOutputsTest::printedDetail()
{
    const QStringList lines = interestDetailTextLines(account(1));
    QCOMPARE(lines.size(), 6); // three debits, the blank row, the total, the closing empty line
    // Fixed columns: the number in 4 characters, the period in 20, then five values each
    // right-aligned in 14.
    QCOMPARE(lines.at(0), QStringLiteral("1   2024-Mart           ") +
                              QStringLiteral("50,00").rightJustified(14) +
                              QStringLiteral("91").rightJustified(14) +
                              QStringLiteral("2,99").rightJustified(14) +
                              QStringLiteral("52,99").rightJustified(14) +
                              QStringLiteral("01.03.2024").rightJustified(14));
    QCOMPARE(lines.at(3), QString());
    QCOMPARE(lines.at(4).simplified(), QStringLiteral("Toplam 250,00 8,91 258,91"));
    // The total's 250,00 ends in the same column as the first row's 50,00, so the amounts line up
    // under one another.
    QCOMPARE(lines.at(4).indexOf(QStringLiteral("250,00")) + 6,
             lines.at(0).indexOf(QStringLiteral("50,00")) + 5);
    QCOMPARE(lines.at(5), QString());

    // A fixed print time, so the page's timestamp can be checked.
    const Report report =
        interestDetailPrintout(m_table, account(1), kSite, QDateTime(kReportDate, QTime(9, 30)));
    QCOMPARE(
        report.text(QStringLiteral("heading")),
        QStringLiteral("Adı Soyadı: Şule Işık (TL) - Rapor Tarihi:31.05.2024 - Faiz Oranı: 2"));
    const ReportRenderer renderer(report);
    QCOMPARE(renderer.pageCount(), 1);
    const QString page = renderer.pageText(0);
    // The site name, a column heading, the first text line and the print time must all land on the
    // single page.
    for (const QString &part : {kSite, QStringLiteral("Aidat Dönemi"), lines.at(0),
                                QStringLiteral("31.05.2024 09:30:00")})
        QVERIFY2(page.contains(part), qPrintable(part + QStringLiteral(" missing in ") + page));
}

void InterestTableOutputsTest::pdfOfEveryAccount()
{
    // Skipped where the tool is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("faiz.pdf"));
    // A null QDateTime is passed as the print time; the pages are checked only for headings and
    // figures.
    QVERIFY(test::succeeded(writeInterestDetailPdf(path, m_table, kSite, QDateTime())));
    // One page per account, in the table's order, each under its own heading.
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {path}).contains(QRegularExpression("Pages: +4\n")));
    const QString text = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so splitting on it gives one text per page.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 4);
    QVERIFY(pages.at(0).contains(QStringLiteral("Adı Soyadı: Şule Işık (TL)")));
    QVERIFY(pages.at(0).contains(QStringLiteral("2024-Mayıs")));
    // The third page is the USD account, third in the table's order, with its 121 days and 7,96.
    QVERIFY(pages.at(2).contains(QStringLiteral("Adı Soyadı: Ayşe Kaya (USD)")));
    QVERIFY(pages.at(2).contains(QStringLiteral("121")));
    QVERIFY(pages.at(2).contains(QStringLiteral("7,96")));

    // With no account to print, the write fails and leaves no file behind.
    QVERIFY(!writeInterestDetailPdf(dir.filePath(QStringLiteral("bos.pdf")), InterestTable(), kSite,
                                    QDateTime()));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bos.pdf"))));
}

void InterestTableOutputsTest::summarySpreadsheet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ozet.xlsx"));
    QVERIFY(test::succeeded(exportInterestSummary(path, m_table, kSite)));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));
    QCOMPARE(grid.cell(1, 1), kSite);
    // Rows 1 to 3 hold site, report date with rate, and title; row 4 the captions.
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Rapor Tarihi:31.05.2024 - Faiz Oranı: 2"));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Aylık Faiz Hesaplama Tablosu"));
    QCOMPARE(grid.row(4).mid(0, SummaryColumn::Count), interestSummaryGridCaptions());
    // Amounts as numbers, a zero left empty; the flat number stays text.
    QCOMPARE(grid.row(5).mid(0, 11), (QStringList{"1", "1", "TL", "", "A", "1", account(1).owner,
                                                  "Şule Işık", "250", "8,91", "258,91"}));
    // Row 6 is flat 2's TL account: its zero amounts are empty cells, where the screen grid showed
    // ",00".
    QCOMPARE(grid.row(6).mid(SummaryColumn::Principal, 3), (QStringList{"", "", ""}));
    // Row 9 is the blank separator after the account rows 5 to 8; the totals follow in rows 10 and
    // 11.
    QCOMPARE(grid.row(9), QStringList(SummaryColumn::Count + 1, QString()));
    QCOMPARE(grid.row(10).mid(2, 9),
             (QStringList{"TL", "", "", "", "", "Toplam", "290", "8,91", "298,91"}));
    QCOMPARE(grid.row(11).mid(2, 9),
             (QStringList{"USD", "", "", "", "", "Toplam", "100", "7,96", "107,96"}));
    QCOMPARE(grid.rowCount(), 12);

    // The cell checks above have already run; only the formatting checks need LibreOffice.
    if (sheettest::sofficeProgram().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QString error;
    // Converted to flat ODF so the formatting LibreOffice applies can be read back cell by cell.
    QVERIFY2(sheettest::convertWithLibreOffice(path, QStringLiteral("fods"), dir.path(), &error),
             qPrintable(error));
    sheettest::FlatSheet shown;
    QVERIFY2(sheettest::readFlatSheet(dir.filePath(QStringLiteral("ozet.fods")), shown, &error),
             qPrintable(error));
    const auto cell = [&](const char *address) { return shown.cells.value(address); };
    // Title rows A1 to A3 are bold at 14 pt, the caption row at 12 pt.
    for (const char *bold14 : {"A1", "A2", "A3"}) {
        QVERIFY2(cell(bold14).bold, bold14);
        QCOMPARE(cell(bold14).fontSize, 14.0);
    }
    QVERIFY(cell("H4").bold);
    QCOMPARE(cell("H4").fontSize, 12.0);
    QVERIFY(!cell("I5").bold);
    // Amount cells are shown with 2 decimals and thousands grouping, in regular weight.
    QCOMPARE(cell("I5").decimals, 2);
    QVERIFY(cell("I5").grouping);
    for (const char *total : {"H10", "I10", "K11"})
        QVERIFY2(cell(total).bold, total);
}

void InterestTableOutputsTest::detailSpreadsheet()
{
    QTemporaryDir dir;
    const QString one = dir.filePath(QStringLiteral("detay.xlsx"));
    // {0} exports the first account only, Şule Işık's TL.
    QVERIFY(test::succeeded(exportInterestDetail(one, m_table, {0}, kSite)));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(one, grid)));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Şule Işık (TL)"));
    QCOMPARE(grid.row(4).mid(0, DetailColumn::Count), interestDetailGridCaptions());
    QCOMPARE(grid.row(5).mid(0, 10), (QStringList{"1", "2024-Mart", "50", "91", "2,99", "52,99",
                                                  "50", "2,99", "52,99", "01.03.2024"}));
    // Rows 5 to 7 hold the debits, 8 the blank row, 9 the total.
    QCOMPARE(grid.row(9).mid(0, 9),
             (QStringList{"", "Toplam", "250", "", "8,91", "258,91", "", "", ""}));

    // Every account: the blocks follow one another, one blank row apart.
    const QString all = dir.filePath(QStringLiteral("hepsi.xlsx"));
    QVERIFY(test::succeeded(exportInterestDetail(all, m_table, {0, 1, 2, 3}, kSite)));
    QVERIFY(test::succeeded(SheetReader::read(all, grid)));
    QStringList titles;
    // Account titles are recognised as the first-column cells ending in ')'.
    for (int r = 3; r <= grid.rowCount(); ++r)
        if (grid.cell(r, 1).endsWith(QLatin1Char(')')))
            titles << QString::number(r) + QLatin1Char(' ') + grid.cell(r, 1);
    // Şule: title, headings, 3 debits, blank, total (3..9); Ayşe's TL account has no debit
    // (11..14); then USD with one (16..20).
    QCOMPARE(titles, (QStringList{"3 Şule Işık (TL)", "11 Ayşe Kaya (TL)", "16 Ayşe Kaya (USD)",
                                  "22 İsmail Şahin (TL)"}));
    // Row 18 is the USD account's only debit: title at 16, captions at 17, the line at 18.
    QCOMPARE(grid.row(18).mid(0, 6),
             (QStringList{"1", "2024-Ocak", "100", "121", "7,96", "107,96"}));

    if (sheettest::sofficeProgram().isEmpty())
        QSKIP("LibreOffice (soffice) is not installed");
    QString error;
    QVERIFY2(sheettest::convertWithLibreOffice(one, QStringLiteral("fods"), dir.path(), &error),
             qPrintable(error));
    sheettest::FlatSheet shown;
    QVERIFY2(sheettest::readFlatSheet(dir.filePath(QStringLiteral("detay.fods")), shown, &error),
             qPrintable(error));
    const auto cell = [&](const char *address) { return shown.cells.value(address); };
    QCOMPARE(cell("C5").decimals, 2);
    // Days have no decimals but are grouped; principal and running interest keep 2.
    QCOMPARE(cell("D5").decimals, 0);
    QVERIFY(cell("D5").grouping);
    QCOMPARE(cell("I5").decimals, 2);
    QVERIFY(cell("B9").bold && cell("F9").bold);
    QVERIFY(!cell("B5").bold);
}

void InterestTableOutputsTest::commandLineWritesTheSame()
{
    QTemporaryDir dir;
    // Every run uses site S1 and the date 31.05.2024, the same date as the table built in
    // initTestCase.
    const auto cli = [&](const QStringList &args) {
        return test::runCli(QStringList{QStringLiteral("--folder"), m_site->folder(),
                                        QStringLiteral("--site"), QStringLiteral("S1"),
                                        QStringLiteral("interest-table"), QStringLiteral("--date"),
                                        QStringLiteral("31.05.2024")} +
                            args);
    };
    // A file that cannot be read gives an empty list, which is why the screen copy is checked for
    // more than five rows: two unreadable files would otherwise compare equal.
    const auto sheetOf = [](const QString &path) {
        SheetGrid grid;
        QList<QStringList> rows;
        if (!SheetReader::read(path, grid))
            return rows;
        for (int r = 1; r <= grid.rowCount(); ++r)
            rows << grid.row(r);
        return rows;
    };

    // The summary spreadsheet is the screen's, cell by cell.
    const QString printed = dir.filePath(QStringLiteral("cli.xlsx"));
    test::CliRun run =
        cli({QStringLiteral("--format"), QStringLiteral("xlsx"), QStringLiteral("--out"), printed});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString screen = dir.filePath(QStringLiteral("ekran.xlsx"));
    QVERIFY(test::succeeded(exportInterestSummary(screen, m_table, kSite)));
    QVERIFY(sheetOf(screen).size() > 5);
    QCOMPARE(sheetOf(printed), sheetOf(screen));

    // With --detail, the detail of every listed account.
    run = cli({QStringLiteral("--detail"), QStringLiteral("--format"), QStringLiteral("xlsx"),
               QStringLiteral("--out"), printed});
    // The same output path was written again, now with the detail of every account, so this
    // comparison reads the new file.
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QVERIFY(test::succeeded(exportInterestDetail(screen, m_table, {0, 1, 2, 3}, kSite)));
    QCOMPARE(sheetOf(printed), sheetOf(screen));

    // The printed detail of every account, one page each.
    const QString pdf = dir.filePath(QStringLiteral("cli.pdf"));
    run = cli({QStringLiteral("--format"), QStringLiteral("pdf"), QStringLiteral("--out"), pdf});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    // Skipped only after the PDF run's exit code has been checked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression("Pages: +4\n")));

    // Nothing listed: no file, the reason, and the failure's exit code.
    const QString none = dir.filePath(QStringLiteral("bos.pdf"));
    // A minimum count of 99 leaves no account listed.
    run = cli({QStringLiteral("--min-count"), QStringLiteral("99"), QStringLiteral("--format"),
               QStringLiteral("pdf"), QStringLiteral("--out"), none});
    // Exit code 1 here, apart from the 2 that interest-report gives for a wrong command line.
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!run.err.isEmpty());
    QVERIFY(!QFile::exists(none));
}

// QTEST_MAIN creates a GUI application object rather than the core one QTEST_GUILESS_MAIN gives.
QTEST_MAIN(InterestTableOutputsTest)
#include "tst_interesttableoutputs.moc"
