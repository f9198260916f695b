/*
 * Tests how paginate() splits a Report into pages. It checks rows per page, brought-forward and
 * carried sums, group bands, sums split by currency, title and page-header placement, fixed-width
 * text lines, column widths, page text and named texts. Each test builds a Report, often from
 * tableReport(), and paginates it with ReportMetrics::uniform(kRow), so every band has the same
 * height and page capacity reduces to counting bands. It then reads the resulting ReportPagination
 * through its pages, their PageItems selected by BandKind, and the per-page and grand sums.
 */
#include "report/Report.h"
#include "report/ReportPagination.h"

#include <QTest>

using namespace dalvira;

namespace {

// Height in millimetres of every band under ReportMetrics::uniform(kRow). A body height divided by
// it gives the number of bands a page holds: 60 / 5 = 12, and 65 / 5 = 13.
constexpr double kRow = 5.0;

// A report whose body (between the margins) is bodyHeight millimetres high, laid out with
// every band kRow high: with the column headings and the page-number band, a body of 60 mm
// holds exactly 10 rows of 5 mm.
Report tableReport(int rowCount, double bodyHeight = 60.0)
{
    Report report;
    // The bottom margin is 297 - 10 - bodyHeight, so on a 297 mm tall page the space between the
    // margins is exactly bodyHeight. For 60 the bottom margin is 227 and 297 - 10 - 227 = 60.
    report.marginsMm = QMarginsF(10, 10, 10, 297 - 10 - bodyHeight);
    // Column 0 prints line numbers and is 10 mm wide. Column 1 takes its width as a share of what
    // the millimetre columns leave. Column 2 is the amount column whose sums the tests read at
    // index 2.
    report.addColumn(QStringLiteral("SN"), 10, ColumnKind::LineNumber).widthInMm = true;
    report.addColumn(QStringLiteral("Açıklama"), 1);
    report.addColumn(QStringLiteral("Tutar"), 30, ColumnKind::Amount, true).widthInMm = true;
    // Amounts cycle 10, 20, 30 kuruş: row 0 gets 10, row 1 gets 20, row 2 gets 30, row 3 gets 10
    // again.
    for (int i = 0; i < rowCount; ++i) {
        // Tenths of a lira: summed as doubles they drift off the kuruş.
        report.addRow({ReportValue(), QStringLiteral("Satır %1").arg(i + 1),
                       Money::fromKurus(10 * (i % 3 + 1))});
    }
    return report;
}

// Reads the amount in column 2, the column every sum check in these tests looks at.
Money rowAmount(const Report &report, int row)
{
    return report.cellAmount(row, 2);
}

// Rows printed on each page, in page order. This is the shape the row-count expectations are
// written in.
QList<int> rowCounts(const ReportPagination &p)
{
    QList<int> counts;
    for (const ReportPage &page : p.pages)
        counts << int(page.rows.size());
    return counts;
}

// Returns pointers into page.items, so the list is only usable while the ReportPagination that
// owns the page is alive.
QList<const PageItem *> itemsOf(const ReportPage &page, BandKind kind)
{
    QList<const PageItem *> found;
    for (const PageItem &item : page.items) {
        if (item.kind == kind)
            found << &item;
    }
    return found;
}

// Band kinds that flow down the body with the rows. Headings, title, page header and the
// brought-forward, page-sum and carried bands are excluded, which lets a test check that the foot
// rows sit below every one of these.
bool isBodyItem(BandKind kind)
{
    switch (kind) {
    case BandKind::GroupHeader:
    case BandKind::Detail:
    case BandKind::GroupFooter:
    case BandKind::SummaryTotals:
    case BandKind::SummaryRow:
    case BandKind::SummaryText:
    case BandKind::FixedLine:
        return true;
    default:
        return false;
    }
}

} // namespace

// QtTest runs each private slot as a test. A slot ending in _data supplies rows that its namesake
// reads with QFETCH.
class ReportPaginationTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsPerPage_data();
    void rowsPerPage();
    void carriedTotalsAreRunningSums_data();
    void carriedTotalsAreRunningSums();
    void nothingCrossesThePageFoot();
    void emptyReportHasOnePage();
    void pageNumbers_data();
    void pageNumbers();
    void groupHeaderKeepsItsFirstRow_data();
    void groupHeaderKeepsItsFirstRow();
    void groupFootersSumTheirGroup();
    void totalRowsAreNeitherSummedNorNumbered();
    void sumsKeptApartByCurrency();
    void titleOnFirstPagePageHeaderOnEvery();
    void fixedWidthLines_data();
    void fixedWidthLines();
    void columnWidths_data();
    void columnWidths();
    void pageTextHoldsWhatIsPrinted();
    void namedTexts();
};

// Expected row counts follow from 10 band slots per page. With carried rows on, page 1 loses one
// slot to the carried row and later pages lose two, so 24 rows give 9 + 8 + 7. For 25 rows, 9 + 8
// + 8 fills page 3, so the totals band needs a fourth page. Adding page sums costs one more slot
// per page: 8 + 7 + 5 = 20.
void ReportPaginationTest::rowsPerPage_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("carriedMode"); // 0 none, 1 carried rows, 2 also page sums
    QTest::addColumn<bool>("summaryTotals");
    QTest::addColumn<QList<int>>("expected");

    QTest::newRow("one page exactly full") << 10 << 0 << false << QList<int>{10};
    QTest::newRow("summary needs its own page") << 10 << 0 << true << QList<int>{10, 0};
    QTest::newRow("summary fits under the rows") << 9 << 0 << true << QList<int>{9};
    QTest::newRow("three pages") << 25 << 0 << false << QList<int>{10, 10, 5};
    QTest::newRow("one row over") << 11 << 0 << false << QList<int>{10, 1};
    // The carried row takes one row at every foot, the brought-forward row one at the top of
    // every page after the first.
    QTest::newRow("carried") << 24 << 1 << true << QList<int>{9, 8, 7};
    QTest::newRow("carried, summary pushed over") << 25 << 1 << true << QList<int>{9, 8, 8, 0};
    QTest::newRow("carried and page sums") << 20 << 2 << false << QList<int>{8, 7, 5};
}

void ReportPaginationTest::rowsPerPage()
{
    QFETCH(int, rows);
    QFETCH(int, carriedMode);
    QFETCH(bool, summaryTotals);
    QFETCH(QList<int>, expected);

    Report report = tableReport(rows);
    // Modes 1 and 2 both turn carried rows on. Only mode 2 adds the page-sum band, by giving it a
    // caption.
    report.carried.enabled = carriedMode > 0;
    if (carriedMode == 2)
        report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    // An empty totals caption is what turns the summary totals band off, as the totalsRows check
    // below confirms.
    if (!summaryTotals)
        report.summary.totalsCaption.clear();

    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QCOMPARE(rowCounts(p), expected);

    // Every row is printed once, in order.
    QList<int> printed;
    // Concatenating every page's row indices must give 0..rows-1 exactly once, which catches both
    // dropped and repeated rows.
    for (const ReportPage &page : p.pages)
        printed << page.rows;
    QCOMPARE(printed.size(), rows);
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed.at(i), i);

    // Counts totals bands across all pages, so a stray one on an earlier page fails the test even
    // if the last page also has one.
    const int totalsRows = [&] {
        int n = 0;
        for (const ReportPage &page : p.pages)
            n += int(itemsOf(page, BandKind::SummaryTotals).size());
        return n;
    }();
    QCOMPARE(totalsRows, summaryTotals ? 1 : 0);
    // When present, the single totals band must be on the last page.
    if (summaryTotals)
        QCOMPARE(itemsOf(p.pages.last(), BandKind::SummaryTotals).size(), 1);
}

// Opening balance in kuruş, whether the grand total includes it, and whether the last page also
// gets the foot bands.
void ReportPaginationTest::carriedTotalsAreRunningSums_data()
{
    QTest::addColumn<qint64>("openingKurus");
    QTest::addColumn<bool>("includeOpening");
    QTest::addColumn<bool>("footOnLastPage");

    QTest::newRow("no opening") << qint64(0) << false << false;
    QTest::newRow("opening carried, not in the grand total") << qint64(123456) << false << false;
    QTest::newRow("opening in the grand total, foot on last page")
        << qint64(123456) << true << true;
}

// Walks the pages, keeping its own running sum, and checks that every brought-forward, page-sum
// and carried value matches it.
void ReportPaginationTest::carriedTotalsAreRunningSums()
{
    QFETCH(qint64, openingKurus);
    QFETCH(bool, includeOpening);
    QFETCH(bool, footOnLastPage);

    Report report = tableReport(40);
    report.carried.enabled = true;
    report.carried.broughtForwardCaption = QStringLiteral("Devreden");
    report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    report.carried.footOnLastPage = footOnLastPage;
    // With onFirstPage set, page 1 also gets a BroughtForward band, so every page is expected to
    // have exactly one.
    report.carried.onFirstPage = true;
    // Only column 2 has an opening value. The two empty Money values keep the index in step with
    // the columns.
    report.carried.opening = {Money(), Money(), Money::fromKurus(openingKurus)};
    report.summary.includeOpening = includeOpening;

    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QVERIFY(p.pageCount() > 2);

    const Money opening = Money::fromKurus(openingKurus);
    // The running sum starts at the opening, so page 1 brings forward the opening. With no opening
    // it brings forward zero.
    Money running = opening;
    for (int i = 0; i < p.pageCount(); ++i) {
        const ReportPage &page = p.pages.at(i);
        const bool last = i == p.pageCount() - 1;

        const auto top = itemsOf(page, BandKind::BroughtForward);
        QCOMPARE(top.size(), 1);
        QCOMPARE(top.first()->caption, QStringLiteral("Devreden"));
        QCOMPARE(top.first()->sums.at(2), running);
        QCOMPARE(page.broughtForward.at(2), running);

        Money pageSum;
        for (int row : page.rows)
            pageSum += rowAmount(report, row);
        // Carried forward is brought forward plus this page's rows. For example, if a page held
        // rows 0 to 2 with opening 123456, the page sum would be 60 and the carried value 123516.
        running += pageSum;
        QCOMPARE(page.pageSums.at(2), pageSum);
        QCOMPARE(page.carriedForward.at(2), running);

        const auto sums = itemsOf(page, BandKind::PageSums);
        const auto carried = itemsOf(page, BandKind::Carried);
        // The foot bands go on every page but the last, and on the last too only when
        // footOnLastPage is set.
        const bool foot = !last || footOnLastPage;
        QCOMPARE(sums.size(), foot ? 1 : 0);
        QCOMPARE(carried.size(), foot ? 1 : 0);
        if (foot) {
            QCOMPARE(sums.first()->sums.at(2), pageSum);
            // No caption was set for the carried band, so this is the caption the Report supplies
            // by default.
            QCOMPARE(carried.first()->caption, QStringLiteral("Nakli Yekün"));
            QCOMPARE(carried.first()->sums.at(2), running);
            // The foot rows come after everything else printed on the page.
            for (const PageItem &item : page.items) {
                // The 1e-9 tolerance absorbs rounding in the millimetre positions, which are built
                // by adding doubles.
                if (isBodyItem(item.kind))
                    QVERIFY(item.topMm + item.heightMm <= sums.first()->topMm + 1e-9);
            }
        }
    }

    Money all;
    for (int row = 0; row < report.rows.size(); ++row)
        all += rowAmount(report, row);
    // 40 rows of 0,10 / 0,20 / 0,30: 13 + 13 + 14 tenths... worked out exactly in kuruş.
    QCOMPARE(all, Money::fromKurus(10 * 14 + 20 * 13 + 30 * 13));
    const auto grand = itemsOf(p.pages.last(), BandKind::SummaryTotals);
    QCOMPARE(grand.size(), 1);
    // includeOpening only decides whether the opening joins the grand total. The carried values
    // above always start from the opening.
    QCOMPARE(grand.first()->sums.at(2), includeOpening ? all + opening : all);
    QCOMPARE(p.grandTotals.at(2), includeOpening ? all + opening : all);
    // The totals cell prints the same text that formatAmount gives for the sum taken as a double.
    QCOMPARE(itemCellText(report, *grand.first(), 2),
             formatAmount((includeOpening ? all + opening : all).toDouble()));
    // Columns that are not summed print nothing in a sum row.
    QCOMPARE(itemCellText(report, *grand.first(), 1), QString());
}

// Groups keyed on column 1, where every description is different, so each row becomes its own
// group with a header and a footer. Along with carried foot rows and a summary line, this puts
// bands at every kind of page break.
void ReportPaginationTest::nothingCrossesThePageFoot()
{
    Report report = tableReport(57);
    report.carried.enabled = true;
    report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    report.carried.footOnLastPage = true;
    report.group.keyColumn = 1;
    report.summary.lines = {QStringLiteral("Son satır")};
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    for (const ReportPage &page : p.pages) {
        for (const PageItem &item : page.items) {
            // Every band must lie between the top of the body and the top of the page-number
            // footer.
            QVERIFY(item.topMm >= p.bodyMm.top() - 1e-9);
            QVERIFY2(item.topMm + item.heightMm <= p.footerTopMm + 1e-9,
                     qPrintable(QStringLiteral("item at %1 mm").arg(item.topMm)));
        }
        // Bands never overlap.
        for (int i = 1; i < page.items.size(); ++i) {
            const PageItem &a = page.items.at(i - 1);
            const PageItem &b = page.items.at(i);
            QVERIFY(a.topMm + a.heightMm <= b.topMm + 1e-9);
        }
    }
}

// An empty report still gets one page carrying the column headings, the page number and a totals
// row that reads zero.
void ReportPaginationTest::emptyReportHasOnePage()
{
    const Report report = tableReport(0);
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QCOMPARE(p.pageCount(), 1);
    QCOMPARE(p.pages.first().footerText, QStringLiteral("Sayfa 1 / 1"));
    QCOMPARE(itemsOf(p.pages.first(), BandKind::ColumnHeadings).size(), 1);
    const auto totals = itemsOf(p.pages.first(), BandKind::SummaryTotals);
    QCOMPARE(totals.size(), 1);
    QCOMPARE(itemCellText(report, *totals.first(), 2), QStringLiteral("0,00"));

    // A report with only fixed header lines, or with nothing at all, also paginates to a single
    // page.
    Report fixed;
    fixed.fixedHeaderLines = {QStringLiteral("SN  Dönem")};
    QCOMPARE(paginate(fixed, ReportMetrics::uniform(kRow)).pageCount(), 1);
    QCOMPARE(paginate(Report(), ReportMetrics::uniform(kRow)).pageCount(), 1);
}

void ReportPaginationTest::pageNumbers_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("expected");

    // With no format set, the default prints the page number and the page count. 25 rows at 10 per
    // page make 3 pages.
    QTest::newRow("first") << QString() << 0 << QStringLiteral("Sayfa 1 / 3");
    QTest::newRow("second") << QString() << 1 << QStringLiteral("Sayfa 2 / 3");
    QTest::newRow("last") << QString() << 2 << QStringLiteral("Sayfa 3 / 3");
    // The custom format gets the page number as %1 and the page count as %2.
    QTest::newRow("own format") << QStringLiteral("%1. sayfa (%2)") << 1
                                << QStringLiteral("2. sayfa (3)");
}

void ReportPaginationTest::pageNumbers()
{
    QFETCH(QString, format);
    QFETCH(int, page);
    QFETCH(QString, expected);
    Report report = tableReport(25);
    if (!format.isEmpty())
        report.pageNumberFormat = format;
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QCOMPARE(p.pageCount(), 3);
    QCOMPARE(p.pages.at(page).footerText, expected);
}

// Groups are lettered A, B, C in order. pageOfLastHeader is the zero-based page on which the last
// group's header lands.
void ReportPaginationTest::groupHeaderKeepsItsFirstRow_data()
{
    QTest::addColumn<QList<int>>("groupSizes");
    QTest::addColumn<int>("pageOfLastHeader");

    // Page: headings, then 10 band rows. 7 rows + header + footer leave exactly one row of
    // room, enough for the next header but not for its first row.
    QTest::newRow("header would end the page") << QList<int>{7, 3} << 1;
    // Group A uses 1 + 6 + 1 = 8 of the 10 slots, which leaves two: room for B's header and its
    // first row.
    QTest::newRow("header and row fit") << QList<int>{6, 3} << 0;
    // Each group takes 3 slots: header, row, footer. Three groups fill 9 slots of a page, so
    // groups 4 to 6 go on page 1 and group 7 on page 2.
    QTest::newRow("many small groups") << QList<int>{1, 1, 1, 1, 1, 1, 1} << 2;
    // Group A takes 27 slots, spread 10 + 10 + 7 over three pages, which leaves page 2 room for
    // B's header and first row.
    QTest::newRow("group longer than a page") << QList<int>{25, 2} << 2;
}

void ReportPaginationTest::groupHeaderKeepsItsFirstRow()
{
    QFETCH(QList<int>, groupSizes);
    QFETCH(int, pageOfLastHeader);

    Report report = tableReport(0);
    // Totals are turned off so the summary band plays no part in where the page breaks fall.
    report.summary.totalsCaption.clear();
    report.group.keyColumn = 1;
    report.group.headerFormat = QStringLiteral("Blok %1");
    for (int g = 0; g < groupSizes.size(); ++g) {
        for (int i = 0; i < groupSizes.at(g); ++i)
            report.addRow(
                {ReportValue(), QStringLiteral("%1").arg(QChar('A' + g)), Money::fromKurus(100)});
    }
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));

    int headers = 0;
    int lastHeaderPage = -1;
    for (int pg = 0; pg < p.pageCount(); ++pg) {
        const QList<PageItem> &items = p.pages.at(pg).items;
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).kind != BandKind::GroupHeader)
                continue;
            ++headers;
            lastHeaderPage = pg;
            // A header is only valid if the next item on the same page is a detail row.
            QVERIFY2(i + 1 < items.size() && items.at(i + 1).kind == BandKind::Detail,
                     qPrintable(QStringLiteral("header alone on page %1").arg(pg + 1)));
        }
    }
    QCOMPARE(headers, groupSizes.size());
    QCOMPARE(lastHeaderPage, pageOfLastHeader);
}

// A 200 mm body keeps everything on one page, so only the grouping itself is under test.
void ReportPaginationTest::groupFootersSumTheirGroup()
{
    Report report = tableReport(0, 200);
    report.group.keyColumn = 1;
    report.group.footerFormat = QStringLiteral("%1 Toplamı");
    const QList<std::pair<QString, qint64>> rows = {
        {QStringLiteral("Gelir"), 10},
        {QStringLiteral("Gelir"), 20},
        {QStringLiteral("Gider"), 5},
        {QStringLiteral("Gelir"), 7}, // a new run of "Gelir"
    };
    for (const auto &[key, kurus] : rows)
        report.addRow({ReportValue(), key, Money::fromKurus(kurus)});

    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QCOMPARE(p.pageCount(), 1);
    const auto headers = itemsOf(p.pages.first(), BandKind::GroupHeader);
    const auto footers = itemsOf(p.pages.first(), BandKind::GroupFooter);
    // Groups are runs of equal consecutive keys, not distinct keys: Gelir, Gelir, Gider, Gelir
    // gives three groups summing 30, 5 and 7.
    QCOMPARE(headers.size(), 3);
    QCOMPARE(footers.size(), 3);
    QCOMPARE(headers.at(1)->caption, QStringLiteral("Gider"));
    QCOMPARE(footers.at(0)->caption, QStringLiteral("Gelir Toplamı"));
    QCOMPARE(footers.at(0)->sums.at(2), Money::fromKurus(30));
    QCOMPARE(footers.at(1)->sums.at(2), Money::fromKurus(5));
    QCOMPARE(footers.at(2)->sums.at(2), Money::fromKurus(7));
    QCOMPARE(p.grandTotals.at(2), Money::fromKurus(42));
}

void ReportPaginationTest::sumsKeptApartByCurrency()
{
    // A group holding TL and USD rows sums each currency on its own line; a group of TL rows
    // prints its one line; the grand totals and the foot bands a line for every currency.
    Report report = tableReport(0, 200);
    // Column 3 holds the currency code that sums are kept apart by.
    report.addColumn(QStringLiteral("PB"), 10).widthInMm = true;
    report.sumKeyColumn = 3;
    report.group.keyColumn = 1;
    report.carried.enabled = true;
    report.carried.pageSumCaption = QStringLiteral("SAYFA TOPLAMI");
    report.carried.footOnLastPage = true;
    const struct
    {
        const char *group;
        qint64 kurus;
        const char *currency;
    } rows[] = {{"Ali", 10, "TL"}, {"Ali", 5, "USD"}, {"Ali", 20, "TL"}, {"Ayşe", 7, "TL"}};
    for (const auto &row : rows) {
        report.addRow({ReportValue(), QString::fromUtf8(row.group), Money::fromKurus(row.kurus),
                       QString::fromLatin1(row.currency)});
    }
    // The total row's EUR amount is neither summed nor listed as a currency.
    report.addTotalRow({ReportValue(), QStringLiteral("Ara"), Money::fromKurus(999), "EUR"});

    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QCOMPARE(p.pageCount(), 1);
    // Keys appear in the order their rows first appear.
    QCOMPARE(p.sumKeys, (QStringList{"TL", "USD"})); // a total row brings no currency
    const auto lines = [&](BandKind kind) {
        QStringList texts;
        for (const PageItem *item : itemsOf(p.pages.first(), kind))
            texts << item->caption + QLatin1Char(' ') + itemCellText(report, *item, 2) +
                         QLatin1Char(' ') + itemCellText(report, *item, 3);
        return texts;
    };
    // Ali's TL rows sum to 10 + 20 = 30 and its USD row gives 5, printed as separate lines. Ayşe
    // has 7 TL. The captions are the Report's defaults.
    QCOMPARE(lines(BandKind::GroupFooter),
             (QStringList{"Toplam 0,30 TL", "Toplam 0,05 USD", "Toplam 0,07 TL"}));
    // Across all rows: TL 30 + 7 = 37 and USD 5. On this single page the page sums and carried
    // values equal the grand totals.
    QCOMPARE(lines(BandKind::SummaryTotals), (QStringList{"TOPLAM 0,37 TL", "TOPLAM 0,05 USD"}));
    QCOMPARE(lines(BandKind::PageSums),
             (QStringList{"SAYFA TOPLAMI 0,37 TL", "SAYFA TOPLAMI 0,05 USD"}));
    QCOMPARE(lines(BandKind::Carried),
             (QStringList{"Nakli Yekün 0,37 TL", "Nakli Yekün 0,05 USD"}));
    // Index 1 of keyedGrandTotals lines up with "USD" at index 1 of sumKeys.
    QCOMPARE(p.keyedGrandTotals.at(1).at(2), Money::fromKurus(5));
    // Nothing sums the currencies together.
    QVERIFY(p.grandTotals.isEmpty());
    QVERIFY(p.pages.first().carriedForward.isEmpty());
}

// A total row gets line number 0 and stays out of the sums, while later rows go on counting from
// where the numbering stopped.
void ReportPaginationTest::totalRowsAreNeitherSummedNorNumbered()
{
    Report report = tableReport(2, 200);
    report.addTotalRow({ReportValue(), QStringLiteral("Ara Toplam"), Money::fromKurus(999)});
    report.addRow({ReportValue(), QStringLiteral("Son"), Money::fromKurus(1)});
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    QCOMPARE(p.lineNumbers, (QList<int>{1, 2, 0, 3}));
    // cellText takes the line number as its third argument. A zero line number prints an empty
    // cell.
    QCOMPARE(report.cellText(3, 0, p.lineNumbers.at(3)), QStringLiteral("3"));
    QCOMPARE(report.cellText(2, 0, p.lineNumbers.at(2)), QString());
    QCOMPARE(report.cellText(2, 2), QStringLiteral("9,99"));
    // The two rows from tableReport give 10 and 20, the last row adds 1, and the total row's 999
    // is left out.
    QCOMPARE(p.grandTotals.at(2), Money::fromKurus(10 + 20 + 1));
}

void ReportPaginationTest::titleOnFirstPagePageHeaderOnEvery()
{
    Report report = tableReport(30);
    report.addTitleText(QStringLiteral("site"), QStringLiteral("Güneş Sitesi"));
    // addTitleText returns the element it adds, so sameLine can be set on it directly. This puts
    // the date on the same line as the site name.
    report
        .addTitleText(QStringLiteral("date"), QStringLiteral("01.02.2024"), 9, false,
                      Qt::AlignRight)
        .sameLine = true;
    report.addTitleText(QStringLiteral("title"), QStringLiteral("BORÇ DURUMU"), 12, true);
    report.addPageHeaderText(QStringLiteral("head"), QStringLiteral("Üye Listesi"));
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));

    QCOMPARE(itemsOf(p.pages.first(), BandKind::TitleElement).size(), 3);
    const auto title = itemsOf(p.pages.first(), BandKind::TitleElement);
    QCOMPARE(title.at(1)->topMm, title.at(0)->topMm); // the date sits beside the name
    // The third title element starts one band below the first line.
    QCOMPARE(title.at(2)->topMm, title.at(0)->topMm + kRow);
    for (int i = 0; i < p.pageCount(); ++i) {
        QCOMPARE(itemsOf(p.pages.at(i), BandKind::TitleElement).size(), i == 0 ? 3 : 0);
        QCOMPARE(itemsOf(p.pages.at(i), BandKind::PageHeaderElement).size(), 1);
        QCOMPARE(itemsOf(p.pages.at(i), BandKind::ColumnHeadings).size(), 1);
    }
    // Two title lines and the page header take three rows from the first page.
    QCOMPARE(p.pages.first().rows.size(), 7);
    // Page 1 holds 12 bands: headings, page number, two title lines and the page header leave 7
    // for rows. Later pages drop the title, which leaves 9.
    QCOMPARE(p.pages.at(1).rows.size(), 9);
}

// linesPerPage of 0 means as many as fit. A larger value is held to what fits, and a smaller one
// caps each page.
void ReportPaginationTest::fixedWidthLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("linesPerPage");
    QTest::addColumn<QList<int>>("expected");

    // The body holds 11 lines of 5 mm under the repeated header line.
    QTest::newRow("as many as fit") << 25 << 0 << QList<int>{11, 11, 3};
    QTest::newRow("fewer per page") << 25 << 10 << QList<int>{10, 10, 5};
    QTest::newRow("more than fit") << 25 << 40 << QList<int>{11, 11, 3};
    QTest::newRow("one line") << 1 << 0 << QList<int>{1};
}

void ReportPaginationTest::fixedWidthLines()
{
    QFETCH(int, lines);
    QFETCH(int, linesPerPage);
    QFETCH(QList<int>, expected);

    Report report;
    // The body is 65 mm, which is 13 bands. The repeated header line and the page-number band take
    // two, which leaves 11 lines.
    report.marginsMm = QMarginsF(10, 10, 10, 297 - 10 - 65);
    report.fixedHeaderLines = {QStringLiteral("SN  Dönem                    Borç")};
    for (int i = 0; i < lines; ++i)
        report.fixedLines << QStringLiteral("%1").arg(i + 1, -4) + QStringLiteral("Ocak 2024");
    report.linesPerPage = linesPerPage;
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));

    QList<int> counts;
    int next = 0;
    for (const ReportPage &page : p.pages) {
        QCOMPARE(itemsOf(page, BandKind::FixedHeaderLine).size(), 1);
        const auto body = itemsOf(page, BandKind::FixedLine);
        for (const PageItem *item : body)
            QCOMPARE(item->index, next++);
        counts << int(body.size());
    }
    QCOMPARE(counts, expected);
    QCOMPARE(next, lines);
}

// Millimetre widths are kept and share columns split whatever is left by weight: (190 - 20) split
// 1 : 3 gives 42.5 and 127.5. When the millimetre widths add up to more than the body, they are
// scaled down to fit, so 150 and 150 become 95 and 95, and the share column gets 0.
void ReportPaginationTest::columnWidths_data()
{
    QTest::addColumn<QList<double>>("widths");
    QTest::addColumn<QList<bool>>("inMm");
    QTest::addColumn<QList<double>>("expected");

    // The body is 190 mm wide.
    QTest::newRow("millimetres and shares")
        << QList<double>{20, 1, 3} << QList<bool>{true, false, false}
        << QList<double>{20, 42.5, 127.5};
    QTest::newRow("millimetres wider than the paper")
        << QList<double>{150, 150, 1} << QList<bool>{true, true, false} << QList<double>{95, 95, 0};
    QTest::newRow("shares only") << QList<double>{1, 1} << QList<bool>{false, false}
                                 << QList<double>{95, 95};
}

void ReportPaginationTest::columnWidths()
{
    QFETCH(QList<double>, widths);
    QFETCH(QList<bool>, inMm);
    QFETCH(QList<double>, expected);
    Report report;
    for (int i = 0; i < widths.size(); ++i)
        report.addColumn(QStringLiteral("K%1").arg(i), widths.at(i)).widthInMm = inMm.at(i);
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    // The first column starts at the 10 mm left margin. Each later column starts where the one
    // before it ended.
    double left = 10;
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(qAbs(p.columnWidthMm.at(i) - expected.at(i)) < 1e-9,
                 qPrintable(QString::number(p.columnWidthMm.at(i))));
        QVERIFY(qAbs(p.columnLeftMm.at(i) - left) < 1e-9);
        left += expected.at(i);
    }
}

void ReportPaginationTest::pageTextHoldsWhatIsPrinted()
{
    Report report = tableReport(25);
    report.carried.enabled = true;
    report.footerText = QStringLiteral("Baskı: 01.02.2024 10:15");
    const ReportPagination p = paginate(report, ReportMetrics::uniform(kRow));
    // With carried rows on, page 1 holds 9 rows, so page 2 prints rows 10 to 17, among them "Satır
    // 12".
    const QString second = pageText(report, p, 1);
    QVERIFY(second.contains(QStringLiteral("Satır 12")));
    // The trailing tab keeps this check from matching "Satır 10" to "Satır 19". Row 1 must only be
    // on page 1.
    QVERIFY(!second.contains(QStringLiteral("Satır 1\t")));
    QVERIFY(second.contains(QStringLiteral("Sayfa 2 / ")));
    QVERIFY(second.contains(QStringLiteral("Nakli Yekün")));
    QVERIFY(second.contains(QStringLiteral("Baskı: 01.02.2024 10:15")));
    QVERIFY(second.contains(QStringLiteral("Açıklama")));
    // Asking for a page beyond the last returns an empty string.
    QCOMPARE(pageText(report, p, 99), QString());
}

// setText fills every element with the given name in both the title and the page header. It
// returns false when no element has that name, and text() reads the value back.
void ReportPaginationTest::namedTexts()
{
    Report report;
    report.addTitleText(QStringLiteral("period"), QString());
    report.addPageHeaderText(QStringLiteral("period"), QString());
    QVERIFY(report.setText(QStringLiteral("period"), QStringLiteral("01.01.2024-31.01.2024")));
    QCOMPARE(report.title.first().text, QStringLiteral("01.01.2024-31.01.2024"));
    QCOMPARE(report.pageHeader.first().text, QStringLiteral("01.01.2024-31.01.2024"));
    QVERIFY(!report.setText(QStringLiteral("missing"), QStringLiteral("x")));
    QCOMPARE(report.text(QStringLiteral("period")), QStringLiteral("01.01.2024-31.01.2024"));
}

// Runs the tests without a GUI application. The .moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(ReportPaginationTest)
#include "tst_reportpagination.moc"
