// The printed balance list and its spreadsheet export, which the screen and the command line
// share: the four printed layouts with their carried totals kept per currency across page
// breaks, and the six export sheets with their per-currency sum formulas.
#include "LibreOfficeSheets.h"
#include "TestSupport.h"
#include "balances/BalanceList.h"
#include "balances/BalanceListExport.h"
#include "balances/BalanceListPrintout.h"
#include "ledger/MovementWriter.h"
#include "report/ReportPagination.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "spreadsheet/SheetReader.h"
#include "spreadsheet/ZipPackage.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// Report date that build() passes to every list; the printed and exported titles open with it in
// day.month.year form.
const QDate kReportDate(2024, 1, 31);
// Printing time handed to balanceListReport; layouts() expects it back in the "PrintedAt" text as
// day.month.year hours:minutes.
const QDateTime kPrinted(QDate(2024, 2, 1), QTime(9, 30));

// Letterhead shared by the printout and the export: the printout joins address, district, city and
// phone with single blanks into "Address", while the export puts the name, the address and "Tel: "
// plus the phone on rows 1 to 3.
SiteLetterhead letterhead()
{
    SiteLetterhead site;
    site.name = QStringLiteral("Deneme Sitesi");
    site.address = QStringLiteral("Çiçek Sok. 3");
    site.district = QStringLiteral("Kadıköy");
    site.city = QStringLiteral("İstanbul");
    site.phone = QStringLiteral("0216 111 22 33");
    return site;
}

// Raw XML of the first worksheet in the written package, searched by exportSheets() for the
// formula text; the result of readSmall is not looked at, so the formula assertions are what show
// an unreadable sheet.
QByteArray sheetXml(const QString &path)
{
    QByteArray xml;
    sheetio::ZipPackage(path).readSmall(QStringLiteral("xl/worksheets/sheet1.xml"), xml);
    return xml;
}

// Sums of the three amount columns of some rows, by currency.
using CurrencySums = QMap<QString, QList<Money>>;

// Adds debit, credit and remaining of the given indices into list.rows, one three-amount list per
// currency, in the same order as the band sums are read; an empty index list gives an empty map.
CurrencySums sumsOf(const BalanceList &list, const QList<int> &rows)
{
    CurrencySums sums;
    for (int i : rows) {
        const BalanceRow &r = list.rows.at(i);
        // operator[] inserts an empty list the first time a currency is seen, so the resize below
        // gives it three zero amounts before adding.
        QList<Money> &s = sums[r.currency];
        // A no-op once the currency's list already has three entries, so earlier sums are kept.
        s.resize(3);
        s[0] += r.debit;
        s[1] += r.credit;
        s[2] += r.remaining();
    }
    return sums;
}

// The sums a band prints, by currency: the items of that kind on the page.
CurrencySums bandSums(const ReportPage &page, BandKind kind, const QList<int> &amountColumns)
{
    // Gathers, per currency key, the chosen amount columns of every item of one band kind on a
    // page, so they can be compared with sumsOf(); a page without that band yields an empty map.
    CurrencySums sums;
    for (const PageItem &item : page.items) {
        if (item.kind != kind)
            continue;
        QList<Money> &s = sums[item.sumKey];
        // A non-empty list here means this band already printed a line for this currency on the
        // page; returning an empty map makes the caller's comparison fail.
        if (!s.isEmpty())
            return {}; // a currency printed twice in one band
        // value() gives a default amount for a column the item has no sum in, so a missing column
        // shows up as a mismatch instead of a crash.
        for (int c : amountColumns)
            s << item.sums.value(c);
    }
    return sums;
}

} // namespace

class BalanceListPrintoutTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void layouts_data();
    void layouts();
    void carriedTotalsAcrossPages_data();
    void carriedTotalsAcrossPages();
    void exportSheets_data();
    void exportSheets();
    void exportFormulasRecalculated();

private:
    // Builds a list from the fixture database for a layout number and an optional currency
    // restriction; on failure it returns an empty list, which the callers' checks then catch.
    BalanceList build(int kind, const QString &currency = {}, bool includeTotals = true);

    // The temporary program folder and the storage opened in it are set up once in initTestCase
    // and shared by every test slot.
    test::TempProgramFolder m_folder;
    Storage m_storage;
};

void BalanceListPrintoutTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Set before the storage is opened, so the storage opens inside the temporary folder.
    setProgramFolder(m_folder.path());
    QVERIFY(m_storage.open().ok());
    SiteRecord site;
    site.set("firma_kodu", QStringLiteral("S1"));
    site.set("firma_unvani_1", QStringLiteral("Deneme Sitesi"));
    QVERIFY(SiteDirectory(m_storage).createSite(site).ok());
    // The site must be selected before ana() is used, because the registry and ledger rows below
    // go into that site's database.
    QVERIFY(m_storage.selectSite(QStringLiteral("S1")).ok());
    const QSqlDatabase db = m_storage.ana();
    // Flat 1 has an owner, a resident, an ID number and a mobile phone, which the export's first
    // row shows; flat 2 has no resident, which leaves its resident cells empty.
    insert(db, QStringLiteral("siciltablo"),
           {{"sicil_kodu", 1},
            {"adi", "Ali"},
            {"soyadi", "Yılmaz"},
            {"oturan_adi", "Veli"},
            {"oturan_soyadi", "Kaya"},
            {"blok", "A"},
            {"dairesi", "1"},
            {"dis_kapi_numarasi", "5"},
            {"tc_kimlik", "11111111110"},
            {"ceptel", "0532 111 11 11"}});
    insert(db, QStringLiteral("siciltablo"),
           {{"sicil_kodu", 2},
            {"adi", "Ayşe"},
            {"soyadi", "Şen"},
            {"blok", "B"},
            {"dairesi", "2"},
            {"dis_kapi_numarasi", "7"}});
    // One ledger line of the fixture: flat, holder text, amounts, currency and transaction type.
    struct Entry
    {
        int flat;
        const char *holder;
        double debit, credit;
        const char *currency;
        const char *type;
    };
    // One amount a movement, as the writers store them.
    const Entry entries[] = {
        {1, "Ali Yılmaz", 100, 0, "TL", "Aidat"}, {1, "Ali Yılmaz", 0, 40, "TL", "Aidat"},
        {1, "Ali Yılmaz", 30, 0, "USD", "Aidat"}, {1, "Ali Yılmaz", 0, 10, "USD", "Aidat"},
        {2, "Ayşe Şen", 50.25, 0, "TL", "Aidat"}, {2, "Ayşe Şen", 20, 0, "TL", "Su"}};
    // Every movement falls before the report date, so all six count. Per flat and currency this
    // gives flat 1 TL 100/40, flat 1 USD 30/10 and flat 2 TL 70,25/0, so the TL totals are 170,25,
    // 40 and 130,25 and the USD totals 30, 10 and 20.
    for (const Entry &e : entries) {
        LedgerMovement m;
        m.flatNumber = e.flat;
        m.holder = QString::fromUtf8(e.holder);
        m.date = QDate(2024, 1, 10);
        // Amounts are given as doubles (50.25) and turned into Money here, which is how 50,25 and
        // 170,25 reach the sums.
        m.debit = Money::fromDouble(e.debit);
        m.credit = Money::fromDouble(e.credit);
        m.currency = QString::fromLatin1(e.currency);
        m.type = QString::fromUtf8(e.type);
        appendMovement(db, m);
    }
}

// Layout numbers are dereferenced without a check, so only numbers that balanceKindFromNumber
// accepts (the tests use 1 to 6) may be passed.
BalanceList BalanceListPrintoutTest::build(int kind, const QString &currency, bool includeTotals)
{
    BalanceListSettings settings;
    settings.reportDate = kReportDate;
    settings.kind = *balanceKindFromNumber(kind);
    // The restriction is ticked only when a currency is given; the same pair is built again for
    // the report and the export so all three agree.
    settings.currency = {!currency.isEmpty(), currency};
    settings.includeTotals = includeTotals;
    BalanceList list;
    if (!test::succeeded(buildBalanceList(m_storage.ana(), settings, list)))
        return {};
    return list;
}

// For each layout the printed column captions and the first account row as the page shows it, with
// amounts in two decimals and a decimal comma.
void BalanceListPrintoutTest::layouts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("currency"); // the "PB" restriction; empty: not ticked
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("firstRow"); // as printed

    // Layout 1 without a restriction: its first row is flat 1's TL account, which comes before the
    // USD one.
    QTest::newRow("1") << 1 << QString()
                       << QStringList{"SN",    "Blok",    "Daire",       "KAYIT NO", "ADI SOYADI",
                                      "BORCU", "ÖDEMESİ", "KALAN BORCU", "PB"}
                       << QStringList{"1",      "A",     "1",     "1", "Ali Yılmaz",
                                      "100,00", "40,00", "60,00", "TL"};
    // With USD ticked only flat 1's USD account is left, so 30,00 less 10,00 gives 20,00.
    QTest::newRow("2, USD") << 2 << QStringLiteral("USD")
                            << QStringList{"ÜYE NO",      "ADI SOYADI", "BORCU",     "ÖDEMESİ",
                                           "KALAN BORCU", "PB",         "GELİR TÜRÜ"}
                            << QStringList{"1",     "Ali Yılmaz", "30,00", "10,00",
                                           "20,00", "USD",        "Aidat"};
    QTest::newRow("3") << 3 << QString() << QStringList{"KAYIT NO",     "Blok",           "Daire",
                                                        "DAİRE SAHİBİ", "DAİREDE OTURAN", "BORCU",
                                                        "ÖDEMESİ",      "KALAN BORCU",    "PB",
                                                        "GELİR TÜRÜ"}
                       << QStringList{"1",      "A",     "1",     "Ali Yılmaz", "Veli Kaya",
                                      "100,00", "40,00", "60,00", "TL",         "Aidat"};
    QTest::newRow("4, TL") << 4 << QStringLiteral("TL")
                           << QStringList{"ÜYE NO", "DAİRE SAHİBİ", "DAİREDE OTURAN",
                                          "BORCU",  "ÖDEMESİ",      "KALAN BORCU",
                                          "PB"}
                           << QStringList{"1",     "Ali Yılmaz", "Veli Kaya", "100,00",
                                          "40,00", "60,00",      "TL"};
    // The pivots print nothing.
    QTest::newRow("5") << 5 << QString() << QStringList() << QStringList();
    // Layouts 5 and 6 give no report at all, with or without a currency, so both expected lists
    // are empty.
    QTest::newRow("6") << 6 << QStringLiteral("TL") << QStringList() << QStringList();
}

void BalanceListPrintoutTest::layouts()
{
    QFETCH(int, kind);
    QFETCH(QString, currency);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, firstRow);
    // Built with its total rows (as the command line's CSV is): the printout still leaves
    // them out and sums the accounts itself.
    const BalanceList list = build(kind, currency);
    QVERIFY(!list.rows.isEmpty());
    // The optional result is empty for the layouts that have no printout.
    const auto report =
        balanceListReport(list, {!currency.isEmpty(), currency}, letterhead(), kPrinted);
    QCOMPARE(report.has_value(), !captions.isEmpty());
    if (!report)
        return;

    QStringList printedCaptions;
    for (const ReportColumn &c : report->columns)
        printedCaptions << c.caption;
    QCOMPARE(printedCaptions, captions);
    QCOMPARE(report->previewTitle, QStringLiteral("Tolvek Rapor Önizleme - Hesap Hareket Raporu"));
    QCOMPARE(report->text(QStringLiteral("firma_unvani_1")), QStringLiteral("Deneme Sitesi"));
    // Address parts joined by single blanks, the phone last.
    QCOMPARE(report->text(QStringLiteral("Address")),
             QStringLiteral("Çiçek Sok. 3 Kadıköy İstanbul 0216 111 22 33"));
    QCOMPARE(report->text(QStringLiteral("PrintedAt")), QStringLiteral("01.02.2024 09:30"));
    // The title ends in the ticked currency, or in "TÜM PB" when none is ticked.
    QCOMPARE(report->text(QStringLiteral("Title")),
             QStringLiteral("31.01.2024 TARİHLİ ÜYE HESAP BAKİYELERİ - ") +
                 (currency.isEmpty() ? QStringLiteral("TÜM PB") : currency));

    // Counts only account rows; rows flagged total are the ones the printout must leave out.
    int accounts = 0;
    for (const BalanceRow &row : list.rows)
        accounts += row.total ? 0 : 1;
    // Guards the next comparison: if the built list had no total rows, an equal count would prove
    // nothing.
    QVERIFY(accounts < list.rows.size()); // the list had total rows to leave out
    QCOMPARE(report->rows.size(), accounts);
    // The SN column prints a running line number, which cellText takes from the pagination rather
    // than from the row, so the first row is read with the first line number.
    const ReportPagination p = paginate(*report, ReportMetrics::uniform(5));
    QStringList first;
    for (int c = 0; c < report->columns.size(); ++c)
        first << report->cellText(0, c, p.lineNumbers.at(0));
    QCOMPARE(first, firstRow);
}

// Row counts, the USD rhythm and how many account rows each page should hold.
void BalanceListPrintoutTest::carriedTotalsAcrossPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("usdEvery"); // every n-th row in USD; 0: TL only
    QTest::addColumn<QList<int>>("rowsPerPage");

    // With every band 10 mm high on A4 (277 mm inside the margins, 10 mm page number band):
    // page 1 holds the three title lines, the headings and "NAKLİ YEKÜN" above and "SAYFA
    // TOPLAMI" and "GENEL TOPLAM" at its foot, leaving 19 lines; later pages 22. Two currencies
    // print two lines of each sum band: 16 lines on page 1, 19 later. "TOPLAM" takes a line
    // for each currency after the last row.
    QTest::newRow("fits one page with its TOPLAM") << 18 << 0 << QList<int>{18};
    // 19 rows take all of page 1, so the TOPLAM line starts a second page that has no rows.
    QTest::newRow("rows fill page 1, TOPLAM on page 2") << 19 << 0 << QList<int>{19, 0};
    QTest::newRow("one row over") << 20 << 0 << QList<int>{19, 1};
    // 19 on page 1, 22 on page 2, and the remaining 5 with the TOPLAM line on page 3.
    QTest::newRow("three pages") << 46 << 0 << QList<int>{19, 22, 5};
    // Every third row is USD, so page 1 holds 16 rows and page 2 19; the last 5 and two TOPLAM
    // lines fit on page 3.
    QTest::newRow("two currencies, three pages") << 40 << 3 << QList<int>{16, 19, 5};
    // 16 plus 19 rows use up both pages, so the two TOPLAM lines go to a third page with no rows.
    QTest::newRow("two currencies, TOPLAM split off") << 35 << 4 << QList<int>{16, 19, 0};
    // Only row 17 is USD, yet page 1 already holds just 16 rows: its bands carry a zero USD line
    // because the list has USD somewhere.
    QTest::newRow("USD first seen on page 2") << 20 << 17 << QList<int>{16, 4};
}

void BalanceListPrintoutTest::carriedTotalsAcrossPages()
{
    QFETCH(int, rows);
    QFETCH(int, usdEvery);
    QFETCH(QList<int>, rowsPerPage);

    BalanceList list;
    list.kind = BalanceListKind::GeneralFlat;
    list.reportDate = kReportDate;
    // Each row's debit grows by 1,37 from 100,00 and its credit cycles through 0 to 124,00 in
    // steps of 31,00; for i = 2 that is 10274 and 6200 kuruş, so sums differ from page to page.
    for (int i = 0; i < rows; ++i) {
        BalanceRow r;
        r.flatNumber = i + 1;
        r.owner = QStringLiteral("Sahip %1").arg(i + 1);
        r.currency =
            usdEvery > 0 && (i + 1) % usdEvery == 0 ? QStringLiteral("USD") : QStringLiteral("TL");
        r.debit = Money::fromKurus(10000 + 137 * i);
        r.credit = Money::fromKurus(3100 * (i % 5));
        list.rows << r;
    }
    // Two currencies only when at least one row number reaches a multiple of usdEvery; 20 rows
    // with every 17th gives exactly one USD row.
    const bool twoCurrencies = usdEvery > 0 && rows >= usdEvery;
    // No restriction, so every currency of the list prints and each band needs a line per
    // currency.
    const auto report = balanceListReport(list, {}, letterhead(), kPrinted);
    QVERIFY(report);
    const QList<int> amounts{3, 4, 5}; // BORCU, ÖDEMESİ, KALAN BORCU of kind 4
    // Column 6 being PB confirms the layout that the amount indices above assume.
    QCOMPARE(report->columns.at(6).caption, QStringLiteral("PB"));
    // Every band 10 mm high, the figure the row counts in the data are worked out from.
    const ReportPagination p = paginate(*report, ReportMetrics::uniform(10));

    // page.rows holds indices into list.rows, so its size is the page's account count and the same
    // indices feed sumsOf().
    QList<int> printed;
    for (const ReportPage &page : p.pages)
        printed << int(page.rows.size());
    QCOMPARE(printed, rowsPerPage);

    // Every currency of the list on every band, and no sums of different currencies added.
    const QStringList currencies =
        twoCurrencies ? QStringList{"TL", "USD"} : QStringList{QStringLiteral("TL")};
    // Expected bands list every currency of the list, at zero where no row of it has appeared yet.
    const auto zeros = [&] {
        CurrencySums z;
        for (const QString &c : currencies)
            z[c] = QList<Money>(3);
        return z;
    };
    // Lays the actual sums over the zero lines, so a currency with rows replaces its zeros and one
    // without keeps them.
    const auto withZeros = [&](CurrencySums sums) {
        CurrencySums all = zeros();
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            all[it.key()] = it.value();
        return all;
    };

    // Indices of the rows printed on earlier pages, grown one page at a time.
    QList<int> before;
    for (int k = 0; k < p.pageCount(); ++k) {
        const ReportPage &page = p.pages.at(k);
        const QList<int> upTo = before + page.rows;
        // "NAKLİ YEKÜN": the pages before (0 on page 1); "SAYFA TOPLAMI": this page;
        // "GENEL TOPLAM": the pages up to this one.
        QCOMPARE(bandSums(page, BandKind::BroughtForward, amounts),
                 withZeros(sumsOf(list, before)));
        QCOMPARE(bandSums(page, BandKind::PageSums, amounts), withZeros(sumsOf(list, page.rows)));
        QCOMPARE(bandSums(page, BandKind::Carried, amounts), withZeros(sumsOf(list, upTo)));
        for (const PageItem &item : page.items) {
            if (item.kind == BandKind::BroughtForward)
                QCOMPARE(item.caption, QStringLiteral("NAKLİ YEKÜN"));
            else if (item.kind == BandKind::PageSums)
                QCOMPARE(item.caption, QStringLiteral("SAYFA TOPLAMI"));
            else if (item.kind == BandKind::Carried)
                QCOMPARE(item.caption, QStringLiteral("GENEL TOPLAM"));
        }
        // The pages so far become the next page's brought-forward part.
        before = upTo;
    }
    // On the last page "GENEL TOPLAM" is the list's total, the last row included, and so is
    // "TOPLAM" after the last row.
    QList<int> all;
    for (int i = 0; i < rows; ++i)
        all << i;
    // Every currency has rows here, so this map has no zero lines and equals the last page's
    // carried band directly.
    const CurrencySums listTotal = sumsOf(list, all);
    QCOMPARE(bandSums(p.pages.last(), BandKind::Carried, amounts), listTotal);
    // TOPLAM may land on a page after the last row, so every page is searched and whatever lines
    // are found are kept.
    CurrencySums toplam;
    for (const ReportPage &page : p.pages) {
        const CurrencySums onPage = bandSums(page, BandKind::SummaryTotals, amounts);
        for (auto it = onPage.cbegin(); it != onPage.cend(); ++it)
            toplam[it.key()] = it.value();
    }
    QCOMPARE(toplam, listTotal);
    // The printed page shows the currency beside each line's sums.
    const QString lastPage = pageText(*report, p, p.pageCount() - 1);
    // After the caption comes a line break and three tabs, so the TL debit total stands at column
    // index 3, under BORCU.
    QVERIFY2(lastPage.contains(QStringLiteral("GENEL TOPLAM\n\t\t\t") +
                               listTotal.value("TL").at(0).toText()),
             qPrintable(lastPage));
    // A tab followed by USD shows only where a USD line is printed, so it must be absent for
    // TL-only lists.
    QCOMPARE(lastPage.contains(QStringLiteral("\tUSD")), twoCurrencies);
}

// Rows 1 to 3 are the letterhead, 4 the title, 5 blank, 6 the headings and 7 the first data row;
// the total lines follow one blank row after the data.
void BalanceListPrintoutTest::exportSheets_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headings"); // row 6 from A
    QTest::addColumn<QStringList>("firstRow"); // row 7 from A
    QTest::addColumn<int>("totalRow");
    QTest::addColumn<QStringList>("totals");   // the total rows from the label column on
    QTest::addColumn<QStringList>("formulas"); // in the sheet's XML

    const QStringList kind1{"Sıra No", "Üye No",  "Dış Kapı",    "Blok", "Daire",     "Adı Soyadı",
                            "Borcu",   "Ödemesi", "Kalan Borcu", "PB",   "Sahibi TC", "Oturan TC"};
    QTest::newRow("1, two currencies")
        << 1 << QString()
        << "31.01.2024 Tarihi İtibarı İle Üye Hesap Bakiyeleri - Tüm Para Birimleri" << kind1
        << QStringList{"1",   "1",  "5",  "A",  "1",          "Ali Yılmaz",
                       "100", "40", "60", "TL", "11111111110"}
        << 11 << QStringList{"TOPLAM TUTARLAR", "170,25", "40", "130,25", "TL",
                             "TOPLAM TUTARLAR", "30",     "10", "20",     "USD"}
        << QStringList{"SUMIF(J7:J9,\"TL\",G7:G9)", "SUMIF(J7:J9,\"USD\",I7:I9)"};
    // With TL ticked only rows 7 and 8 remain, so totals start at row 10 and a plain SUM is used;
    // the currency cell beside them is empty.
    QTest::newRow("1, TL only") << 1 << QStringLiteral("TL")
                                << "31.01.2024 Tarihi İtibarı İle Üye Hesap Bakiyeleri - TL"
                                << kind1
                                << QStringList{"1",   "1",  "5",  "A",  "1",          "Ali Yılmaz",
                                               "100", "40", "60", "TL", "11111111110"}
                                << 10
                                << QStringList{"TOPLAM TUTARLAR", "170,25", "40", "130,25", ""}
                                << QStringList{"SUM(G7:G8)", "SUM(I7:I8)"};
    // The currency stands in K without a heading.
    QTest::newRow("4, two currencies")
        << 4 << QString()
        << "31.01.2024 Tarihi İtibarı İle Tüm Daire Hesap Bakiyeleri - Tüm Para Birimleri"
        << QStringList{"Sıra No",        "Üye No", "Dış Kapı",
                       "Blok",           "Daire",  "Daire Sahibi",
                       "Dairede Oturan", "Borcu",  "Ödemesi",
                       "Kalan Borcu",    "",       "Sahibi Telefon",
                       "Oturan Telefon"}
        << QStringList{"1",         "1",   "5",  "A",  "1",  "Ali Yılmaz",
                       "Veli Kaya", "100", "40", "60", "TL", "0532 111 11 11"}
        << 11 << QStringList{"TOPLAM TUTARLAR", "170,25", "40", "130,25", "TL",
                             "TOPLAM TUTARLAR", "30",     "10", "20",     "USD"}
        << QStringList{"SUMIF(K7:K9,\"TL\",H7:H9)", "SUMIF(K7:K9,\"USD\",J7:J9)"};
    // One column a transaction type, each totalled, and nothing beyond them.
    QTest::newRow("6, two currencies")
        << 6 << QString()
        << "31.01.2024 Tarihi İtibarı İle Üye Hesap Gelir Türlü Bakiyeleri - Tüm Para Birimleri"
        << QStringList{"Sıra No",      "Üye No",         "Dış Kapı", "Blok", "Daire",
                       "Daire Sahibi", "Dairede Oturan", "Aidat",    "Su",   "PB"}
        << QStringList{"1", "1", "5", "A", "1", "Ali Yılmaz", "Veli Kaya", "60", "0", "TL"} << 11
        << QStringList{"TOPLAM TUTARLAR", "110,25", "20", "TL",  "",
                       "TOPLAM TUTARLAR", "20",     "0",  "USD", ""}
        << QStringList{"SUMIF(J7:J9,\"TL\",H7:H9)", "SUMIF(J7:J9,\"USD\",I7:I9)"};
}

void BalanceListPrintoutTest::exportSheets()
{
    QFETCH(int, kind);
    QFETCH(QString, currency);
    QFETCH(QString, title);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, firstRow);
    QFETCH(int, totalRow);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, formulas);

    // Same fixture and restriction pair as the printout, written to a temporary file that goes
    // when the directory does.
    const BalanceList list = build(kind, currency);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bakiye.xlsx"));
    QVERIFY(test::succeeded(
        writeBalanceListExport(path, list, {!currency.isEmpty(), currency}, letterhead())));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));

    QCOMPARE(grid.cell(1, 1), QStringLiteral("Deneme Sitesi"));
    QCOMPARE(grid.cell(2, 1), QStringLiteral("Çiçek Sok. 3"));
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Tel: 0216 111 22 33"));
    QCOMPARE(grid.cell(4, 1), title);
    QVERIFY(grid.cell(5, 1).isEmpty());
    QCOMPARE(grid.row(6).mid(0, headings.size()), headings);
    // The cell right of the last heading must be empty, so no extra column is written.
    QVERIFY(grid.cell(6, int(headings.size()) + 1).isEmpty());
    QCOMPARE(grid.row(7).mid(0, firstRow.size()), firstRow);
    // The running number and the flat number go on over the data; total rows are not data.
    QCOMPARE(grid.cell(8, 1), QStringLiteral("2"));
    // The row just above the totals is the blank separator.
    QVERIFY(grid.cell(totalRow - 1, 1).isEmpty());
    // The last data row belongs to flat 2 in both the two-currency and the TL-only case.
    QCOMPARE(grid.cell(totalRow - 2, 2), QStringLiteral("2"));

    // The label column, then the amounts and the currency (the same five cells wide in
    // these layouts), one line per currency.
    const int label = isHolderKind(list.kind) ? 6 : 7;
    const int width = 5;
    // Two currency lines when no currency is ticked, one when it is.
    const int lines = int(totals.size()) / width;
    QStringList shown;
    for (int r = totalRow; r < totalRow + lines; ++r) {
        for (int c = label; c < label + width; ++c)
            shown << grid.cell(r, c);
    }
    QCOMPARE(shown, totals);
    // Nothing is written below the last currency line.
    QVERIFY(grid.cell(totalRow + lines, label).isEmpty());

    const QByteArray xml = sheetXml(path);
    for (const QString &formula : formulas)
        QVERIFY2(xml.contains("<f>" + formula.toUtf8() + "</f>"), xml.constData());
    // Only the type columns there are carry formulas: nothing right of the last amount.
    QCOMPARE(int(xml.count("<f>")), (kind == 6 ? 2 : 3) * lines);
}

// Needs soffice; recalculatedRows writes the recalculated rows as text, so the values checked are
// the formulas' results, not values stored with them.
void BalanceListPrintoutTest::exportFormulasRecalculated()
{
    // LibreOffice, recalculating every formula, gets the sums each currency's line shows.
    if (sheettest::sofficeProgram().isEmpty())
        QSKIP("LibreOffice is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("daire.xlsx"));
    QVERIFY(test::succeeded(writeBalanceListExport(path, build(4), {}, letterhead())));
    QString error;
    QList<QStringList> lines;
    QVERIFY2(sheettest::recalculatedRows(path, dir.path(), &lines, &error), qPrintable(error));
    // At least 12 rows, so that both total lines below can be read.
    QVERIFY(lines.size() >= 12);
    // Sheet rows count from 1, the list from 0.
    const auto cells = [&](int row) { return lines.at(row - 1); };
    // mid(6, 5) starts at G, layout 4's label column.
    QCOMPARE(cells(11).mid(6, 5), (QStringList{"TOPLAM TUTARLAR", "170,25", "40", "130,25", "TL"}));
    QCOMPARE(cells(12).mid(6, 5), (QStringList{"TOPLAM TUTARLAR", "30", "10", "20", "USD"}));
}

QTEST_GUILESS_MAIN(BalanceListPrintoutTest)
#include "tst_balancelistprintout.moc"
