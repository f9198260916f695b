/*
 * Tests building a period's income or expense book and printing it. loadBookList reads lines from
 * a FlatTestSite database, and bookListReport lays the BookList out as a Report in one of several
 * layouts. paginate then splits that report into pages with brought-forward, page-sum, carried and
 * grand-total bands. bookListCsv and writeBookListExport turn the same list into CSV text and a
 * spreadsheet file. Most tests seed lines through add and load January 2025 through load, then
 * check that the sum before the period enters the totals exactly once, while Virman lines and
 * lines after the period stay out.
 */
#include "../../flats/FlatTestSite.h"
#include "book/print/BookList.h"
#include "report/ReportPagination.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// Page bands of 20 mm: a few lines per A4 page, so a short book runs over several pages.
constexpr double kBandMm = 20;

} // namespace

class BookListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void carriedTotalsAcrossPages_data();
    void carriedTotalsAcrossPages();
    void broughtForwardCountedOnce_data();
    void broughtForwardCountedOnce();
    void broughtForwardSettings_data();
    void broughtForwardSettings();
    void layoutsAndTitle();
    void csvRows();
    void exportTotalsFromBroughtForward();

private:
    // Inserts one line into isletgelir or isletgider with invoice number B1 and receipt 1, and the
    // same date in both date columns. An empty QVariant type leaves the line untyped, and method
    // goes into islemturu.
    void add(BookSide side, const char *date, double amount, const QVariant &type,
             const char *method, const QString &description = {});
    // Loads January 2025 for one side. An empty method lists every payment method, as the hepsi
    // row of broughtForwardCountedOnce expects. A failed load is only logged.
    BookList load(BookSide side, const QString &method = {}) const;
    std::unique_ptr<test::FlatTestSite> m_site;
};

void BookListTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
}

void BookListTest::cleanup()
{
    m_site.reset();
}

void BookListTest::add(BookSide side, const char *date, double amount, const QVariant &type,
                       const char *method, const QString &description)
{
    const bool income = side == BookSide::Income;
    insert(m_site->db(), income ? QStringLiteral("isletgelir") : QStringLiteral("isletgider"),
           {{"islem_tarihi", QLatin1String(date)},
            {"faturatarihi", QLatin1String(date)},
            {"faturano", QStringLiteral("B1")},
            {"toplamtutar", amount},
            {income ? "geliradi" : "masrafadi", type},
            {"mahsupid", 1},
            {"aciklama", description},
            {"islemturu", QLatin1String(method)}});
}

BookList BookListTest::load(BookSide side, const QString &method) const
{
    BookListRequest request;
    request.side = side;
    request.from = QDate(2025, 1, 1);
    request.to = QDate(2025, 1, 31);
    request.paymentMethod = method;
    const auto list = loadBookList(m_site->db(), request);
    if (!list)
        qWarning() << list.message();
    return list.value();
}

void BookListTest::carriedTotalsAcrossPages_data()
{
    QTest::addColumn<BookSide>("side");
    QTest::addColumn<int>("layout");
    // The layout is passed as an int and cast back to BookListLayout inside the test.
    QTest::newRow("gelir türlü") << BookSide::Income << int(BookListLayout::Typed);
    QTest::newRow("gelir geniş") << BookSide::Income << int(BookListLayout::Wide);
    QTest::newRow("gider açıklamalı") << BookSide::Expense << int(BookListLayout::Described);
}

// Every page starts from what the page before carried, the first from the brought-forward
// sum; the page sums hold only the page's lines; the grand total is the last carried amount.
void BookListTest::carriedTotalsAcrossPages()
{
    QFETCH(BookSide, side);
    QFETCH(int, layout);
    // Opening: 100,00 + 23,45 = 123,45, checked below as 12345 kuruş.
    add(side, "2024-12-30", 100.00, QStringLiteral("Aidat"), "Kasa");
    add(side, "2024-12-31", 23.45, QVariant(), "Kasa"); // no type: still brought forward
    // 20 lines of 10,01 .. 29,01 (sum 390,20) and one untyped line of 0,55 in January.
    Money expectedLines = Money::fromKurus(55);
    for (int i = 0; i < 20; ++i) {
        const QByteArray date =
            QStringLiteral("2025-01-%1").arg(i + 5, 2, 10, QLatin1Char('0')).toLatin1();
        add(side, date.constData(), 10.01 + i, QStringLiteral("Aidat"), "Kasa");
        // Line i is 10,01 + i, or 1001 + 100·i kuruş. The twenty lines sum to 20·10,01 + 190 =
        // 390,20, and the 0,55 line brings the period to 390,75.
        expectedLines += Money::fromKurus(1001 + 100 * i);
    }
    // Paid by Banka; load passes no method, so this line is still listed.
    add(side, "2025-01-02", 0.55, QVariant(), "Banka");
    add(side, "2025-01-03", 5000, QStringLiteral("Virman"), "Kasa"); // a transfer: not listed
    add(side, "2025-02-01", 7000, QStringLiteral("Aidat"), "Kasa");  // after the period

    const BookList list = load(side);
    QCOMPARE(list.lines.size(), 21);
    QCOMPARE(list.linesTotal(), expectedLines);
    const Money opening = Money::fromKurus(12345);
    QCOMPARE(list.opening(), opening);
    // 123,45 + 390,75 = 514,20.
    QCOMPARE(list.grandTotal(), opening + expectedLines);

    SiteLetterhead site;
    site.name = QStringLiteral("Deneme Sitesi");
    const Report report = bookListReport(list, BookListLayout(layout), site,
                                         QDateTime(QDate(2025, 2, 3), QTime(10, 15)));
    // In each layout tested here the amount is the last column, and every sum below is read from
    // it.
    const int amountColumn = int(report.columns.size()) - 1;
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kBandMm));
    // Bands of 20 mm leave room for only a few lines per page, so the 21 lines must span at least
    // three pages to test the carry from page to page.
    QVERIFY2(p.pageCount() >= 3, qPrintable(QString::number(p.pageCount())));

    // Running carry: it starts at the opening and grows by each page's own rows, and every band on
    // a page is checked against it.
    Money carried = opening;
    int printedRows = 0;
    for (int i = 0; i < p.pageCount(); ++i) {
        const ReportPage &page = p.pages.at(i);
        Money pageSum;
        for (int row : page.rows)
            pageSum += report.cellAmount(row, amountColumn);
        // Counts rows across pages to prove that each of the 21 lines is printed exactly once.
        printedRows += int(page.rows.size());
        QStringList captions;
        for (const PageItem &item : page.items) {
            if (item.kind == BandKind::BroughtForward) {
                captions << item.caption;
                QCOMPARE(item.sums.at(amountColumn), carried);
            } else if (item.kind == BandKind::PageSums) {
                captions << item.caption;
                QCOMPARE(item.sums.at(amountColumn), pageSum);
            } else if (item.kind == BandKind::Carried) {
                captions << item.caption;
                QCOMPARE(item.sums.at(amountColumn), carried + pageSum);
            } else if (item.kind == BandKind::SummaryTotals) {
                captions << item.caption;
                QCOMPARE(item.sums.at(amountColumn), list.grandTotal());
            }
        }
        // Sorted and compared as lists, so each page must carry exactly one of each band caption,
        // and only the last page adds a grand total.
        QStringList expected{QStringLiteral("NAKLİ YEKÜN"), QStringLiteral("SAYFA TOPLAMI"),
                             QStringLiteral("SAYFA NAKLİ YEKÜNÜ")};
        if (i == p.pageCount() - 1)
            expected << QStringLiteral("GENEL TOPLAM");
        captions.sort();
        expected.sort();
        QCOMPARE(captions, expected);
        carried += pageSum;
        // Page numbers start at 1 and are out of the total page count.
        QCOMPARE(page.footerText, QStringLiteral("Sayfa %1 / %2").arg(i + 1).arg(p.pageCount()));
    }
    QCOMPARE(printedRows, 21);
    // The carry ends at the grand total, and the pagination's own grandTotals must agree.
    QCOMPARE(carried, list.grandTotal());
    QCOMPARE(p.grandTotals.at(amountColumn), list.grandTotal());
    // The opening is printed on the first page with a comma decimal.
    QVERIFY(pageText(report, p, 0).contains(QStringLiteral("123,45")));
    QVERIFY(pageText(report, p, p.pageCount() - 1)
                .contains(formatAmount(list.grandTotal().toDouble())));
}

void BookListTest::broughtForwardCountedOnce_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<qint64>("openingKurus");
    QTest::addColumn<qint64>("grandKurus");
    // Before the period: Kasa 100,00 + untyped Kasa 20,00, Banka 30,00, a Kasa transfer of
    // 400,00. In it: Kasa 1,00, Banka 2,00.
    QTest::newRow("hepsi") << QString() << qint64(15000) << qint64(15300);
    // Without a method the opening is 100 + 20 + 30 = 150,00 and the total 153,00. Kasa alone
    // takes 100 + untyped 20 = 120,00 and adds 1,00.
    QTest::newRow("kasa") << QStringLiteral("Kasa") << qint64(12000) << qint64(12100);
    // Banka: 30,00 before the period, plus 2,00 in it.
    QTest::newRow("banka") << QStringLiteral("Banka") << qint64(3000) << qint64(3200);
    // No line uses Çek, so both sums are zero.
    QTest::newRow("boş yöntem") << QStringLiteral("Çek") << qint64(0) << qint64(0);
}

// The sum before the period is the list's opening, printed on the first line, carried into the
// grand total once; a one-page list never adds it again.
void BookListTest::broughtForwardCountedOnce()
{
    QFETCH(QString, method);
    QFETCH(qint64, openingKurus);
    QFETCH(qint64, grandKurus);
    add(BookSide::Income, "2024-06-01", 100, QStringLiteral("Aidat"), "Kasa");
    add(BookSide::Income, "2024-06-02", 20, QVariant(), "Kasa");
    add(BookSide::Income, "2024-06-03", 30, QStringLiteral("Aidat"), "Banka");
    add(BookSide::Income, "2024-06-04", 400, QStringLiteral("Virman"), "Kasa");
    add(BookSide::Income, "2025-01-10", 1, QStringLiteral("Aidat"), "Kasa");
    add(BookSide::Income, "2025-01-11", 2, QStringLiteral("Aidat"), "Banka");
    // The other side never counts here.
    add(BookSide::Expense, "2024-06-01", 900, QStringLiteral("Elektrik"), "Kasa");

    const BookList list = load(BookSide::Income, method);
    QCOMPARE(list.opening(), Money::fromKurus(openingKurus));
    QCOMPARE(list.grandTotal(), Money::fromKurus(grandKurus));

    const Report report = bookListReport(list, BookListLayout::Typed, SiteLetterhead(),
                                         QDateTime(QDate(2025, 2, 3), QTime(9, 0)));
    const int amountColumn = int(report.columns.size()) - 1;
    // At 4,5 mm these few lines fit on one page, so the page sum must be the period's lines only
    // and the grand total the opening plus them.
    const ReportPagination p =
        paginate(report, ReportMetrics::uniform(4.5)); // one page at the usual height
    QCOMPARE(p.pageCount(), 1);
    int broughtForwardLines = 0;
    for (const PageItem &item : p.pages.first().items) {
        if (item.kind == BandKind::BroughtForward) {
            ++broughtForwardLines;
            QCOMPARE(item.sums.at(amountColumn), Money::fromKurus(openingKurus));
        }
        if (item.kind == BandKind::PageSums)
            QCOMPARE(item.sums.at(amountColumn), Money::fromKurus(grandKurus - openingKurus));
        if (item.kind == BandKind::SummaryTotals)
            QCOMPARE(item.sums.at(amountColumn), Money::fromKurus(grandKurus));
    }
    // Exactly one brought-forward band, even though the single page is both the first and the
    // last.
    QCOMPARE(broughtForwardLines, 1);
    QCOMPARE(p.grandTotals.at(amountColumn), Money::fromKurus(grandKurus));
}

void BookListTest::broughtForwardSettings_data()
{
    QTest::addColumn<QDate>("bookStart");
    QTest::addColumn<bool>("yearly");
    QTest::addColumn<QDate>("receiptDate");
    QTest::addColumn<qint64>("openingKurus");
    // Before June 2025 the lines are 1 (2023) + 100 (2024) + 10 (March 2025, untyped) = 111,00
    // when the book starts in 2001. The June line adds 500 kuruş to every grand total.
    QTest::newRow("everything") << QDate(2001, 1, 1) << false << QDate() << qint64(11100);
    // A book start in 2024 drops the 2023 line: 100 + 10.
    QTest::newRow("from the book's start")
        << QDate(2024, 1, 1) << false << QDate() << qint64(11000);
    // Yearly without a receipt date counts only 2025 before June, which is the 10,00 line.
    QTest::newRow("yearly, period's year") << QDate(2001, 1, 1) << true << QDate() << qint64(1000);
    // Yearly with a receipt dated in 2024 counts from that year: 100 + 10.
    QTest::newRow("yearly, receipt's year")
        << QDate(2001, 1, 1) << true << QDate(2024, 12, 31) << qint64(11000);
}

// "Başlangıç Tarihi" and "Devirler Yıllık" bound what is brought forward, as on the screen.
void BookListTest::broughtForwardSettings()
{
    QFETCH(QDate, bookStart);
    QFETCH(bool, yearly);
    QFETCH(QDate, receiptDate);
    QFETCH(qint64, openingKurus);
    add(BookSide::Income, "2023-05-01", 1, QStringLiteral("Aidat"), "Kasa");
    add(BookSide::Income, "2024-05-01", 100, QStringLiteral("Aidat"), "Kasa");
    add(BookSide::Income, "2025-03-01", 10, QVariant(), "Kasa");
    add(BookSide::Income, "2025-06-01", 5, QStringLiteral("Aidat"), "Kasa");
    // side is not set here; every seeded line is income.
    BookListRequest request;
    request.from = QDate(2025, 6, 1);
    request.to = QDate(2025, 6, 30);
    request.bookStart = bookStart;
    request.yearly = yearly;
    request.receiptDate = receiptDate;
    const auto list = loadBookList(m_site->db(), request);
    QVERIFY2(list.ok(), qPrintable(list.message()));
    QCOMPARE(list.value().opening(), Money::fromKurus(openingKurus));
    QCOMPARE(list.value().grandTotal(), Money::fromKurus(openingKurus + 500));
}

void BookListTest::layoutsAndTitle()
{
    // Built by hand, without the database, so only titles and column texts are under test.
    BookList list;
    list.from = QDate(2025, 1, 1);
    list.to = QDate(2025, 1, 31);
    BookLine line;
    line.type = QStringLiteral("Aidat");
    line.name = QStringLiteral("Ayşe Işık");
    line.ownerName = QStringLiteral("Mehmet Işık");
    line.description = QStringLiteral("Ocak aidatı");
    line.amount = Money::fromKurus(150000);
    list.lines << line;
    QCOMPARE(list.title(), QStringLiteral("01.01.2025 - 31.01.2025 TARİHLERİ ARASI GELİRLER"));
    // A payment method is appended to the title in parentheses.
    list.paymentMethod = QStringLiteral("Kasa");
    QCOMPARE(list.title(),
             QStringLiteral("01.01.2025 - 31.01.2025 TARİHLERİ ARASI GELİRLER (Kasa)"));

    const QDateTime printed(QDate(2025, 2, 3), QTime(9, 0));
    const Report typed = bookListReport(list, BookListLayout::Typed, SiteLetterhead(), printed);
    QCOMPARE(typed.columns.at(4).caption, QStringLiteral("GELİR TÜRÜ"));
    // Column 4 joins the type and the line's name with a space; the TypedOwner layout uses
    // ownerName instead.
    QCOMPARE(typed.cellText(0, 4), QStringLiteral("Aidat Ayşe Işık"));
    QCOMPARE(typed.columns.last().caption, QStringLiteral("GELİR\nTUTARI"));
    QCOMPARE(
        bookListReport(list, BookListLayout::TypedOwner, SiteLetterhead(), printed).cellText(0, 4),
        QStringLiteral("Aidat Mehmet Işık"));
    const Report wide = bookListReport(list, BookListLayout::Wide, SiteLetterhead(), printed);
    // Wide has seven columns and puts the description in column 5.
    QCOMPARE(wide.columns.size(), 7);
    QCOMPARE(wide.cellText(0, 5), QStringLiteral("Ocak aidatı"));

    list.side = BookSide::Expense;
    list.paymentMethod.clear();
    QCOMPARE(list.title(), QStringLiteral("01.01.2025 - 31.01.2025 TARİHLERİ ARASI GİDERLER"));
    const Report described =
        bookListReport(list, BookListLayout::Described, SiteLetterhead(), printed);
    QCOMPARE(described.columns.at(4).caption, QStringLiteral("AÇIKLAMA"));
    QCOMPARE(described.columns.last().caption, QStringLiteral("GİDER\nTUTARI"));
}

void BookListTest::csvRows()
{
    // This untyped 40,00 before the period becomes the brought-forward row, dated 31.12.2024, the
    // day before the period.
    add(BookSide::Expense, "2024-12-20", 40, QVariant(), "Kasa");
    add(BookSide::Expense, "2025-01-05", 12.5, QStringLiteral("Su"), "Kasa",
        QStringLiteral("Ocak; su"));
    // The 300,00 Virman line is left out, so the total is 40,00 + 12,50 = 52,50.
    add(BookSide::Expense, "2025-01-06", 300, QStringLiteral("Virman"), "Kasa");
    const QStringList lines =
        bookListCsv(load(BookSide::Expense)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Header, brought-forward row, one period line, total row.
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Sıra No;Belge Tar.;")));
    QVERIFY(lines.at(0).endsWith(QStringLiteral(";Miktarı")));
    QCOMPARE(lines.at(1), QStringLiteral(";;;31.12.2024;;;NAKLİ YEKÜN;40,00;;;;;"));
    // The description contains the semicolon separator, so it is quoted.
    QCOMPARE(lines.at(2),
             QStringLiteral("1;05.01.2025;B1;05.01.2025;\"Ocak; su\";Kasa;Su;12,50;;;;;"));
    QCOMPARE(lines.at(3), QStringLiteral(";;;;TOPLAM TUTARLAR;;;52,50;;;;;"));
}

// The sheet's total row sums from the brought-forward row, so it equals the printed grand
// total; the quantities are summed beside it.
void BookListTest::exportTotalsFromBroughtForward()
{
    add(BookSide::Expense, "2024-12-20", 40, QVariant(), "Kasa");
    // Stocked lines carry a supplier, a stock code, a stock name and a quantity, but no method,
    // invoice or description, so those cells stay empty.
    const auto stocked = [&](const char *date, double amount, double quantity) {
        insert(m_site->db(), QStringLiteral("isletgider"),
               {{"islem_tarihi", QLatin1String(date)},
                {"faturatarihi", QLatin1String(date)},
                {"toplamtutar", amount},
                {"masrafadi", QStringLiteral("Temizlik")},
                {"cari_adi", QStringLiteral("Parlak Ltd.")},
                {"stokkodu", QStringLiteral("DET")},
                {"stokadi", QStringLiteral("Deterjan")},
                {"miktari", quantity}});
    };
    stocked("2025-01-05", 12.5, 3);
    stocked("2025-01-09", 7.25, 1.5);
    add(BookSide::Expense, "2025-01-06", 300, QStringLiteral("Virman"), "Kasa");
    const BookList list = load(BookSide::Expense);
    SiteLetterhead site;
    site.name = QStringLiteral("Deneme Sitesi");
    site.phone = QStringLiteral("0212 555 00 00");

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gider.xlsx"));
    // Written into a temporary directory that is removed with dir, then read back cell by cell.
    QVERIFY(writeBookListExport(path, list, site).ok());
    SheetGrid grid;
    QVERIFY(SheetReader::read(path, grid).ok());
    // Cells are addressed from 1,1. The letterhead fills rows 1 to 4, the headings row 6 and the
    // brought-forward row 7, and the second stocked line sits in row 9.
    QCOMPARE(grid.cell(1, 1), QStringLiteral("Deneme Sitesi"));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Tel: 0212 555 00 00"));
    QCOMPARE(grid.cell(4, 1),
             QStringLiteral("01.01.2025-31.01.2025 Tarihleri Arası İşletme Gider Hareketleri"));
    QCOMPARE(grid.cell(6, 11), QStringLiteral("S.Kodu"));
    QCOMPARE(grid.cell(7, 4), QStringLiteral("31.12.2024"));
    QCOMPARE(grid.cell(7, 7), QStringLiteral("NAKLİ YEKÜN"));
    QCOMPARE(grid.cell(7, 8), QStringLiteral("40"));
    // row() is indexed from 0, so these are columns 1 to 13 of row 9, starting with the sequence
    // number 2.
    QCOMPARE(grid.row(9).mid(0, 13),
             (QStringList{"2", "09.01.2025", "", "09.01.2025", "", "", "Temizlik", "7,25", "",
                          "Parlak Ltd.", "DET", "Deterjan", "1,5"}));
    QCOMPARE(grid.cell(11, 5), QStringLiteral("TOPLAM TUTARLAR"));
    // 40 + 12,50 + 7,25 = 59,75, the grand total including the brought-forward amount.
    QCOMPARE(grid.cell(11, 8), QStringLiteral("59,75"));
    // Quantities 3 + 1,5 = 4,5, summed in column 13 beside the amounts.
    QCOMPARE(grid.cell(11, 13), QStringLiteral("4,5"));
}

QTEST_GUILESS_MAIN(BookListTest)
#include "tst_booklist.moc"
