// The printed two-date cash reports read from a real cash file: titles, rows in order with
// their line numbers, day lines, and balances kept apart per currency, also for a period after
// every movement.
#include "CashReportSite.h"
#include "cash/reports/CashTwoDateReports.h"
#include "report/ReportPagination.h"

#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// The print time is fixed, so the footer is always "02.04.2024 09:30" and can be compared.
const QDateTime kPrinted(QDate(2024, 4, 2), QTime(9, 30));

CashRegisterFilter filter(const char *method, const char *currency)
{
    return CashRegisterFilter::fromChoices(QString::fromUtf8(method), QString::fromUtf8(currency));
}

// The printed lines from the first one starting with `from` up to (without) the page footer.
QStringList body(const Report &report, const QString &from)
{
    QStringList lines = printedLines(report);
    // When the start line is missing, the whole print is returned, so the failing QCOMPARE shows
    // what was printed.
    const qsizetype start = lines.indexOf(from);
    if (start < 0)
        return lines;
    lines = lines.mid(start);
    // Footers and "Sayfa" lines repeat on every page and would break the comparison, so they are
    // removed.
    lines.removeAll(report.footerText);
    lines.removeIf([](const QString &line) { return line.startsWith(QStringLiteral("Sayfa ")); });
    return lines;
}

} // namespace

class CashTwoDateReportsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(m_site.fill(), QString()); }

    void movementsInOneCurrency()
    {
        // Kasa TL leaves out the Banka 40,00: in is 1.000,00 + 60,00 = 1.060,00, the net is
        // 1.060,00 - 250,25 = 809,75, and the closing is 1.500,50 + 809,75 = 2.310,25.
        const Report report = build(CashTwoDateReport::Movements, filter("Kasa", "TL"));
        QCOMPARE(report.text(QStringLiteral("Title")),
                 QStringLiteral("01.03.2024 - 31.03.2024 TARİHLERİ ARASI KASA HAREKETLERİ"));
        // The site name comes from S1's letterhead, read from the general storage in build.
        QCOMPARE(report.text(QStringLiteral("SiteName")), QStringLiteral("Deneme Sitesi"));
        QCOMPARE(report.footerText, QStringLiteral("02.04.2024 09:30"));
        const QStringList lines =
            body(report, QStringLiteral("1\t04.03.2024\tTemizlik; deterjan\tTL\t\t250,25"));
        const QStringList expected{"1\t04.03.2024\tTemizlik; deterjan\tTL\t\t250,25",
                                   "2\t09.03.2024\tMart aidatı\tTL\t1.000,00\t",
                                   "3\t11.03.2024\tBoş türlü\tTL\t60,00\t",
                                   "\t\tTARİH BAŞI KASA MEVCUDU\tTL\t1.500,50\t",
                                   "\t\tGÜNE AİT KASA TOPLAMLARI\tTL\t1.060,00\t250,25",
                                   "\t\tGÜNİÇİ KASA NETİ\tTL\t809,75\t",
                                   "\t\tTARİH SONU DEVİR KASA MEVCUDU\tTL\t2.310,25\t"};
        QCOMPARE(lines, expected);
        QVERIFY(printedLines(report).contains(QStringLiteral("Sayfa 1 / 1")));
    }

    // With "Hepsi" every total line is given once per currency, never added across.
    void movementsOfEveryCurrency()
    {
        // TL closing is 1.500,50 + 1.100,00 - 250,25 = 2.350,25, while USD runs 0,00 to 100,00 on
        // its own lines.
        const Report report = build(CashTwoDateReport::Movements, filter("Hepsi", "Hepsi"));
        const QStringList lines = printedLines(report);
        QCOMPARE(lines.filter(QStringLiteral("\t04.03.2024\t")).size(), 2);
        QVERIFY(lines.contains("\t\tTARİH BAŞI KASA MEVCUDU\tTL\t1.500,50\t"));
        QVERIFY(lines.contains("\t\tGÜNE AİT KASA TOPLAMLARI\tTL\t1.100,00\t250,25"));
        QVERIFY(lines.contains("\t\tTARİH SONU DEVİR KASA MEVCUDU\tTL\t2.350,25\t"));
        QVERIFY(lines.contains("\t\tTARİH BAŞI KASA MEVCUDU\tUSD\t0,00\t"));
        QVERIFY(lines.contains("\t\tGÜNE AİT KASA TOPLAMLARI\tUSD\t100,00\t0,00"));
        QVERIFY(lines.contains("\t\tTARİH SONU DEVİR KASA MEVCUDU\tUSD\t100,00\t"));
    }

    // The table's print adds the document and "type - member" to each movement, landscape.
    void tablePrint()
    {
        // Banka leaves only the USD collection and the untyped TL 40,00; the table's extra
        // document column adds one tab before each total caption.
        const Report report = build(CashTwoDateReport::Table, filter("Banka", "Hepsi"));
        QCOMPARE(report.orientation, QPageLayout::Landscape);
        const QStringList lines = printedLines(report);
        QVERIFY(
            lines.contains("1\t04.03.2024\t\tDövizle aidat\tAidat - John Smith\tUSD\t100,00\t"));
        // A NULL type with no member still prints the " - " joiner.
        QVERIFY(lines.contains("2\t10.03.2024\t\tTürsüz\t - \tTL\t40,00\t"));
        QVERIFY(lines.contains("\t\t\tTARİH SONU DEVİR KASA MEVCUDU\t\tTL\t40,00\t"));
    }

    // A period after the last movement: no rows, and an opening that is the whole book.
    void periodAfterEveryMovement_data()
    {
        // The report kind is stored as an int and cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::newRow("movements") << int(CashTwoDateReport::Movements);
        QTest::newRow("day detail") << int(CashTwoDateReport::DayDetail);
        QTest::newRow("day totals") << int(CashTwoDateReport::DayTotals);
    }
    void periodAfterEveryMovement()
    {
        QFETCH(int, kind);
        // The TL opening takes in every TL movement: 1.500,50 - 250,25 + 1.000,00 + 40,00 + 60,00
        // + 99,00 = 2.449,25, on exactly one line because the filter is TL.
        const ResultOf<Report> built = buildCashTwoDateReport(
            m_site.ana(), CashTwoDateReport(kind), QDate(2024, 5, 1), QDate(2024, 5, 31),
            filter("Hepsi", "TL"), SiteLetterhead{}, kPrinted);
        QVERIFY2(built.ok(), qPrintable(built.message()));
        QVERIFY(built->rows.isEmpty());
        const QStringList lines = printedLines(built.value());
        QCOMPARE(lines.filter(QStringLiteral("TARİH BAŞI KASA MEVCUDU\t")).size(), 1);
        QVERIFY(lines.filter(QStringLiteral("TARİH BAŞI KASA MEVCUDU\t"))
                    .first()
                    .contains(QStringLiteral("\tTL\t2.449,25")));
    }

    // An empty cash book still prints its zero balance in the filter's currency.
    void emptyBookShowsZero()
    {
        // There are no rows and no balances; with a USD filter, the opening line uses USD, and
        // with "Hepsi", it falls back to TL.
        CashPeriodMovements empty;
        empty.from = QDate(2024, 1, 1);
        empty.to = QDate(2024, 1, 31);
        empty.filter = filter("Hepsi", "USD");
        QVERIFY(printedLines(cashMovementsReport(empty, false, SiteLetterhead{}, kPrinted))
                    .contains("\t\tTARİH BAŞI KASA MEVCUDU\tUSD\t0,00\t"));
        empty.filter = filter("Hepsi", "Hepsi");
        QVERIFY(printedLines(cashMovementsReport(empty, false, SiteLetterhead{}, kPrinted))
                    .contains("\t\tTARİH BAŞI KASA MEVCUDU\tTL\t0,00\t"));
    }

    void dayDetail()
    {
        // Each day and currency gets a header line with the Turkish month and weekday and that
        // day's in and out, followed by its movements; the numbers run 1-5 across days, and the
        // openings close the body.
        const Report report = build(CashTwoDateReport::DayDetail, filter("Hepsi", "Hepsi"));
        QCOMPARE(report.text(QStringLiteral("Title")),
                 QStringLiteral("01.03.2024 - 31.03.2024 TARİHLERİ ARASI DETAY KASA HAREKETLERİ"));
        const QStringList lines = body(report, QStringLiteral("\t04.Mart.2024\tPazartesi TOPLAMI"
                                                              "\tTL\t0,00\t250,25"));
        const QStringList expected{"\t04.Mart.2024\tPazartesi TOPLAMI\tTL\t0,00\t250,25",
                                   "1\t04.03.2024\tTemizlik; deterjan\tTL\t\t250,25",
                                   "\t04.Mart.2024\tPazartesi TOPLAMI\tUSD\t100,00\t0,00",
                                   "2\t04.03.2024\tDövizle aidat\tUSD\t100,00\t",
                                   "\t09.Mart.2024\tCumartesi TOPLAMI\tTL\t1.000,00\t0,00",
                                   "3\t09.03.2024\tMart aidatı\tTL\t1.000,00\t",
                                   "\t10.Mart.2024\tPazar TOPLAMI\tTL\t40,00\t0,00",
                                   "4\t10.03.2024\tTürsüz\tTL\t40,00\t",
                                   "\t11.Mart.2024\tPazartesi TOPLAMI\tTL\t60,00\t0,00",
                                   "5\t11.03.2024\tBoş türlü\tTL\t60,00\t",
                                   "\t\tTARİH BAŞI KASA MEVCUDU\tTL\t1.500,50\t",
                                   "\t\tTARİH BAŞI KASA MEVCUDU\tUSD\t0,00\t"};
        QCOMPARE(lines, expected);
    }

    // The day sums follow the payment method too, so they add up the movements beneath.
    void dayTotals()
    {
        // The 04.03 line holds only the TL Kasa out of 250,25, because the USD movement is Banka,
        // and 10.03 is missing for the same reason; the closing is 1.500,50 + 1.060,00 - 250,25 =
        // 2.310,25.
        const Report report = build(CashTwoDateReport::DayTotals, filter("Kasa", "Hepsi"));
        const QStringList lines = body(report, QStringLiteral("1\t04.Mart.2024\tPazartesi\tTL\t"
                                                              "0,00\t250,25\t-250,25"));
        const QStringList expected{"1\t04.Mart.2024\tPazartesi\tTL\t0,00\t250,25\t-250,25",
                                   "2\t09.Mart.2024\tCumartesi\tTL\t1.000,00\t0,00\t1.000,00",
                                   "3\t11.Mart.2024\tPazartesi\tTL\t60,00\t0,00\t60,00",
                                   "\tTARİH BAŞI KASA MEVCUDU\t\tTL\t1.500,50\t\t",
                                   "\tDÖNEME AİT KASA TOPLAMLARI\t\tTL\t1.060,00\t250,25\t",
                                   "\tTARİH SONU DEVİR KASA MEVCUDU\t\tTL\t2.310,25\t\t"};
        QCOMPARE(lines, expected);
    }

    // An empty type (NULL or "") is one row; totals per currency.
    void typeTotals()
    {
        const Report report = build(CashTwoDateReport::TypeTotals, filter("Hepsi", "Hepsi"));
        QCOMPARE(report.text(QStringLiteral("Title")),
                 QStringLiteral("01.03.2024 - 31.03.2024 TARİHLERİ ARASI İŞLEM TÜRLERİNE GÖRE "
                                "KASA TOPLAMLARI"));
        // The untyped row numbered 1 sums the NULL 40,00 and the empty 60,00 to 100,00, and the TL
        // net is 1.100,00 - 250,25 = 849,75.
        const QStringList lines = body(report, QStringLiteral("1\t\tTL\t100,00\t0,00\t100,00"));
        const QStringList expected{"1\t\tTL\t100,00\t0,00\t100,00",
                                   "2\tAidat\tTL\t1.000,00\t0,00\t1.000,00",
                                   "3\tAidat\tUSD\t100,00\t0,00\t100,00",
                                   "4\tTemizlik\tTL\t0,00\t250,25\t-250,25",
                                   "\tDÖNEME AİT KASA TOPLAMLARI\tTL\t1.100,00\t250,25\t849,75",
                                   "\tDÖNEME AİT KASA TOPLAMLARI\tUSD\t100,00\t0,00\t100,00"};
        QCOMPARE(lines, expected);
    }

    // Line numbers run on over the page break; every page has its letterhead and number.
    void pagesAndLineNumbers()
    {
        // Runs last: the movements lie after every other one of the book.
        for (int i = 0; i < 80; ++i)
            m_site.movement("2024-06-03", "TL", "Kasa", 10, 0, "Aidat", "Aidat", "", "");
        // June holds only the 80 new movements, so the report's rows are exactly those and the day
        // total is 80 × 10,00 = 800,00.
        const ResultOf<Report> built = buildCashTwoDateReport(
            m_site.ana(), CashTwoDateReport::Movements, QDate(2024, 6, 1), QDate(2024, 6, 30),
            filter("Kasa", "TL"), SiteLetterhead{}, kPrinted);
        QVERIFY(built.ok());
        const ReportPagination pages = paginate(built.value(), ReportMetrics::uniform(4.5));
        // With the same uniform metrics as printedLines, 80 rows must spill onto a second page.
        QVERIFY(pages.pageCount() > 1);
        for (int p = 0; p < pages.pageCount(); ++p) {
            const QString text = pageText(built.value(), pages, p);
            QVERIFY(
                text.contains(QStringLiteral("Sayfa %1 / %2").arg(p + 1).arg(pages.pageCount())));
            QVERIFY(text.contains(QStringLiteral("TARİHLERİ ARASI KASA HAREKETLERİ")));
        }
        // The numbering goes on across page breaks instead of restarting, so the last row is 80.
        QCOMPARE(pages.lineNumbers.last(), 80);
        QVERIFY(pageText(built.value(), pages, pages.pageCount() - 1)
                    .contains(QStringLiteral("GÜNE AİT KASA TOPLAMLARI\tTL\t800,00\t0,00")));
    }

private:
    // Every build covers March 2024 with S1's letterhead; on failure, the message is logged and an
    // empty Report is returned, so the comparisons fail instead of crashing.
    Report build(CashTwoDateReport kind, const CashRegisterFilter &f)
    {
        const ResultOf<Report> built =
            buildCashTwoDateReport(m_site.ana(), kind, QDate(2024, 3, 1), QDate(2024, 3, 31), f,
                                   readSiteLetterhead(m_site.storage().genel(), "S1"), kPrinted);
        if (!built.ok())
            qWarning() << built.message();
        return built.ok() ? built.value() : Report{};
    }

    // Filled once in initTestCase; pagesAndLineNumbers adds to this same book.
    CashReportSite m_site;
};

QTEST_GUILESS_MAIN(CashTwoDateReportsTest)
#include "tst_cashtwodatereports.moc"
