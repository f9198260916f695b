// The printouts and exports of the report screen built from plain lists: the one-side
// summaries with and without the carried amounts, the detail lists' pages with their carried
// sums, the detail list's sheet and the "Hareket Raporu" lines and sheet.
#include "book/reports/BookDetailPrint.h"
#include "book/reports/MethodMovementsPrint.h"
#include "report/ReportPagination.h"
#include "report/ReportRenderer.h"
#include "spreadsheet/SheetReader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// Shorthand that builds Money from a count of kuruş.
Money kurus(qint64 k)
{
    return Money::fromKurus(k);
}

// Income holds a line with an empty type worth 0,01 and an Aidat line worth 10.000,33, which add
// up to periodIncome 1000034. The carried amounts are set on their own, so the summary can add
// them: 1000034 + 70001 = 1070035 and 25050 + 9999 = 35049.
BookSummary summary()
{
    BookSummary s;
    s.settings.from = QDate(2024, 1, 1);
    s.settings.to = QDate(2024, 3, 31);
    s.income = {{QString(), kurus(1)}, {QStringLiteral("Aidat"), kurus(1000033)}};
    s.expense = {{QStringLiteral("Elektrik"), kurus(25050)}};
    s.periodIncome = kurus(1000034);
    s.periodExpense = kurus(25050);
    s.carriedIncome = kurus(70001);
    s.carriedExpense = kurus(9999);
    return s;
}

// n lines of 0,01 TL more each (1,01; 1,02; ...), so every page's sum differs.
QList<BookDetailLine> lines(int n)
{
    QList<BookDetailLine> list;
    for (int i = 1; i <= n; ++i) {
        BookDetailLine line;
        line.id = i;
        line.documentDate = line.recordDate = QDate(2024, 1, 1).addDays(i % 60);
        line.documentNumber = QString::number(100 + i);
        line.description = QStringLiteral("Satır %1").arg(i);
        line.amount = kurus(100 + i);
        line.method = QStringLiteral("Kasa");
        line.type = QStringLiteral("Aidat");
        line.name = QStringLiteral("Ayşe Öztürk");
        list << line;
    }
    return list;
}

// Finds the amount by its summed flag rather than by a fixed index; gives -1 when no column is
// summed.
int amountColumn(const Report &report)
{
    for (int c = 0; c < report.columns.size(); ++c)
        if (report.columns.at(c).summed)
            return c;
    return -1;
}

} // namespace

class BookDetailPrintTest : public QObject
{
    Q_OBJECT

private slots:
    void sideSummary_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<bool>("printCarried");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<qint64>>("amounts");
        // The carried line and the total are printed only when printCarried is set; the amounts
        // follow from summary().
        QTest::newRow("income with carried")
            << true << true << QStringList{"Dönem Gelirleri", "Devir Gelir", "Toplam Gelir"}
            << QList<qint64>{1000034, 70001, 1070035};
        QTest::newRow("income period only")
            << true << false << QStringList{"Dönem Gelirleri"} << QList<qint64>{1000034};
        QTest::newRow("expense with carried")
            << false << true << QStringList{"Dönem Giderleri", "Devir Gider", "Toplam Gider"}
            << QList<qint64>{25050, 9999, 35049};
    }
    void sideSummary()
    {
        QFETCH(bool, income);
        QFETCH(bool, printCarried);
        QFETCH(QStringList, captions);
        QFETCH(QList<qint64>, amounts);
        const BookSide side = income ? BookSide::Income : BookSide::Expense;
        const Report report =
            bookSideSummaryReport(summary(), side, SiteLetterhead{}, QDateTime(), printCarried);
        // The title's period comes from settings.from and settings.to in dd/MM/yyyy form.
        QCOMPARE(report.text(QStringLiteral("Title")),
                 QString(income ? "GELİRLER" : "GİDERLER") +
                     QStringLiteral(" ( 01/01/2024 - 31/03/2024 )"));
        // A line without a type is printed and counted like any other.
        QCOMPARE(report.rows.size(), income ? 2 : 1);
        QStringList shown;
        QList<qint64> shownAmounts;
        // Each summary row holds the caption first and the amount second.
        for (const ReportRow &row : report.summary.rows) {
            shown << row.values.at(0).text();
            shownAmounts << row.values.at(1).amount().kurus();
        }
        QCOMPARE(shown, captions);
        QCOMPARE(shownAmounts, amounts);
    }

    // Pages break every few rows; each page brings forward exactly what the previous carried,
    // and the total is the opening (when printed) plus every line, to the kuruş.
    void detailPagesCarryTheirSums_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::addColumn<bool>("withOpening");
        QTest::newRow("Yazdır, with carried") << false << true;
        QTest::newRow("Yazdır, period only") << false << false;
        QTest::newRow("Yazdır2, with carried") << true << true;
    }
    void detailPagesCarryTheirSums()
    {
        QFETCH(bool, wide);
        QFETCH(bool, withOpening);
        const QList<BookDetailLine> list = lines(90);
        BookDetailPrint print;
        print.heading = QStringLiteral("Aidat");
        print.from = QDate(2024, 1, 1);
        print.to = QDate(2024, 3, 31);
        print.layout = wide ? BookDetailLayout::Wide : BookDetailLayout::Narrow;
        // When broughtForward is left unset, the list opens with no carried amount.
        if (withOpening)
            print.broughtForward = kurus(50055);
        const Report report = bookDetailReport(list, print, SiteLetterhead{}, QDateTime());
        QCOMPARE(report.text(QStringLiteral("Period")),
                 QStringLiteral("Rapor Tarihi:01.01.2024 - 31.03.2024"));
        QCOMPARE(report.orientation, wide ? QPageLayout::Landscape : QPageLayout::Portrait);
        const int amount = amountColumn(report);
        // The amount is not the first column.
        QVERIFY(amount > 0);

        const ReportPagination pages = paginate(report, ReportMetrics::uniform(6));
        // 90 lines give at least three pages under these metrics, so both a middle page and a last
        // page are checked.
        QVERIFY(pages.pageCount() >= 3);
        const qint64 opening = withOpening ? 50055 : 0;
        // A running sum: each page must bring forward the previous page's carried sum, and carry
        // that sum plus its own rows. For example, page one with an opening brings forward 50055.
        qint64 expectedCarried = opening;
        for (int p = 0; p < pages.pageCount(); ++p) {
            const ReportPage &page = pages.pages.at(p);
            QCOMPARE(page.broughtForward.value(amount).kurus(), expectedCarried);
            // page.rows holds indexes into list, so each line's amount can be looked up directly.
            for (int row : page.rows)
                expectedCarried += list.at(row).amount.kurus();
            QCOMPARE(page.carriedForward.value(amount).kurus(), expectedCarried);
        }
        // 90 lines of 1,00 plus 0,01 × (1 + ... + 90).
        const qint64 linesTotal = 90 * 100 + 90 * 91 / 2;
        // 9000 + 4095 = 13095 kuruş, or 130,95.
        QCOMPARE(bookLinesTotal(list).kurus(), linesTotal);
        // With the opening, 50055 + 13095 = 63150, the 631,50 that detailPdf looks for.
        QCOMPARE(pages.grandTotals.value(amount).kurus(), opening + linesTotal);
        // The opening is printed at the top of the first page only when it is carried in.
        bool firstPageBroughtForward = false;
        for (const PageItem &item : pages.pages.first().items)
            firstPageBroughtForward |= item.kind == BandKind::BroughtForward;
        QCOMPARE(firstPageBroughtForward, withOpening);
    }

    // The printed pages themselves: the carried sums a reader sees at each break and the total.
    void detailPdf()
    {
        // pdftotext turns the PDF back into text; the test is skipped when the tool is not
        // installed.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (tool.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        BookDetailPrint print;
        print.heading = QStringLiteral("GELİRLER ( 01/01/2024 - 31/03/2024 )");
        print.from = QDate(2024, 1, 1);
        print.to = QDate(2024, 3, 31);
        print.layout = BookDetailLayout::Wide;
        print.broughtForward = kurus(50055);
        SiteLetterhead site;
        site.name = QStringLiteral("Çamlık Sitesi");
        const Report report = bookDetailReport(lines(90), print, site, QDateTime());
        QTemporaryDir dir;
        // Setting DALVIRA_KEEP_PDF writes the PDF to that path instead, so it outlives the
        // temporary directory.
        const QString path = qEnvironmentVariableIsSet("DALVIRA_KEEP_PDF")
                                 ? qEnvironmentVariable("DALVIRA_KEEP_PDF")
                                 : dir.filePath(QStringLiteral("detay.pdf"));
        QVERIFY(renderToPdf(report, path));
        QProcess p;
        // -layout keeps the column positions, and "-" sends the text to standard output.
        p.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        const QStringList pages =
            QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        QVERIFY2(pages.size() >= 3, qPrintable(pages.join(QStringLiteral("\n----\n"))));
        // 500,55 carried in, then 90 lines adding 130,95: 631,50 in all.
        QVERIFY2(pages.first().contains(QStringLiteral("NAKLİ YEKÜN")), qPrintable(pages.first()));
        QVERIFY2(pages.first().contains(QStringLiteral("500,55")), qPrintable(pages.first()));
        // The second page also opens with the carried sum.
        QVERIFY2(pages.at(1).contains(QStringLiteral("NAKLİ YEKÜN")), qPrintable(pages.at(1)));
        const QString all = pages.join(QString());
        QVERIFY2(all.contains(QStringLiteral("631,50")), qPrintable(all));
        QVERIFY(all.contains(QStringLiteral("Ayşe Öztürk")));
    }

    void detailSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("detay.xlsx"));
        SiteLetterhead site;
        site.name = QStringLiteral("Çamlık Sitesi");
        const QList<BookDetailLine> list = lines(3);
        QVERIFY(
            writeBookDetailExport(path, list, BookSide::Expense, QStringLiteral("Giderler"), site));
        SheetGrid grid;
        QVERIFY(SheetReader::read(path, grid));
        // Cells are addressed as (row, column) counting from 1; the site name comes first, then
        // the title, then the headers in row 3.
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Çamlık Sitesi"));
        QCOMPARE(grid.cell(2, 1), QStringLiteral("Giderler"));
        QCOMPARE(grid.row(3).mid(0, 8),
                 (QStringList{"Belge Tar.", "Kayıt Tar.", "Belge No", "Açıklama", "Belge Tutarı",
                              "Ödeme Şekli", "Gider Türü", "Firma Adı"}));
        // Lines start in row 4, so the third line's 1,03 is found in row 6.
        QCOMPARE(grid.cell(4, 4), QStringLiteral("Satır 1"));
        QCOMPARE(grid.cell(6, 5), QStringLiteral("1,03"));
        QCOMPARE(grid.cell(8, 4), QStringLiteral("TOPLAM TUTARLAR"));
        // 1,01 + 1,02 + 1,03 = 3,06.
        QCOMPARE(grid.cell(8, 5), QStringLiteral("3,06"));
        const ExportSheet sheet =
            bookDetailExportSheet(list, BookSide::Income, QStringLiteral("Gelirler"), site);
        // The side chooses the caption of the seventh column; Expense gave Gider Türü in the
        // header above.
        QCOMPARE(sheet.columns.at(6).caption, QStringLiteral("Gelir Türü"));
    }

    void movementLinesAndSheet()
    {
        MethodMovements m;
        m.method = QStringLiteral("Kasa");
        m.from = QDate(2024, 1, 1);
        m.to = QDate(2024, 1, 31);
        // An opening of 1.000,00, then 1.234,56 in, then 234,56 out: 223456 − 23456 leaves 200000
        // kuruş.
        m.opening = kurus(100000);
        MethodMovementRow in;
        in.number = 1;
        in.recordDate = in.documentDate = QDate(2024, 1, 5);
        in.documentNumber = QStringLiteral("A-1");
        in.description = QStringLiteral("Ocak aidatları toplu tahsilatı ve gecikme farkları");
        in.in = kurus(123456);
        in.balance = kurus(223456);
        // Copied from the incoming row, then turned into an expense with its in amount cleared.
        MethodMovementRow out = in;
        out.number = 2;
        out.side = BookSide::Expense;
        out.description = QStringLiteral("Elektrik");
        out.in = Money();
        out.out = kurus(23456);
        out.balance = kurus(200000);
        m.rows = {in, out};
        m.totalIn = in.in;
        m.totalOut = out.out;

        const QList<QStringList> grid = methodMovementsGrid(m);
        // The opening row comes first, the two movements are at 1 and 2, and the total row comes
        // last.
        QCOMPARE(grid.size(), 5);
        QCOMPARE(grid.first().at(4), QStringLiteral("DÖNEM BAŞI"));
        QCOMPARE(grid.first().at(7), QStringLiteral("1.000,00"));
        // The empty in amount of the expense prints as an empty cell, and the row is marked Gider.
        QCOMPARE(grid.at(2).at(5), QString());
        QCOMPARE(grid.at(2).at(11), QStringLiteral("Gider"));
        QCOMPARE(grid.last().mid(4, 4),
                 (QStringList{"TOPLAM TUTAR", "1.234,56", "234,56", "2.000,00"}));

        const Report report = methodMovementsReport(m, SiteLetterhead{}, QDateTime());
        QCOMPARE(report.text(QStringLiteral("Method")), QStringLiteral("Ödeme Aracı: Kasa"));
        QCOMPARE(report.fixedLines.size(), 5);
        const QString first = report.fixedLines.at(1);
        // Fixed-width fields of 4, 11, 9 and 28 characters, then three amounts of 14 characters:
        // 94 in all. The long description is cut to 28 characters.
        QCOMPARE(first.size(), 4 + 11 + 9 + 28 + 3 * 14);
        QCOMPARE(first.mid(4, 11), QStringLiteral("05/01/2024 "));
        QCOMPARE(first.mid(24, 28), in.description.left(28));
        // The in amount sits at 52–65, the out amount at 66–79 and the balance from 80 on, each
        // right-justified.
        QCOMPARE(first.mid(52, 14), QStringLiteral("1.234,56").rightJustified(14));
        QCOMPARE(first.mid(80), QStringLiteral("2.234,56").rightJustified(14));
        QCOMPARE(report.fixedLines.at(3), QString());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("hareket.xlsx"));
        SiteLetterhead site;
        site.name = QStringLiteral("Çamlık");
        QVERIFY(writeMethodMovementsExport(path, m, site));
        SheetGrid sheet;
        QVERIFY(SheetReader::read(path, sheet));
        // The sheet has the method in row 2, the period in row 3, headers in row 4 and the opening
        // in row 5. Amounts are written without thousands separators, and the zero decimals of
        // whole amounts are dropped.
        QCOMPARE(sheet.cell(2, 1), QStringLiteral("Kasa"));
        QCOMPARE(sheet.cell(3, 1), QStringLiteral("Rapor Tarihi: 01/01/2024 - 31/01/2024"));
        QCOMPARE(sheet.cell(4, 10), QStringLiteral("İşlem Türü"));
        QCOMPARE(sheet.cell(4, 11), QString());
        QCOMPARE(sheet.cell(5, 8), QStringLiteral("1000"));
        QCOMPARE(sheet.cell(6, 6), QStringLiteral("1234,56"));
        QCOMPARE(sheet.cell(7, 6), QString()); // zero is left empty
        QCOMPARE(sheet.cell(9, 5), QStringLiteral("TOPLAM TUTAR"));
        // The closing balance, 2000, is on the total row.
        QCOMPARE(sheet.cell(9, 8), QStringLiteral("2000"));
    }
};

// Generates main for this class; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp.
QTEST_MAIN(BookDetailPrintTest)
#include "tst_bookdetailprint.moc"
