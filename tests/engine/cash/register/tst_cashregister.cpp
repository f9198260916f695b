// The daily cash register over a small cash book of two currencies and two payment methods:
// per day, currency and method the opening, money in and out and closing, each day's closing
// carried into the next listed day, the filters, an empty period, the day and movement lists,
// and the calendar list.
#include "TestSiteStorage.h"
#include "book/ChoiceEntries.h"
#include "cash/register/CashCalendar.h"
#include "cash/register/CashRegister.h"
#include "storage/Sql.h"

#include <QtTest>
#include <map>

using namespace dalvira;

namespace {

// One row of the fixture cash book: an ISO date, the currency and method as they are written to
// the table, and the amount on each side in lira. A zero side is stored as empty, and a nullptr
// method is stored as kNamedMethod.
struct Movement
{
    const char *date;
    const char *currency;
    const char *method;
    double in;
    double out;
};

// The apostrophe lets the filter rows show that a chosen value with a quote still matches. This is
// also the method of the one movement whose method is nullptr.
const QString kNamedMethod = QStringLiteral("Ali'nin Kasası");

// 1-2 March come before the period of the tests (3-6 March), 7 March after it.
const Movement kMovements[] = {
    {"2026-03-01", "TL", "Kasa", 1000.00, 0}, {"2026-03-01", "USD", "Banka", 200.00, 0},
    {"2026-03-02", "TL", "Kasa", 0, 150.25},  {"2026-03-03", "TL", "Kasa", 0.10, 0},
    {"2026-03-03", "TL", "Kasa", 0.20, 0},    {"2026-03-03", "TL", "Banka", 500.00, 0},
    {"2026-03-03", "USD", "Banka", 0, 50.00}, {"2026-03-05", "TL", "Kasa", 0, 900.00},
    {"2026-03-05", "USD", "Kasa", 30.00, 0},  {"2026-03-06", "TL", "Banka", 0, 100.00},
    {"2026-03-06", "USD", nullptr, 10.00, 0}, {"2026-03-07", "TL", "Kasa", 99.00, 0},
};

// The transaction type of each movement above (nullptr: none).
const char *const kTypes[] = {
    "Aidat", nullptr,    nullptr, "Aidat",     "Aidat", "Çay Ocağı",
    "Aidat", "Doğalgaz", nullptr, "Çay Ocağı", nullptr, nullptr,
};
// initTestCase reads kTypes at each movement's position, so the two tables must stay the same
// length.
static_assert(std::size(kTypes) == std::size(kMovements));

// Gives the method text exactly as stored, so the independent sums in
// closingCarriesIntoNextOpening match the same string the register reads back.
QString methodOf(const Movement &m)
{
    return m.method ? QString::fromUtf8(m.method) : kNamedMethod;
}

// "currency opening in out closing", amounts in kuruş.
QStringList balanceTexts(const QList<CashCurrencyBalance> &balances)
{
    // Each balance becomes one string, so a whole list compares in one QCOMPARE and a mismatch
    // prints readable kuruş amounts. The last number comes from closing(), so a wrong closing
    // shows up on its own.
    QStringList texts;
    for (const CashCurrencyBalance &b : balances)
        texts << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(b.currency)
                     .arg(b.opening.kurus())
                     .arg(b.in.kurus())
                     .arg(b.out.kurus())
                     .arg(b.closing().kurus());
    return texts;
}

// "date currency method opening in out closing", amounts in kuruş.
QStringList lineTexts(const QList<CashRegisterLine> &lines)
{
    QStringList texts;
    // Each line becomes one text with an ISO date, so the expected lists in registerLines_data
    // read as dated rows in the register's own order.
    for (const CashRegisterLine &l : lines)
        texts << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(l.date.toString(Qt::ISODate), l.currency, l.method)
                     .arg(l.opening.kurus())
                     .arg(l.in.kurus())
                     .arg(l.out.kurus())
                     .arg(l.closing().kurus());
    return texts;
}

// Every fixture movement falls in March 2026, so the tests name those days by their day of month
// only.
QDate day(int d)
{
    return QDate(2026, 3, d);
}

} // namespace

// QtTest runs the private slots one after another. They all query the same storage in m_site,
// which initTestCase fills once.
class TestCashRegister : public QObject
{
    Q_OBJECT

    test::TestSiteStorage m_site;

private slots:
    void initTestCase()
    {
        // open() reports failure as a non-empty message. A failed compare here stops the whole run
        // and prints that text.
        QCOMPARE(m_site.open(), QString());
        // Fills the table once. Every later test works on these same twelve rows.
        for (size_t i = 0; i < std::size(kMovements); ++i) {
            const Movement &m = kMovements[i];
            // A nullptr type is stored as a null variant. typeTotals expects those rows to be
            // grouped under the empty type, which is listed first.
            const QVariant type = kTypes[i] ? QVariant(QString::fromUtf8(kTypes[i])) : QVariant();
            // The in side goes to borc_tutar and the out side to alacak_tutar. Every expected in
            // and out figure below depends on this mapping.
            insert(m_site.ana(), QStringLiteral("kasa.nakit"),
                   {{QStringLiteral("islem_tarihi"), QString::fromLatin1(m.date)},
                    {QStringLiteral("neden"), type},
                    {QStringLiteral("doviz_cinsi"), QString::fromLatin1(m.currency)},
                    {QStringLiteral("bankaadi"), methodOf(m)},
                    // The side a movement does not use is left empty, as the entry screen does.
                    {QStringLiteral("borc_tutar"), m.in ? QVariant(m.in) : QVariant()},
                    {QStringLiteral("alacak_tutar"), m.out ? QVariant(m.out) : QVariant()},
                    {QStringLiteral("aciklama"), QStringLiteral("Hareket")}});
        }
    }

    void registerLines_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("expected");

        // Worked example for TL Kasa: the opening 84975 is 100000 in on 1 March minus 15025 out on
        // 2 March. Its in of 30 is 10 + 20 from the two 3 March movements, so it closes at 85005.
        // A pair that has appeared keeps a line on each later listed day even without a movement,
        // like TL Kasa on 6 March.
        QTest::newRow("all") << kAllEntry << kAllEntry
                             << QStringList{
                                    "2026-03-03 TL Banka 0 50000 0 50000",
                                    "2026-03-03 TL Kasa 84975 30 0 85005",
                                    "2026-03-03 USD Banka 20000 0 5000 15000",
                                    // 4 March has no movement and is not listed.
                                    "2026-03-05 TL Banka 50000 0 0 50000",
                                    "2026-03-05 TL Kasa 85005 0 90000 -4995",
                                    "2026-03-05 USD Banka 15000 0 0 15000",
                                    "2026-03-05 USD Kasa 0 3000 0 3000",
                                    "2026-03-06 TL Banka 50000 0 10000 40000",
                                    "2026-03-06 TL Kasa -4995 0 0 -4995",
                                    "2026-03-06 USD Ali'nin Kasası 0 1000 0 1000",
                                    "2026-03-06 USD Banka 15000 0 0 15000",
                                    "2026-03-06 USD Kasa 3000 0 0 3000",
                                };
        // The currency filter only drops lines. The USD openings are the same as in the "all" row.
        QTest::newRow("currency USD") << kAllEntry << QStringLiteral("USD")
                                      << QStringList{
                                             "2026-03-03 USD Banka 20000 0 5000 15000",
                                             "2026-03-05 USD Banka 15000 0 0 15000",
                                             "2026-03-05 USD Kasa 0 3000 0 3000",
                                             "2026-03-06 USD Ali'nin Kasası 0 1000 0 1000",
                                             "2026-03-06 USD Banka 15000 0 0 15000",
                                             "2026-03-06 USD Kasa 3000 0 0 3000",
                                         };
        // 6 March has no "Kasa" movement, so it is not a day of this register.
        QTest::newRow("method Kasa") << QStringLiteral("Kasa") << kAllEntry
                                     << QStringList{
                                            "2026-03-03 TL Kasa 84975 30 0 85005",
                                            "2026-03-05 TL Kasa 85005 0 90000 -4995",
                                            "2026-03-05 USD Kasa 0 3000 0 3000",
                                        };
        // Both filters at once, with the quoted method. Its only movement is the USD 10 in on 6
        // March, so the line opens at 0 and closes at 1000.
        QTest::newRow("method with a quote, USD")
            << kNamedMethod << QStringLiteral("USD")
            << QStringList{"2026-03-06 USD Ali'nin Kasası 0 1000 0 1000"};
        // An unknown currency gives an empty list. registerLines still requires reg.ok(), so this
        // is not an error.
        QTest::newRow("no such currency") << kAllEntry << QStringLiteral("EURO") << QStringList{};
    }

    void registerLines()
    {
        QFETCH(QString, method);
        QFETCH(QString, currency);
        QFETCH(QStringList, expected);
        // fromChoices takes the method first and the currency second, and kAllEntry in either
        // place leaves that field unfiltered. Movements from 1 and 2 March only feed the openings,
        // and the one on 7 March falls outside the period.
        const auto reg = buildCashRegister(m_site.ana(), day(3), day(6),
                                           CashRegisterFilter::fromChoices(method, currency));
        QVERIFY2(reg.ok(), qPrintable(reg.message()));
        QCOMPARE(lineTexts(reg->lines), expected);
    }

    // Against an independent sum over the movements: every line's opening is everything
    // before its day, and its closing is the opening of the same currency and method on the
    // next listed day.
    void closingCarriesIntoNextOpening()
    {
        // An empty filter and a period that covers the whole book, so each pair's first line must
        // open with nothing before it.
        const auto reg = buildCashRegister(m_site.ana(), day(1), day(31), {});
        QVERIFY2(reg.ok(), qPrintable(reg.message()));
        // Only days with a movement are listed, in ascending order, so 4 March is missing.
        QCOMPARE(reg->days(), (QList<QDate>{day(1), day(2), day(3), day(5), day(6), day(7)}));
        // Keyed by currency and method. A key not yet seen default-constructs a Money, the same
        // start value that before sums from, so each pair's first line must open at that value.
        std::map<std::pair<QString, QString>, Money> lastClosing;
        for (const CashRegisterLine &line : reg->lines) {
            Money before;
            // Recomputes the balance from kMovements for the same currency and method, using only
            // days strictly before the line's day.
            for (const Movement &m : kMovements)
                if (QString::fromLatin1(m.currency) == line.currency &&
                    methodOf(m) == line.method &&
                    QDate::fromString(QString::fromLatin1(m.date), Qt::ISODate) < line.date)
                    before += Money::fromDouble(m.in) - Money::fromDouble(m.out);
            QCOMPARE(line.opening, before);
            const auto key = std::make_pair(line.currency, line.method);
            QCOMPARE(line.opening, lastClosing[key]);
            lastClosing[key] = line.closing();
        }
        // There are five distinct pairs: TL Kasa, TL Banka, USD Banka, USD Kasa and USD Ali'nin
        // Kasası.
        QCOMPARE(lastClosing.size(), size_t(5));
    }

    // A day's balance per currency adds the methods but never the currencies.
    void dayTotalsKeepCurrenciesApart()
    {
        const auto reg = buildCashRegister(m_site.ana(), day(3), day(6), {});
        QVERIFY(reg.ok());
        // Worked example for 5 March: TL opens at Banka 50000 plus Kasa 85005, which is 135005.
        // The 90000 out leaves 45005. USD opens at 15000 and closes at 18000 after the 3000 in.
        const QList<CashDayTotal> totals = reg->dayTotals(day(5));
        QCOMPARE(totals.size(), 2);
        QCOMPARE(totals[0].currency, QStringLiteral("TL"));
        QCOMPARE(totals[0].opening.kurus(), 135005);
        QCOMPARE(totals[0].net().kurus(), -90000);
        QCOMPARE(totals[0].closing().kurus(), 45005);
        QCOMPARE(totals[1].currency, QStringLiteral("USD"));
        QCOMPARE(totals[1].opening.kurus(), 15000);
        QCOMPARE(totals[1].closing().kurus(), 18000);
        // 4 March is not a listed day, so it has no totals.
        QVERIFY(reg->dayTotals(day(4)).isEmpty());

        // Every listed day of each currency starts where its previous day ended.
        const QList<CashDayTotal> all = reg->allDayTotals();
        // Three listed days times two currencies.
        QCOMPARE(all.size(), 6);
        // Seeded with each currency's balance before 3 March. TL is 84975 from Kasa alone, and USD
        // is 20000 from the 1 March Banka deposit.
        std::map<QString, Money> closing{{QStringLiteral("TL"), Money::fromKurus(84975)},
                                         {QStringLiteral("USD"), Money::fromKurus(20000)}};
        for (const CashDayTotal &total : all) {
            QCOMPARE(total.opening, closing[total.currency]);
            closing[total.currency] = total.closing();
        }
    }

    void typeTotals_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("method");
        // Each text is type|currency|in|out|net in kuruş. For example, the empty-type USD group is
        // 3000 in on 5 March plus 1000 in on 6 March, which gives 4000.
        QTest::addColumn<QStringList>("expected");
        // Empty type first, then the Turkish alphabet: "Çay" between "Aidat" and "Doğalgaz".
        QTest::newRow("all") << day(3) << day(6) << kAllEntry
                             << QStringList{"|USD|4000|0|4000", "Aidat|TL|30|0|30",
                                            "Aidat|USD|0|5000|-5000",
                                            "Çay Ocağı|TL|50000|10000|40000",
                                            "Doğalgaz|TL|0|90000|-90000"};
        // Banka drops the Kasa and named-method movements. What remains is the USD 50 out and the
        // TL 500 in with 100 out.
        QTest::newRow("Banka") << day(3) << day(6) << "Banka"
                               << QStringList{"Aidat|USD|0|5000|-5000",
                                              "Çay Ocağı|TL|50000|10000|40000"};
        // 4 March has no movement, so there are no groups at all.
        QTest::newRow("empty period") << day(4) << day(4) << kAllEntry << QStringList{};
    }

    void typeTotals()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, method);
        QFETCH(QStringList, expected);
        const auto totals = buildCashTypeTotals(m_site.ana(), from, to,
                                                CashRegisterFilter::fromChoices(method, kAllEntry));
        QVERIFY2(totals.ok(), qPrintable(totals.message()));
        QStringList texts;
        for (const CashTypeTotal &t : *totals)
            texts << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(t.type, t.currency)
                         .arg(t.in.kurus())
                         .arg(t.out.kurus())
                         .arg(t.net().kurus());
        QCOMPARE(texts, expected);
    }

    void emptyPeriod_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // A day with no movement gives no lines, even though balances exist before it.
        QTest::newRow("day without movements") << day(4) << day(4);
        // A period with nothing before or in it.
        QTest::newRow("before the first movement") << QDate(2026, 1, 1) << QDate(2026, 2, 28);
        // A range where from is after to gives an empty register, not a failure.
        QTest::newRow("reversed") << day(6) << day(3);
    }

    void emptyPeriod()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const auto reg = buildCashRegister(m_site.ana(), from, to, {});
        QVERIFY2(reg.ok(), qPrintable(reg.message()));
        QVERIFY(reg->lines.isEmpty());
        QVERIFY(reg->days().isEmpty());
    }

    void dayList()
    {
        // With an empty filter, every day with a movement is listed newest first, and 4 March is
        // absent.
        const auto all = loadCashDays(m_site.ana(), {});
        QVERIFY2(all.ok(), qPrintable(all.message()));
        QCOMPARE(*all, (QList<QDate>{day(7), day(6), day(5), day(3), day(2), day(1)}));
        const auto usd =
            loadCashDays(m_site.ana(), CashRegisterFilter::fromChoices(kAllEntry, "USD"));
        QVERIFY(usd.ok());
        // USD moved only on 1, 3, 5 and 6 March.
        QCOMPARE(*usd, (QList<QDate>{day(6), day(5), day(3), day(1)}));
    }

    void movementsOfDay()
    {
        const auto all = loadCashMovements(m_site.ana(), day(3), {});
        QVERIFY2(all.ok(), qPrintable(all.message()));
        // The four 3 March movements. The positions checked below follow the order in which
        // initTestCase inserted them, and the first two have rising nid.
        QCOMPARE(all->size(), 4);
        QCOMPARE(all->at(2).method, QStringLiteral("Banka"));
        QCOMPARE(all->at(2).in.kurus(), 50000);
        QCOMPARE(all->at(3).out.kurus(), 5000);
        QCOMPARE(all->at(3).currency, QStringLiteral("USD"));
        QVERIFY(all->at(0).nid < all->at(1).nid);

        const auto kasa = loadCashMovements(m_site.ana(), day(3),
                                            CashRegisterFilter::fromChoices("Kasa", kAllEntry));
        QVERIFY(kasa.ok());
        QCOMPARE(kasa->size(), 2);
        // The two Kasa movements are summed, 10 + 20, so the check does not depend on their order.
        QCOMPARE(kasa->at(0).in.kurus() + kasa->at(1).in.kurus(), 30);
        QVERIFY(loadCashMovements(m_site.ana(), day(4), {})->isEmpty());
    }

    void periodMovements_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("balances");
        // rowDates lists each row's date in order. It checks which movements fall in the period
        // and how they are ordered by day.
        QTest::addColumn<QList<QDate>>("rowDates");

        // TL in is 30 + 50000 = 50030 and out is 90000 + 10000 = 100000. The closing is 84975 +
        // 50030 − 100000 = 35005.
        QTest::newRow("all") << day(3) << day(6) << kAllEntry << kAllEntry
                             << QStringList{"TL 84975 50030 100000 35005",
                                            "USD 20000 4000 5000 19000"}
                             << QList<QDate>{day(3), day(3), day(3), day(3),
                                             day(5), day(5), day(6), day(6)};
        // The three TL Kasa movements inside the period. The opening is the same 84975 that the
        // register shows.
        QTest::newRow("TL Kasa") << day(3) << day(6) << "Kasa"
                                 << "TL" << QStringList{"TL 84975 30 90000 -4995"}
                                 << QList<QDate>{day(3), day(3), day(5)};
        // A period after every movement: the balance of the whole cash book, no rows.
        QTest::newRow("after every movement")
            << QDate(2026, 4, 1) << QDate(2026, 4, 30) << kAllEntry << kAllEntry
            << QStringList{"TL 44905 0 0 44905", "USD 19000 0 0 19000"} << QList<QDate>{};
        // Compare the April row, where TL 44905 = 100000 − 15025 + 30 + 50000 − 90000 − 10000 +
        // 9900 is the opening. Before any movement, no currency has a balance, so no balance line
        // is produced.
        QTest::newRow("before every movement")
            << QDate(2026, 1, 1) << QDate(2026, 1, 31) << kAllEntry << kAllEntry << QStringList{}
            << QList<QDate>{};
    }

    void periodMovements()
    {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, method);
        QFETCH(QString, currency);
        QFETCH(QStringList, balances);
        QFETCH(QList<QDate>, rowDates);
        const auto report = buildCashPeriodMovements(
            m_site.ana(), from, to, CashRegisterFilter::fromChoices(method, currency));
        QVERIFY2(report.ok(), qPrintable(report.message()));
        QCOMPARE(balanceTexts(report->balances), balances);
        QList<QDate> dates;
        // Within one day the rows must come in rising nid order. Across days, only the date order
        // is checked through rowDates.
        qint64 lastNid = 0;
        for (const CashMovementRow &row : report->rows) {
            if (!dates.isEmpty() && dates.last() == row.date)
                QVERIFY(row.nid > lastNid);
            dates << row.date;
            lastNid = row.nid;
        }
        QCOMPARE(dates, rowDates);
    }

    // The period's closing per currency is the register's closing of its last day.
    void periodClosingMatchesRegister()
    {
        const auto period = buildCashPeriodMovements(m_site.ana(), day(3), day(6), {});
        // The register starts on 1 March and the period on 3 March. Both must arrive at the same 6
        // March closing per currency.
        const auto reg = buildCashRegister(m_site.ana(), day(1), day(6), {});
        QVERIFY(period.ok() && reg.ok());
        const QList<CashDayTotal> last = reg->dayTotals(day(6));
        // The same currencies in the same order, so the closings can be compared by index.
        QCOMPARE(period->balances.size(), last.size());
        for (qsizetype i = 0; i < last.size(); ++i) {
            QCOMPARE(period->balances[i].currency, last[i].currency);
            QCOMPARE(period->balances[i].closing(), last[i].closing());
        }
    }

    void calendar_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("weekend");
        // The text is dd.MM.yyyy followed by the Turkish weekday name. weekend is true only for
        // the Saturday and Sunday rows.
        QTest::newRow("Thursday") << QDate(2026, 1, 1) << "01.01.2026 Perşembe" << false;
        QTest::newRow("Saturday") << QDate(2026, 1, 3) << "03.01.2026 Cumartesi" << true;
        QTest::newRow("Sunday") << QDate(2026, 1, 4) << "04.01.2026 Pazar" << true;
        QTest::newRow("Monday") << QDate(2026, 1, 5) << "05.01.2026 Pazartesi" << false;
        QTest::newRow("Tuesday") << QDate(2026, 3, 3) << "03.03.2026 Salı" << false;
        QTest::newRow("Wednesday") << QDate(2026, 12, 30) << "30.12.2026 Çarşamba" << false;
        QTest::newRow("Friday") << QDate(2026, 12, 25) << "25.12.2026 Cuma" << false;
    }

    void calendar()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QFETCH(bool, weekend);
        // Builds the calendar for the date's whole year, which is 2026 in every row.
        const QList<CashCalendarDay> days = cashCalendar(date.year());
        // 2026 is not a leap year.
        QCOMPARE(days.size(), 365);
        QCOMPARE(days.first().date, QDate(2026, 1, 1));
        QCOMPARE(days.last().date, QDate(2026, 12, 31));
        // dayOfYear counts from 1 and the list from 0.
        const CashCalendarDay &line = days.at(date.dayOfYear() - 1);
        QCOMPARE(line.date, date);
        QCOMPARE(line.text, text);
        QCOMPARE(line.weekend, weekend);
    }

    // 2024 is a leap year, so its calendar has one more day.
    void leapYearCalendar() { QCOMPARE(cashCalendar(2024).size(), 366); }
};

// Runs the tests with a QCoreApplication. The .moc include below is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestCashRegister)
#include "tst_cashregister.moc"
