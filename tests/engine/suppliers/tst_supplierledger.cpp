// The supplier ledger: the firm list and its currency totals on a report date, the movement
// panel of one firm with its carry-over and running balance, saving and deleting movements,
// and the report builders (printouts, sheets and CSV) over the same figures.
#include "LibreOfficeSheets.h"
#include "TestSiteStorage.h"
#include "spreadsheet/SheetReader.h"
#include "spreadsheet/ZipPackage.h"
#include "storage/Sql.h"
#include "suppliers/ledger/SupplierLedger.h"
#include "suppliers/ledger/SupplierLedgerReports.h"
#include "suppliers/ledger/SupplierLedgerSheets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;

namespace {

// One movement to seed; a zero debit or credit is written as NULL by initTestCase, not as 0.
struct Row
{
    const char *code;
    const char *name;
    const char *date;
    const char *currency;
    double debit;
    double credit;
    const char *description;
};

// F1 "Ali'nin Yapı" works in TL and USD; F2 in TL. The report date is 31.03.2026.
const Row kRows[] = {
    {"F1", "Ali'nin Yapı", "2026-01-10", "TL", 0, 1000.00, "Açılış faturası"},
    {"F1", "Ali'nin Yapı", "2026-02-01", "TL", 400.00, 0, "Ödeme"},
    {"F1", "Ali'nin Yapı", "2026-03-01", "TL", 0, 250.10, "Boya"},
    {"F1", "Ali'nin Yapı", "2026-03-31", "TL", 100.00, 0, "Rapor günü ödeme"},
    {"F1", "Ali'nin Yapı", "2026-04-01", "TL", 999.00, 0, "Sonraki gün"},
    {"F1", "Ali'nin Yapı", "2026-02-15", "USD", 0, 300.00, "İthal malzeme"},
    {"F1", "Ali'nin Yapı", "2026-03-10", "USD", 120.00, 0, "Kısmi ödeme"},
    {"F2", "Işık Elektrik", "2026-03-05", "TL", 0, 80.00, "Sigorta"},
};

const QDate kReportDate(2026, 3, 31);

// Renders each sums as "currency debit credit balance mark", e.g. "TL 500,00 1.250,10 -750,10 A",
// so whole lists of totals compare as plain strings.
QStringList sumsTexts(const QList<SupplierSums> &list)
{
    QStringList out;
    for (const SupplierSums &s : list)
        out << s.currency + QLatin1Char(' ') + s.debit.toText() + QLatin1Char(' ') +
                   s.credit.toText() + QLatin1Char(' ') + s.balance().toText() + QLatin1Char(' ') +
                   supplierSideMark(s.balance());
    return out;
}

// Pulls the raw XML of the first worksheet out of the xlsx package so formula text can be
// searched; any status other than Ok gives an empty array, and the contains() checks on it then
// fail.
QByteArray sheetXml(const QString &path)
{
    QByteArray xml;
    if (sheetio::ZipPackage(path).readSmall(QStringLiteral("xl/worksheets/sheet1.xml"), xml) !=
        sheetio::ZipPackage::PartStatus::Ok)
        return {};
    return xml;
}

// found is set so the reports and sheets print the name, address and phone given here.
SiteLetterhead letterhead()
{
    SiteLetterhead site;
    site.found = true;
    site.name = QStringLiteral("Çınar Sitesi");
    site.address = QStringLiteral("Gül Sok. 5");
    site.phone = QStringLiteral("0216 555 00 00");
    return site;
}

} // namespace

class TestSupplierLedger : public QObject
{
    Q_OBJECT

    test::TestSiteStorage m_site;

    // Every list query is taken as of kReportDate; the result goes through test::succeeded, and on
    // failure an empty SupplierBalances is returned so later comparisons fail instead of reading a
    // missing value.
    SupplierBalances balances(const QString &currency,
                              SupplierSortColumn column = SupplierSortColumn::Name,
                              SortDirection direction = SortDirection::Ascending)
    {
        SupplierBalanceQuery query;
        query.reportDate = kReportDate;
        query.currency = currency;
        query.sortColumn = column;
        query.direction = direction;
        const auto loaded = loadSupplierBalances(m_site.ana(), query);
        test::succeeded(loaded.result());
        return loaded.ok() ? loaded.value() : SupplierBalances{};
    }

    // Same pattern as balances(); the braces fill the query as code, first date, last date,
    // currency.
    SupplierPanel panel(const QString &code, QDate from, QDate to, const QString &currency)
    {
        const auto loaded = loadSupplierPanel(m_site.ana(), {code, from, to, currency});
        test::succeeded(loaded.result());
        return loaded.ok() ? loaded.value() : SupplierPanel{};
    }

    // Counts every stored movement, so refusals and deletes can be checked to leave the table as
    // they found it.
    int movementCount()
    {
        return scalar(m_site.ana(), QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket"))
            .toInt();
    }

private slots:
    void initTestCase()
    {
        // open() returns an empty string on success and the error text otherwise.
        QCOMPARE(m_site.open(), QString());
        for (const Row &r : kRows)
            insert(m_site.ana(), QStringLiteral("kasa.carihareket"),
                   {{QStringLiteral("cari_kodu"), QString::fromLatin1(r.code)},
                    {QStringLiteral("cari_hesap_adi"), QString::fromUtf8(r.name)},
                    {QStringLiteral("islem_tarihi"), QString::fromLatin1(r.date)},
                    {QStringLiteral("doviz_cinsi"), QString::fromLatin1(r.currency)},
                    {QStringLiteral("borc_tutari"), r.debit ? QVariant(r.debit) : QVariant()},
                    {QStringLiteral("alacak_tutari"), r.credit ? QVariant(r.credit) : QVariant()},
                    {QStringLiteral("islemturu"), QStringLiteral("DİĞER")},
                    {QStringLiteral("aciklama"), QString::fromUtf8(r.description)}});
    }

    // One row per firm and currency, the report date counted and the day after it not; the
    // totals give one row per currency, never one sum of both.
    void firmListOnReportDate()
    {
        // "Hepsi" asks for every currency.
        const SupplierBalances all = balances(QStringLiteral("Hepsi"));
        QStringList rows;
        for (const SupplierBalanceRow &r : all.rows)
            rows << r.code + QLatin1Char(' ') + sumsTexts({r.sums}).first();
        // F1 TL up to 31.03: debits 400 + 100 = 500, credits 1.000 + 250,10 = 1.250,10, balance
        // 500 - 1.250,10 = -750,10, marked A; the 999,00 of 01.04 is left out.
        QCOMPARE(rows,
                 (QStringList{"F1 TL 500,00 1.250,10 -750,10 A", "F1 USD 120,00 300,00 -180,00 A",
                              "F2 TL 0,00 80,00 -80,00 A"}));
        QCOMPARE(all.rows.first().name, QStringLiteral("Ali'nin Yapı"));
        // The TL total adds both firms, credit 1.250,10 + 80 = 1.330,10, while USD stays a
        // separate line.
        QCOMPARE(sumsTexts(all.totals),
                 (QStringList{"TL 500,00 1.330,10 -830,10 A", "USD 120,00 300,00 -180,00 A"}));

        // A single currency keeps only the rows in it, here F1's USD row.
        const SupplierBalances usd = balances(QStringLiteral("USD"));
        QCOMPARE(usd.rows.size(), 1);
        QCOMPARE(sumsTexts(usd.totals), QStringList{"USD 120,00 300,00 -180,00 A"});
    }

    // Re-sorting by a column keeps the report date and the currency: only the order changes.
    void resortKeepsBounds()
    {
        // Only TL rows, of which both firms have one.
        const SupplierBalances byCurrency =
            balances(QStringLiteral("TL"), SupplierSortColumn::Currency, SortDirection::Descending);
        QCOMPARE(byCurrency.rows.size(), 2);
        for (const SupplierBalanceRow &r : byCurrency.rows)
            QCOMPARE(r.sums.currency, QStringLiteral("TL"));
        // Within a currency the names follow the same direction.
        QCOMPARE(byCurrency.rows.first().name, QStringLiteral("Işık Elektrik"));
        // The last row is F1's TL row, whose debit is 400 + 100.
        QCOMPARE(byCurrency.rows.last().sums.debit.toText(), QStringLiteral("500,00"));

        // Descending currency puts USD before TL both in the rows and in the totals.
        const SupplierBalances desc = balances(
            QStringLiteral("Hepsi"), SupplierSortColumn::Currency, SortDirection::Descending);
        QCOMPARE(desc.rows.first().sums.currency, QStringLiteral("USD"));
        QCOMPARE(desc.totals.first().currency, QStringLiteral("USD"));
        // An empty currency with names descending starts with F2.
        const SupplierBalances byNameDesc =
            balances(QString(), SupplierSortColumn::Name, SortDirection::Descending);
        QCOMPARE(byNameDesc.rows.first().name, QStringLiteral("Işık Elektrik"));
    }

    void searchWrapsWithTurkishCase()
    {
        // In name order the rows are 0 F1 TL, 1 F1 USD, 2 F2.
        const SupplierBalances all = balances(QStringLiteral("Hepsi"));
        // The search starts after the given index and matches under Turkish case rules: "IŞIK"
        // finds "Işık Elektrik".
        QCOMPARE(findNextSupplier(all.rows, 0, QStringLiteral("IŞIK")), 2);
        // From the last row the search wraps round to index 0.
        QCOMPARE(findNextSupplier(all.rows, 2, QStringLiteral("ali'nin")), 0);
        // From row 0 the next hit is row 1, the same firm in its other currency.
        QCOMPARE(findNextSupplier(all.rows, 0, QStringLiteral("ali'nin")), 1); // the USD row
        // No match, or an empty list, gives -1.
        QCOMPARE(findNextSupplier(all.rows, 0, QStringLiteral("yok")), -1);
        QCOMPARE(findNextSupplier({}, -1, QStringLiteral("a")), -1);
    }

    // Both bounds of the period are included; the carry-over is everything before the first
    // date and the running balance starts from it.
    void movementPanel()
    {
        // Period 01.02–31.03, TL only; both bounds fall on movements.
        const SupplierPanel p =
            panel(QStringLiteral("F1"), QDate(2026, 2, 1), kReportDate, QStringLiteral("TL"));
        QCOMPARE(p.name, QStringLiteral("Ali'nin Yapı"));
        // The carry-over holds only the 10.01 credit of 1.000, the sole TL movement before 01.02.
        QCOMPARE(sumsTexts(p.carryOver), QStringList{"TL 0,00 1.000,00 -1.000,00 A"});
        QCOMPARE(sumsTexts(p.totals), QStringList{"TL 500,00 1.250,10 -750,10 A"});
        // Period alone: debit 400 + 100 = 500, credit 250,10, balance +249,90, marked B because it
        // is positive.
        QCOMPARE(sumsTexts(p.periodTotals), QStringList{"TL 500,00 250,10 249,90 B"});
        QStringList running;
        for (const SupplierMovementRow &m : p.movements)
            running << m.date.toString(Qt::ISODate) + QLatin1Char(' ') + m.balance.toText();
        // Running from the carry-over: -1.000 + 400 = -600, -600 - 250,10 = -850,10, then + 100 =
        // -750,10, which equals the totals' balance.
        QCOMPARE(running,
                 (QStringList{"2026-02-01 -600,00", "2026-03-01 -850,10", "2026-03-31 -750,10"}));
        QCOMPARE(supplierFigureText(p.carryOver, SupplierFigure::Balance),
                 QStringLiteral("-1.000,00"));

        // Every currency: each row runs on its own currency's balance.
        const SupplierPanel all =
            panel(QStringLiteral("F1"), QDate(2026, 2, 15), QDate(2026, 3, 10), QString());
        QStringList mixed;
        for (const SupplierMovementRow &m : all.movements)
            mixed << m.currency + QLatin1Char(' ') + m.balance.toText();
        // USD runs from its carry-over 0: -300, then -300 + 120 = -180; TL runs from its own
        // carry-over -1.000 + 400 = -600, so 01.03 gives -850,10.
        QCOMPARE(mixed, (QStringList{"USD -300,00", "TL -850,10", "USD -180,00"}));
        // Totals include the carry-over, so the TL debit is the 400 paid on 01.02, before the
        // period; the currencies are joined by a newline.
        QCOMPARE(supplierFigureText(all.totals, SupplierFigure::Debit),
                 QStringLiteral("400,00 TL\n120,00 USD"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<QString>("message");
        // The "no name" row uses a single space, so a blank-only name counts as missing.
        QTest::newRow("no code") << ""
                                 << "Firma"
                                 << "TL" << 10.0 << 0.0 << supplierMissingFirmMessage();
        QTest::newRow("no name") << "F9"
                                 << " "
                                 << "TL" << 10.0 << 0.0 << supplierMissingFirmMessage();
        // The firm is checked before the amounts, as the screen asks in that order.
        QTest::newRow("nothing at all") << ""
                                        << ""
                                        << "TL" << 0.0 << 0.0 << supplierMissingFirmMessage();
        QTest::newRow("no amount") << "F9"
                                   << "Firma"
                                   << "TL" << 0.0 << 0.0 << supplierNoAmountMessage();
        QTest::newRow("both") << "F9"
                              << "Firma"
                              << "TL" << 100.0 << 50.0 << supplierBothAmountsMessage();
        QTest::newRow("negative") << "F9"
                                  << "Firma"
                                  << "TL" << -5.0 << 0.0 << supplierNegativeAmountMessage();
        QTest::newRow("all currencies")
            << "F9"
            << "Firma"
            << "Hepsi" << 5.0 << 0.0 << supplierMissingCurrencyMessage();
    }

    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, currency);
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(QString, message);
        // A refused movement must add no row and leave chid at 0.
        const int before = movementCount();
        SupplierMovement m;
        m.code = code;
        m.name = name;
        m.currency = currency;
        m.date = kReportDate;
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        const Result r = saveSupplierMovement(m_site.ana(), m);
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), message);
        QCOMPARE(movementCount(), before);
        QCOMPARE(m.chid, 0);
    }

    // The typed rate is kept as typed and feeds the converted amounts, except for TL, which
    // keeps rate 1.
    void rates_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<double>("typed");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QVariant>("convertedDebit");
        QTest::addColumn<QVariant>("convertedCredit");
        // TL always stores rate 1: the typed 2 goes only into bostutar1, and doviz_borc is 100 × 1
        // = 100.
        QTest::newRow("TL with rate 2")
            << "TL" << 2.0 << 100.0 << 0.0 << 1.0 << QVariant(100.0) << QVariant();
        // USD credit: doviz_alacak is 10 × 32,5 = 325 and doviz_borc stays NULL, as the debit is
        // zero.
        QTest::newRow("USD credit")
            << "USD" << 32.5 << 0.0 << 10.0 << 32.5 << QVariant() << QVariant(325.0);
        // A typed rate of 0 is stored as rate 1, so the converted debit is 7 × 1 = 7.
        QTest::newRow("EURO without rate")
            << "EURO" << 0.0 << 7.0 << 0.0 << 1.0 << QVariant(7.0) << QVariant();
    }

    void rates()
    {
        QFETCH(QString, currency);
        QFETCH(double, typed);
        QFETCH(double, debit);
        QFETCH(double, credit);
        QFETCH(double, rate);
        QFETCH(QVariant, convertedDebit);
        QFETCH(QVariant, convertedCredit);
        SupplierMovement m;
        m.code = QStringLiteral("F3");
        m.name = QStringLiteral("Kur Deneme");
        m.currency = currency;
        m.date = QDate(2026, 5, 2);
        m.dueDate = QDate(2026, 5, 1); // before the date: raised to it
        m.debit = Money::fromDouble(debit);
        m.credit = Money::fromDouble(credit);
        m.typedRate = typed;
        // chid starts at 0, so this save inserts and writes the new key back into m.
        QVERIFY(test::succeeded(saveSupplierMovement(m_site.ana(), m)));
        QVERIFY(m.chid > 0);
        const QVariantMap row =
            test::storedRow(m_site.ana(), QStringLiteral("kasa.carihareket"), "chid", m.chid);
        QCOMPARE(row.value("doviz_kuru").toDouble(), rate);
        QCOMPARE(row.value("bostutar1").toDouble(), typed);
        // Whether each converted column is NULL is checked first; the values are compared only
        // where one is expected.
        QCOMPARE(row.value("doviz_borc").isNull(), convertedDebit.isNull());
        QCOMPARE(row.value("doviz_alacak").isNull(), convertedCredit.isNull());
        if (!convertedDebit.isNull())
            QCOMPARE(row.value("doviz_borc").toDouble(), convertedDebit.toDouble());
        if (!convertedCredit.isNull())
            QCOMPARE(row.value("doviz_alacak").toDouble(), convertedCredit.toDouble());
        // No type was set, so the stored type is DİĞER.
        QCOMPARE(row.value("islemturu").toString(), QStringLiteral("DİĞER"));
        // The due date 01.05 lies before the movement date 02.05 and is stored as 02.05.
        QCOMPARE(row.value("vade_tarihi").toString(), QStringLiteral("2026-05-02"));
        QCOMPARE(row.value("islem_tarihi").toString(), QStringLiteral("2026-05-02"));
    }

    // A stored movement is changed in place by its key and deleted by it; a key that is gone
    // is reported, not taken for success.
    void updateAndDelete()
    {
        SupplierMovement m;
        m.code = QStringLiteral("F4");
        m.name = QStringLiteral("Değişecek");
        m.currency = QStringLiteral("TL");
        m.date = QDate(2026, 6, 1);
        m.type = QStringLiteral("ALIŞ FATURASI");
        m.document = QStringLiteral("A-1");
        m.credit = Money::fromDouble(50);
        QVERIFY(test::succeeded(saveSupplierMovement(m_site.ana(), m)));
        // The key is kept to prove the second save changes the same row.
        const qint64 chid = m.chid;
        const int before = movementCount();

        m.credit = Money();
        m.debit = Money::fromDouble(75.25);
        m.description = QStringLiteral("Düzeltildi");
        // With chid already set, saving updates that row; the count stays the same.
        QVERIFY(test::succeeded(saveSupplierMovement(m_site.ana(), m)));
        QCOMPARE(m.chid, chid);
        QCOMPARE(movementCount(), before);
        const auto loaded = loadSupplierMovement(m_site.ana(), chid);
        QVERIFY(loaded.ok() && loaded.value().has_value());
        const SupplierMovement &stored = *loaded.value();
        QCOMPARE(stored.debit.toText(), QStringLiteral("75,25"));
        QVERIFY(stored.credit.isZero());
        QCOMPARE(stored.type, QStringLiteral("ALIŞ FATURASI"));
        QCOMPARE(stored.description, QStringLiteral("Düzeltildi"));
        // No due date was ever set, and it reads back as the movement date 01.06.
        QCOMPARE(stored.dueDate, QDate(2026, 6, 1));

        QVERIFY(test::succeeded(deleteSupplierMovement(m_site.ana(), chid)));
        QCOMPARE(movementCount(), before - 1);
        // Loading a key that is gone still succeeds, with an empty optional.
        QVERIFY(!loadSupplierMovement(m_site.ana(), chid).value().has_value());
        const Result again = deleteSupplierMovement(m_site.ana(), chid);
        QCOMPARE(again.message(), supplierMovementNotFoundMessage());
        // m still carries the deleted key, so saving it is refused instead of inserting a new row.
        const Result gone = saveSupplierMovement(m_site.ana(), m);
        QCOMPARE(gone.message(), supplierMovementNotFoundMessage());
        QCOMPARE(movementCount(), before - 1);
    }

    // The printouts carry the figures of the list and the panel: the currency totals one line
    // each, the panel's "Toplam", "Dönem İşlem Detayları" and "Devir".
    void printouts()
    {
        const QDateTime printed(QDate(2026, 4, 2), QTime(9, 30));
        const Report mizan =
            supplierBalancesReport(balances(QStringLiteral("Hepsi")), letterhead(), printed);
        QCOMPARE(mizan.text(QStringLiteral("Title")), QStringLiteral("CARİ HESAP BAKİYELERİ"));
        QCOMPARE(mizan.text(QStringLiteral("SubTitle")),
                 QStringLiteral("31.03.2026 Tarihi İtibarı İle Rapor - Hepsi"));
        // Three body rows, one per firm and currency; the summary has one row per currency (TL,
        // USD) and no totals caption.
        QCOMPARE(mizan.rows.size(), 3);
        QCOMPARE(mizan.cellText(0, 0), QStringLiteral("Ali'nin Yapı"));
        QCOMPARE(mizan.cellText(0, 4), QStringLiteral("-750,10"));
        QCOMPARE(mizan.summary.rows.size(), 2);
        QVERIFY(mizan.summary.totalsCaption.isEmpty());

        const SupplierPanel p =
            panel(QStringLiteral("F1"), QDate(2026, 2, 1), kReportDate, QStringLiteral("TL"));
        const Report detail =
            supplierDetailReport(p, letterhead(), printed, SupplierReportKind::Detail);
        QCOMPARE(detail.text(QStringLiteral("Title")),
                 QStringLiteral("Ali'nin Yapı CARİ HESAP HAREKETLERİ"));
        QCOMPARE(detail.text(QStringLiteral("SubTitle")),
                 QStringLiteral("01.02.2026-31.03.2026 Tarihleri Arası Hareket Raporu - TL"));
        QCOMPARE(detail.columns.size(), 8);
        // cellText takes 0-based row and column: the third movement's running balance, in the last
        // of the 8 columns.
        QCOMPARE(detail.cellText(2, 7), QStringLiteral("-750,10"));
        QStringList captions;
        // Summary rows hold the caption in column 3 and the balance in column 7; Toplam -750,10 is
        // the carry-over -1.000 plus the period's 249,90.
        for (const ReportRow &r : detail.summary.rows)
            captions << r.values.at(3).text() + QLatin1Char(' ') + r.values.at(7).text();
        QCOMPARE(captions, (QStringList{"Toplam -750,10", "Dönem İşlem Detayları 249,90",
                                        "Devir -1.000,00"}));
        const Report detail2 =
            supplierDetailReport(p, letterhead(), printed, SupplierReportKind::Detail2);
        // Detail2 has 6 columns, and the description "Ödeme" of the first movement sits in column
        // 1.
        QCOMPARE(detail2.columns.size(), 6);
        QCOMPARE(detail2.cellText(0, 1), QStringLiteral("Ödeme"));
    }

    void csv()
    {
        const QString list = supplierBalancesCsv(balances(QStringLiteral("Hepsi")));
        // SkipEmptyParts drops the empty piece after the trailing newline.
        const QStringList lines = list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("Kodu;Firma Adı;Cinsi;Borç Tutarı;Alacak Tutarı;"
                                               "Bakiye;BA"));
        QCOMPARE(lines.at(1), QStringLiteral("F1;Ali'nin Yapı;TL;500,00;1.250,10;-750,10;A"));
        QCOMPARE(lines.last(), QStringLiteral("TOPLAM;;USD;120,00;300,00;-180,00;A"));
        // One header, three firm rows and two TOPLAM rows, one per currency.
        QCOMPARE(lines.size(), 6);

        const QString statement = supplierPanelCsv(
            panel(QStringLiteral("F1"), QDate(2026, 2, 1), kReportDate, QStringLiteral("TL")));
        const QStringList s = statement.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(s.at(1), QStringLiteral(";;;Devir;TL;0,00;1.000,00;-1.000,00"));
        QCOMPARE(s.at(2), QStringLiteral("01.02.2026;DİĞER;;Ödeme;TL;400,00;;-600,00"));
    }

    // Both sheets: the letterhead, the rows, and total rows whose formulas never add two
    // currencies together.
    void sheets()
    {
        // The directory, with every xlsx and CSV written below, is removed when the test ends.
        QTemporaryDir dir;
        const QString listPath = dir.filePath(QStringLiteral("mizan.xlsx"));
        QVERIFY(test::succeeded(writeSupplierBalancesSheet(
            listPath, balances(QStringLiteral("Hepsi")), letterhead(), QDate(2026, 4, 2))));
        SheetGrid grid;
        QVERIFY(SheetReader::read(listPath, grid).ok());
        // grid.cell(row, column) is 1-based: letterhead in rows 1–4, headers in row 6, firms in
        // rows 7–9, the TL total in row 10 and the USD total in row 11.
        QCOMPARE(grid.cell(1, 1), QStringLiteral("Çınar Sitesi"));
        QCOMPARE(grid.cell(3, 1), QStringLiteral("Tel: 0216 555 00 00"));
        QCOMPARE(grid.cell(4, 1), QStringLiteral("02.04.2026 - Cari Hesap Bakiyeleri"));
        QCOMPARE(grid.cell(6, 3), QStringLiteral("Cari Hesap Adı"));
        QCOMPARE(grid.cell(7, 3), QStringLiteral("Ali'nin Yapı"));
        QCOMPARE(grid.cell(10, 3), QStringLiteral("TOPLAM TUTARLAR"));
        QCOMPARE(grid.cell(11, 4), QStringLiteral("USD"));
        const QByteArray xml = sheetXml(listPath);
        // SUMIF filters on currency column D, so TL credits (F) and USD debits (E) are summed
        // separately over the same rows.
        QVERIFY(xml.contains("SUMIF(D7:D9,\"TL\",F7:F9)"));
        QVERIFY(xml.contains("SUMIF(D7:D9,\"USD\",E7:E9)"));

        const QString detailPath = dir.filePath(QStringLiteral("muavin.xlsx"));
        QVERIFY(test::succeeded(writeSupplierPanelSheet(
            detailPath,
            panel(QStringLiteral("F1"), QDate(2026, 2, 1), kReportDate, QStringLiteral("TL")),
            letterhead(), QDate(2026, 4, 2))));
        QVERIFY(SheetReader::read(detailPath, grid).ok());
        // The carry-over fills row 7 and the movements rows 8–10, numbered from 1, so SUM(G7:G10)
        // includes the carry-over.
        QCOMPARE(grid.cell(7, 5), QStringLiteral("Devir"));
        QCOMPARE(grid.cell(8, 1), QStringLiteral("1"));
        QCOMPARE(grid.cell(11, 5), QStringLiteral("TOPLAM TUTARLAR"));
        QCOMPARE(grid.cell(12, 5), QStringLiteral("Dönem İşlem Detayları"));
        const QByteArray detailXml = sheetXml(detailPath);
        QVERIFY(detailXml.contains("SUM(G7:G10)"));
        QVERIFY(detailXml.contains("SUM(H7:H10)"));

        // LibreOffice recalculating the formulas gives the engine's totals.
        if (sheettest::sofficeProgram().isEmpty())
            QSKIP("LibreOffice is not installed");
        // LibreOffice names the CSV after the input file; a failed conversion is logged and yields
        // no rows, so the size checks below fail.
        const auto recalculated = [&](const QString &xlsx, const QString &csvName) {
            QString error;
            const bool converted = sheettest::convertWithLibreOffice(
                xlsx,
                QStringLiteral("csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false"),
                dir.path(), &error);
            if (!converted)
                qWarning() << error;
            QFile csv(dir.filePath(csvName));
            QList<QStringList> rows;
            if (converted && csv.open(QIODevice::ReadOnly))
                for (const QString &line :
                     QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n')))
                    rows << line.split(QLatin1Char(';'));
            return rows;
        };
        const QList<QStringList> list = recalculated(listPath, QStringLiteral("mizan.csv"));
        QVERIFY(list.size() >= 11);
        // CSV rows are 0-based, so index 9 is sheet row 10; columns D–G hold currency, debit,
        // credit and balance, and the tr-TR profile writes decimals as "1330,1".
        QCOMPARE(list.at(9).mid(3, 4), (QStringList{"TL", "500", "1330,1", "-830,1"}));
        QCOMPARE(list.at(10).mid(3, 4), (QStringList{"USD", "120", "300", "-180"}));
        const QList<QStringList> detail = recalculated(detailPath, QStringLiteral("muavin.csv"));
        QVERIFY(detail.size() >= 11);
        // Sheet row 11, columns G and H: debit 0 + 400 + 0 + 100 = 500, credit 1.000 + 250,10 =
        // 1.250,10.
        QCOMPARE(detail.at(10).mid(6, 2), (QStringList{"500", "1250,1"}));
    }
};

QTEST_GUILESS_MAIN(TestSupplierLedger)
#include "tst_supplierledger.moc"
