// The report by transaction type: collections and payments per type and currency, the
// currency filter, the detail of a type (also of the movements without one, NULL or empty)
// and the print choices' totals kept per currency.
#include "CashReportSite.h"
#include "cash/reports/CashTypeReport.h"
#include "cash/reports/CashTypeReportPrints.h"
#include "report/ReportPagination.h"

#include <QtTest>

using namespace dalvira;
using namespace dalvira::test;

namespace {

// Every print builder gets this fixed print time, so the printed reports do not depend on the
// clock.
const QDateTime kPrinted(QDate(2024, 4, 2), QTime(9, 30));

// Turns each amount into "type|currency|amount", with the amount written as text, so a whole list
// can be checked with one QCOMPARE. A movement with no type gives a line that starts with "|", as
// in "|TL|100,00".
QStringList lines(const QList<CashTypeAmount> &amounts)
{
    QStringList result;
    for (const CashTypeAmount &a : amounts)
        result << a.type + QLatin1Char('|') + a.currency + QLatin1Char('|') + a.amount.toText();
    return result;
}

} // namespace

class CashTypeReportTest : public QObject
{
    Q_OBJECT

private slots:
    // The test requires fill() to return an empty string. Any other text fails here and is shown
    // as the mismatch.
    void initTestCase() { QCOMPARE(m_site.fill(), QString()); }

    // For "Hepsi", TL collections are 100,00 + 1.000,00 = 1.100,00 and the TL balance is 1.100,00
    // − 250,25 = 849,75. USD has no payments, so its balance stays 100,00. Totals are joined with
    // "\n", one line per currency. With one currency chosen, the currency name is left out. EUR
    // has no movements, so both lists are empty and the totals read ",00".
    void sumsPerTypeAndCurrency_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("collections");
        QTest::addColumn<QStringList>("payments");
        QTest::addColumn<QString>("collected");
        QTest::addColumn<QString>("balance");
        QTest::newRow("Hepsi") << "Hepsi"
                               << QStringList{"|TL|100,00", "Aidat|TL|1.000,00", "Aidat|USD|100,00"}
                               << QStringList{"Temizlik|TL|250,25"} << "1.100,00 TL\n100,00 USD"
                               << "849,75 TL\n100,00 USD";
        QTest::newRow("TL") << "TL" << QStringList{"|TL|100,00", "Aidat|TL|1.000,00"}
                            << QStringList{"Temizlik|TL|250,25"} << "1.100,00"
                            << "849,75";
        QTest::newRow("EUR") << "EUR" << QStringList{} << QStringList{} << ",00"
                             << ",00";
    }
    void sumsPerTypeAndCurrency()
    {
        QFETCH(QString, currency);
        QFETCH(QStringList, collections);
        QFETCH(QStringList, payments);
        QFETCH(QString, collected);
        QFETCH(QString, balance);
        // The row's currency text goes through currencyChoice. The period is all of March 2024.
        const ResultOf<CashTypeReport> report = buildCashTypeReport(
            m_site.ana(), QDate(2024, 3, 1), QDate(2024, 3, 31), currencyChoice(currency));
        QVERIFY2(report.ok(), qPrintable(report.message()));
        // The order is checked too: the untyped row comes first, then Aidat in TL, then Aidat in
        // USD.
        QCOMPARE(lines(report->collections), collections);
        QCOMPARE(lines(report->payments), payments);
        QCOMPARE(currencyAmountsText(report->collected()), collected);
        QCOMPARE(currencyAmountsText(report->balance()), balance);
    }

    // The empty type's detail finds a NULL type and an empty one alike.
    void detailOfType_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("no type") << int(CashSide::Collections) << ""
                                 << "Hepsi" << QStringList{"Türsüz", "Boş türlü"};
        // The two rows come back in date order: the USD row is dated 04.03 and the TL row 09.03,
        // as detailPrint shows.
        QTest::newRow("Aidat, every currency")
            << int(CashSide::Collections) << "Aidat"
            << "Hepsi" << QStringList{"Dövizle aidat", "Mart aidatı"};
        QTest::newRow("Aidat in USD") << int(CashSide::Collections) << "Aidat"
                                      << "USD" << QStringList{"Dövizle aidat"};
        // On the payments side, the single Temizlik row keeps the ';' inside its description.
        QTest::newRow("payments") << int(CashSide::Payments) << "Temizlik"
                                  << "Hepsi" << QStringList{"Temizlik; deterjan"};
        // Temizlik appears only among payments, so asking for it on the collections side finds
        // nothing. The side filters rows as well as the type does.
        QTest::newRow("collections of a payment type") << int(CashSide::Collections) << "Temizlik"
                                                       << "Hepsi" << QStringList{};
    }
    void detailOfType()
    {
        QFETCH(int, side);
        QFETCH(QString, type);
        QFETCH(QString, currency);
        QFETCH(QStringList, descriptions);
        // This slot sets every field of the request. detailPrint leaves side and currency at their
        // defaults.
        CashTypeDetailRequest request;
        request.side = CashSide(side);
        request.from = QDate(2024, 3, 1);
        request.to = QDate(2024, 3, 31);
        request.type = type;
        request.currency = currencyChoice(currency);
        const ResultOf<QList<CashMovementRow>> rows = loadCashTypeDetail(m_site.ana(), request);
        QVERIFY2(rows.ok(), qPrintable(rows.message()));
        QStringList shown;
        for (const CashMovementRow &row : rows.value())
            shown << row.description;
        QCOMPARE(shown, descriptions);
    }

    void summaryPrints()
    {
        // std::nullopt applies no currency filter, so this is the same data as the "Hepsi" row
        // above.
        const CashTypeReport report = march(std::nullopt);
        const Report collections =
            cashTypeSummaryReport(report, CashSide::Collections, SiteLetterhead{}, kPrinted);
        QCOMPARE(collections.text(QStringLiteral("Title")), QStringLiteral("TAHSİLATLAR"));
        QCOMPARE(collections.text(QStringLiteral("Period")),
                 QStringLiteral("DÖNEM TAHSİLATLARI ( 1/3/2024 - 31/3/2024 )"));
        const QStringList c = printedLines(collections);
        // Printed lines are tab-separated: sequence number, type, amount, currency. The untyped
        // movement prints an empty type column.
        QVERIFY(c.contains("1\t\t100,00\tTL"));
        QVERIFY(c.contains("3\tAidat\t100,00\tUSD"));
        // The period total is printed once per currency, not as one sum across currencies.
        QVERIFY(c.contains("\tDÖNEM TAHSİLAT TUTARI\t1.100,00\tTL"));
        QVERIFY(c.contains("\tDÖNEM TAHSİLAT TUTARI\t100,00\tUSD"));

        const Report payments =
            cashTypeSummaryReport(report, CashSide::Payments, SiteLetterhead{}, kPrinted);
        QCOMPARE(payments.text(QStringLiteral("Title")), QStringLiteral("YAPILAN ÖDEMELER"));
        QCOMPARE(payments.text(QStringLiteral("Period")),
                 QStringLiteral("DÖNEM ÖDEMELERİ ( 1/3/2024 - 31/3/2024 )"));
        QVERIFY(printedLines(payments).contains("\tDÖNEM ÖDEME TUTARI\t250,25\tTL"));

        const QStringList both =
            printedLines(cashTypeCombinedReport(report, SiteLetterhead{}, kPrinted));
        // The combined print pairs payments on the left with collections on the right, row by row.
        // Temizlik sits beside the first collection, the untyped 100,00 TL. The third collection
        // (Aidat USD) has nothing on the left, so its payment columns are empty.
        QVERIFY(both.contains("Temizlik\t250,25\tTL\t\t100,00\tTL"));
        QVERIFY(both.contains("\t\t\tAidat\t100,00\tUSD"));
        QVERIFY(both.contains("DÖNEM TAHSİLAT/ÖDEME TOPLAM TUTARLARI\t250,25\tTL\t\t1.100,00\tTL"));
        // The difference is collections minus payments for each currency: 1.100,00 − 250,25 =
        // 849,75 TL. USD has no payments, so its difference is 100,00.
        QVERIFY(both.contains("DÖNEM TAHSİLAT/ÖDEME FARKI\t\t\t\t849,75\tTL"));
        QVERIFY(both.contains("DÖNEM TAHSİLAT/ÖDEME FARKI\t\t\t\t100,00\tUSD"));
    }

    void detailPrint()
    {
        // Side and currency stay at their defaults. The expected lines hold Aidat collections in
        // both TL and USD.
        CashTypeDetailRequest request;
        request.from = QDate(2024, 3, 1);
        request.to = QDate(2024, 3, 31);
        request.type = QStringLiteral("Aidat");
        const ResultOf<QList<CashMovementRow>> rows = loadCashTypeDetail(m_site.ana(), request);
        QVERIFY(rows.ok());
        // The header is built from the side, the type and the period. The letterhead is empty.
        const Report report = cashTypeDetailReport(
            rows.value(), {CashSide::Collections, request.type, request.from, request.to},
            SiteLetterhead{}, kPrinted);
        // In the detail print, Title holds the side's heading, Period holds the type, and
        // ReportDate holds the date range.
        QCOMPARE(report.text(QStringLiteral("Title")), QStringLiteral("DÖNEM TAHSİLATLARI"));
        QCOMPARE(report.text(QStringLiteral("Period")), QStringLiteral("Aidat"));
        QCOMPARE(report.text(QStringLiteral("ReportDate")),
                 QStringLiteral("Rapor Tarihi: 1/3/2024 - 31/3/2024"));
        const QStringList lines = printedLines(report);
        // Columns are: number, date, amount, description, currency, and rate with five decimals,
        // followed by one more column.
        QVERIFY(lines.contains("1\t04.03.2024\t100,00\tDövizle aidat\tUSD\t32,50000\t"));
        QVERIFY(lines.contains("2\t09.03.2024\t1.000,00\tMart aidatı\tTL\t1,00000\tT-2"));
        // The detail print gives one TOPLAM TUTAR line for each currency.
        QVERIFY(lines.contains("\tTOPLAM TUTAR\t1.000,00\t\tTL\t\t"));
        QVERIFY(lines.contains("\tTOPLAM TUTAR\t100,00\t\tUSD\t\t"));
    }

private:
    // When the build fails, this returns a default CashTypeReport. summaryPrints then fails on
    // missing lines, and the build's error message is not shown.
    CashTypeReport march(const std::optional<QString> &currency)
    {
        const ResultOf<CashTypeReport> report =
            buildCashTypeReport(m_site.ana(), QDate(2024, 3, 1), QDate(2024, 3, 31), currency);
        return report.ok() ? report.value() : CashTypeReport{};
    }

    // Shared by every slot and filled once in initTestCase.
    CashReportSite m_site;
};

QTEST_GUILESS_MAIN(CashTypeReportTest)
#include "tst_cashtypereport.moc"
