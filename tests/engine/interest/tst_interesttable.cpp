// The monthly interest table on a small site: the unpaid balance laid over the newest debits,
// each part's interest rounded on its own, the minimum debt count, currencies kept apart, and
// booking the interest as one all-or-nothing event.
#include "InterestTestSite.h"
#include "interest/InterestBooking.h"
#include "interest/InterestTable.h"
#include "storage/Sql.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Every table in this file is built for this report date, and day counts run from each debit up to
// it: 1 March gives 91 days, 31 May gives 0.
const QDate kReportDate(2024, 5, 31);

// Lets expected amounts read as plain numbers, e.g. tl(8.91) for the interest of the worked
// example.
Money tl(double amount)
{
    return Money::fromDouble(amount);
}

// "date principal/days/interest" per line, oldest first.
QStringList describe(const InterestAccount &a)
{
    QStringList lines;
    for (const InterestLine &l : a.lines)
        lines << l.date.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') +
                     l.principal.toText() + QLatin1Char('/') + QString::number(l.days) +
                     QLatin1Char('/') + l.interest.toText();
    return lines;
}

// The lines of 250,00 owed over dues of 100,00 on 1 March, 1 April and 1 May, at 2 % to 31 May.
QStringList threeDuesLines()
{
    // The figures at 2 % a month, taken as 0,24 a year over 365 days: 50 × 91 × 0,24 / 365 =
    // 2,9918 → 2,99; 100 × 60 × 0,24 / 365 = 3,945 → 3,95; 100 × 30 × 0,24 / 365 = 1,9726 → 1,97;
    // together 8,91.
    return {QStringLiteral("01.03 50,00/91/2,99"), QStringLiteral("01.04 100,00/60/3,95"),
            QStringLiteral("01.05 100,00/30/1,97")};
}

} // namespace

class InterestTableTest : public QObject
{
    Q_OBJECT

private:
    // A new site is made for each test in init, and every helper below reads through it.
    std::unique_ptr<test::InterestTestSite> m_site;

    QSqlDatabase db() const { return m_site->db(); }

    // With its number as door number and surname Kaya for the resident, flat 1 reads back as
    // resident "Veli Kaya", identity "11" and phone "05331".
    void addFlat(int number, const QString &resident)
    {
        insert(db(), QStringLiteral("siciltablo"),
               {{"sicil_kodu", number},
                {"blok", "A"},
                {"dairesi", QString::number(number)},
                {"adi", "Sahip"},
                {"soyadi", QString::number(number)},
                {"oturan_adi", resident},
                {"oturan_soyadi", "Kaya"},
                {"tc_kimlik", QStringLiteral("1%1").arg(number)},
                {"oturan_cep1", QStringLiteral("0533%1").arg(number)}});
    }

    void move(int flat, const QDate &date, double debit, double credit,
              const QString &currency = QStringLiteral("TL"))
    {
        m_site->move(flat, date, debit, credit, currency);
    }

    // Three dues of 100,00 (1 March, 1 April, 1 May 2024) and payments of 50,00.
    void threeDues(int flat, double paid)
    {
        // With paid = 50 the balance at 31 May is 300 − 50 = 250,00, with 150 it is 150,00 and
        // with 300 nothing.
        move(flat, QDate(2024, 3, 1), 100, 0);
        move(flat, QDate(2024, 4, 1), 100, 0);
        move(flat, QDate(2024, 5, 1), 100, 0);
        // paid = 0 writes no credit movement at all, so the whole 300,00 is owed.
        if (paid > 0)
            move(flat, QDate(2024, 3, 15), 0, paid);
    }

    // The defaults are those of the worked example: 2 decimals, no minimum debt count and 2 % a
    // month.
    InterestTable build(int decimals = 2, int minimumCount = 0, double rate = 2)
    {
        InterestSettings s;
        s.reportDate = kReportDate;
        s.monthlyRate = rate;
        s.decimals = decimals;
        s.minimumCount = minimumCount;
        InterestTable table;
        test::succeeded(buildInterestTable(db(), s, table));
        return table;
    }

    // Accounts are keyed by flat and currency together. The pointer points into t.accounts, so it
    // is only good while that table lives; nullptr means the table left the pair out.
    const InterestAccount *account(const InterestTable &t, int flat,
                                   const QString &currency = QStringLiteral("TL"))
    {
        for (const InterestAccount &a : t.accounts)
            if (a.flatNumber == flat && a.currency == currency)
                return &a;
        return nullptr;
    }

    // Counts every ledger row, so a booking's effect is measured as the difference between two
    // calls.
    int movementCount() const
    {
        return scalar(db(), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")).toInt();
    }

private slots:
    void init();
    void cleanup();
    void unpaidPartsOfTheNewestDebits();
    void partInterestRounding_data();
    void partInterestRounding();
    void minimumDebtCount_data();
    void minimumDebtCount();
    void debitOnTheReportDate();
    void currenciesKeptApart();
    void laterMovementsAndOtherFlatsLeftOut();
    void oneAccountAsTheTableHasIt();
    void rateWarning();
    void bookingWritesOneInterestMovement();
    void bookingRefusals();
    void failedBookingWritesNothing();
};

void InterestTableTest::init()
{
    // The previous site is destroyed before the next one is made, so two sites never exist at
    // once.
    m_site.reset();
    m_site = std::make_unique<test::InterestTestSite>();
    QVERIFY(m_site->ready());
    // Most tests give flat 3 no movements, which makes it the flat with nothing at all.
    addFlat(1, QStringLiteral("Veli"));
    addFlat(2, QStringLiteral("Ayşe"));
    addFlat(3, QStringLiteral("Can"));
}

void InterestTableTest::cleanup()
{
    // The hook is set through a free function, so one left by a test would stay installed for
    // every test after it.
    setInterestBookingHook({});
}

void InterestTableTest::unpaidPartsOfTheNewestDebits()
{
    // The site's stored monthly rate is 2, the same rate build() passes by default.
    QCOMPARE(*siteMonthlyRate(m_site->storage, QStringLiteral("S1")), 2.0);
    threeDues(1, 50); // balance 250,00: May and April whole, 50,00 of March
    move(2, QDate(2024, 3, 1), 100, 0);
    move(2, QDate(2024, 4, 1), 0, 150); // paid more than owed: nothing bears interest

    const InterestTable t = build();
    const InterestAccount *a = account(t, 1);
    QVERIFY(a);
    QCOMPARE(describe(*a), threeDuesLines());
    QCOMPARE(a->principal, tl(250));
    // Each part is rounded by itself and the results summed: 2,99 + 3,95 + 1,97.
    QCOMPARE(a->interest, tl(8.91));
    QCOMPARE(a->total(), tl(258.91));
    QCOMPARE(a->resident, QStringLiteral("Veli Kaya"));
    QCOMPARE(a->flat, QStringLiteral("1"));
    QCOMPARE(a->ownerIdentity, QStringLiteral("11"));
    QCOMPARE(a->residentPhone, QStringLiteral("05331"));
    // The period text names the year and month of the oldest unpaid debit, here March 2024.
    QCOMPARE(interestPeriodText(a->lines.first().date), QStringLiteral("2024-Mart"));

    const InterestAccount *credit = account(t, 2);
    QVERIFY(credit); // listed with nothing to pay while the minimum count is 0
    QVERIFY(credit->lines.isEmpty());
    QCOMPARE(credit->total(), Money());
    QVERIFY(!account(t, 3)); // no movement at all

    // Flat 2 adds nothing, so the one TL total carries only flat 1's figures.
    QCOMPARE(t.totals.size(), 1);
    QCOMPARE(t.totals.first().principal, tl(250));
    QCOMPARE(t.totals.first().interest, tl(8.91));
}

void InterestTableTest::partInterestRounding_data()
{
    QTest::addColumn<double>("part");
    QTest::addColumn<int>("days");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");

    // 1,9726 rounds to 1,97 at two decimals, to 2,0 at one and to 2 at zero.
    QTest::newRow("1,9726 to 2 decimals") << 100.0 << 30 << 2.0 << 2 << 1.97;
    QTest::newRow("1,9726 to 1 decimal") << 100.0 << 30 << 2.0 << 1 << 2.0;
    QTest::newRow("1,9726 to whole") << 100.0 << 30 << 2.0 << 0 << 2.0;
    // 93,75 × 73 × 0,24 / 365 = 4,5 exactly
    QTest::newRow("4,5 halves to even") << 93.75 << 73 << 2.0 << 0 << 4.0;
    QTest::newRow("4,5 kept at 1 decimal") << 93.75 << 73 << 2.0 << 1 << 4.5;
    // 0,75 × 73 × 0,30 / 365 = 0,045 exactly; 0,015 the same way with 0,25
    QTest::newRow("0,045 halves to even") << 0.75 << 73 << 2.5 << 2 << 0.04;
    QTest::newRow("0,015 halves to even") << 0.25 << 73 << 2.5 << 2 << 0.02;
    // With 0 days the product is 0, whatever the rate.
    QTest::newRow("no days") << 100.0 << 0 << 2.0 << 2 << 0.0;
}

void InterestTableTest::partInterestRounding()
{
    QFETCH(double, part);
    QFETCH(int, days);
    QFETCH(double, rate);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    // partInterest is called without any database, so rounding is tested apart from the walk over
    // debits.
    QCOMPARE(partInterest(tl(part), days, rate, decimals), tl(expected));
}

void InterestTableTest::minimumDebtCount_data()
{
    QTest::addColumn<int>("minimumCount");
    QTest::addColumn<QList<int>>("listed");
    // Flat 3 has movements but no debit bearing interest; a minimum of 0 still lists it.
    QTest::newRow("0 lists all with movements") << 0 << QList<int>{1, 2, 3};
    QTest::newRow("1 leaves out the paid-up") << 1 << QList<int>{1, 2};
    // Flat 2's 150,00 is covered by May's 100,00 and 50,00 of April, two debits, fewer than three.
    QTest::newRow("3 needs three debits") << 3 << QList<int>{1};
    QTest::newRow("4 lists none") << 4 << QList<int>{};
}

void InterestTableTest::minimumDebtCount()
{
    QFETCH(int, minimumCount);
    QFETCH(QList<int>, listed);
    threeDues(1, 50);  // three debits bear interest
    threeDues(2, 150); // 150,00 unpaid: covered by the two newest
    threeDues(3, 300); // paid up
    // Only the minimum count changes between rows, and the comparison also requires the accounts
    // in flat order.
    const InterestTable t = build(2, minimumCount);
    QList<int> flats;
    for (const InterestAccount &a : t.accounts)
        flats << a.flatNumber;
    QCOMPARE(flats, listed);
}

void InterestTableTest::debitOnTheReportDate()
{
    move(1, QDate(2024, 5, 1), 100, 0);
    // A debit dated on the report date has 0 days and 0,00 interest, but it is still a line.
    move(1, kReportDate, 100, 0);
    move(1, kReportDate.addDays(1), 100, 0); // after the report date: not read
    // The oldest debit's copy of the flat is shown, not a newer one's.
    update(db(), QStringLiteral("sicilcarihar"), {{"blok", "Eski"}},
           QStringLiteral("islem_tarihi = ?"), {QStringLiteral("2024-05-01")});
    move(2, QDate(2024, 5, 1), 0, 10); // no debit: the register's copy
    // With a minimum count of 2, flat 1 has two debits up to the report date (1 May and 31 May)
    // and flat 2 has none.
    const InterestTable t = build(2, 2);
    const InterestAccount *a = account(t, 1);
    QVERIFY(a); // the debit of the report date counts towards the minimum
    QCOMPARE(describe(*a), QStringList({QStringLiteral("01.05 100,00/30/1,97"),
                                        QStringLiteral("31.05 100,00/0/0,00")}));
    // Only the 1 May part bears interest: 100 × 30 × 0,24 / 365 → 1,97.
    QCOMPARE(a->interest, tl(1.97));
    QCOMPARE(a->block, QStringLiteral("Eski"));
    QVERIFY(!account(t, 2)); // no debit counts

    // Built again with no minimum, the table lists flat 2, which has only a credit, and takes its
    // block and flat from the register.
    const InterestTable all = build();
    QCOMPARE(account(all, 2)->block, QStringLiteral("A"));
    QCOMPARE(account(all, 2)->flat, QStringLiteral("2"));
}

void InterestTableTest::currenciesKeptApart()
{
    threeDues(1, 50);
    move(1, QDate(2024, 4, 15), 40, 0, QStringLiteral("USD")); // between two TL debits
    move(1, QDate(2024, 5, 25), 0, 40, QStringLiteral("USD")); // USD paid up
    // 100 USD owed from 31 January runs 121 days to 31 May 2024: 100 × 121 × 0,24 / 365 = 7,956 →
    // 7,96.
    move(2, QDate(2024, 1, 31), 100, 0, QStringLiteral("USD"));

    const InterestTable t = build();
    const InterestAccount *tlAccount = account(t, 1);
    QVERIFY(tlAccount);
    QCOMPARE(describe(*tlAccount), threeDuesLines()); // the USD debit is not a TL debit
    const InterestAccount *usdPaid = account(t, 1, QStringLiteral("USD"));
    QVERIFY(usdPaid);
    // A paid-up currency still gets its own account, with zero principal, because the minimum
    // count is 0.
    QCOMPARE(usdPaid->principal, Money());
    const InterestAccount *usd = account(t, 2, QStringLiteral("USD"));
    QVERIFY(usd);
    QCOMPARE(describe(*usd), QStringList({QStringLiteral("31.01 100,00/121/7,96")}));
    // There is one total per currency, TL before USD, and the two are never added together.
    QCOMPARE(t.totals.size(), 2);
    QCOMPARE(t.totals.at(0).currency, QStringLiteral("TL"));
    QCOMPARE(t.totals.at(0).interest, tl(8.91));
    QCOMPARE(t.totals.at(1).currency, QStringLiteral("USD"));
    QCOMPARE(t.totals.at(1).interest, tl(7.96));
}

void InterestTableTest::laterMovementsAndOtherFlatsLeftOut()
{
    // A negative correction and a payment neither bear interest nor stop the walk.
    move(1, QDate(2024, 3, 1), 100, 0);
    move(1, QDate(2024, 4, 1), 100, 0);
    // The payments of 20,00 and 30,00 leave 300 − 50 = 250,00, the balance of threeDues(1, 50), so
    // the lines are the same.
    move(1, QDate(2024, 4, 10), 0, 20);
    move(1, QDate(2024, 5, 1), 100, 0);
    move(1, QDate(2024, 5, 2), 0, 30);
    move(1, QDate(2024, 6, 1), 0, 250); // after the report date
    const InterestTable t = build();
    const InterestAccount *a = account(t, 1);
    QVERIFY(a);
    QCOMPARE(describe(*a), threeDuesLines());
}

void InterestTableTest::oneAccountAsTheTableHasIt()
{
    threeDues(1, 50);
    move(1, QDate(2024, 4, 15), 40, 0, QStringLiteral("USD"));
    move(1, QDate(2024, 6, 1), 100, 0); // after the report date
    threeDues(2, 150);
    move(3, QDate(2024, 5, 1), 0, 10);   // owes nothing
    const InterestTable t = build(1, 3); // the minimum count leaves out all but flat 1 (TL)
    QCOMPARE(t.accounts.size(), 1);

    // The filtered table's settings, minimum count 3 included, are reused; the flat 2 check below
    // shows that a single account is built regardless of that minimum.
    InterestSettings s = t.settings;
    const InterestTable all = build(1, 0);
    // Each account of the unfiltered table is built again on its own and must match it in lines,
    // principal, interest, block and resident; `which` names the flat and currency in a failure.
    for (const InterestAccount &expected : all.accounts) {
        InterestAccount a;
        test::succeeded(buildInterestAccount(db(), s, expected.flatNumber, expected.currency, a));
        const QString which = QString::number(expected.flatNumber) + expected.currency;
        QCOMPARE(describe(a), describe(expected));
        QVERIFY2(a.principal == expected.principal, qPrintable(which));
        QVERIFY2(a.interest == expected.interest, qPrintable(which));
        QVERIFY2(a.block == expected.block && a.resident == expected.resident, qPrintable(which));
    }
    InterestAccount one;
    test::succeeded(buildInterestAccount(db(), s, 2, QStringLiteral("TL"), one));
    QCOMPARE(one.lines.size(), 2); // below the table's minimum count, still built
    QCOMPARE(one.principal, tl(150));

    // A currency the flat never used, a flat without movements: nothing owed.
    for (const auto &[flat, currency] :
         {std::pair{2, QStringLiteral("USD")}, std::pair{9, QStringLiteral("TL")}}) {
        InterestAccount none;
        test::succeeded(buildInterestAccount(db(), s, flat, currency, none));
        // Even with nothing owed, the account carries the flat number that was asked for.
        QCOMPARE(none.flatNumber, flat);
        QVERIFY(none.lines.isEmpty());
        QCOMPARE(none.total(), Money());
    }
    InterestAccount bad;
    // Flat number 0 is refused outright, while flat 9, which has no movements, gets an empty
    // account.
    QVERIFY(!buildInterestAccount(db(), s, 0, QStringLiteral("TL"), bad));
}

void InterestTableTest::rateWarning()
{
    // 5 % passes without a warning; anything above it, even 5,01, gets the warning text.
    QVERIFY(interestRateWarning(5).isEmpty());
    QCOMPARE(interestRateWarning(5.01),
             QStringLiteral("Aylık faiz oranı yasal üst sınır olan %5'i aşıyor."));
    // The label prints the rate with a point as decimal separator.
    QCOMPARE(interestRateLabel(2.5), QStringLiteral("Faiz Oranı: 2,5").replace(',', '.'));
}

void InterestTableTest::bookingWritesOneInterestMovement()
{
    threeDues(1, 50);
    // 10,00 USD from 1 April: 10 × 60 × 0,24 / 365 = 0,3945 → 0,39.
    move(1, QDate(2024, 4, 1), 10, 0, QStringLiteral("USD"));
    const InterestTable t = build();
    const InterestAccount *usd = account(t, 1, QStringLiteral("USD"));
    QVERIFY(usd);
    test::succeeded(bookInterest(db(), t, {*account(t, 1), *usd}));

    // Rows are picked by faiz_id = 2 and ordered by currency, and exactly the two booked movements
    // are expected, TL first.
    QSqlQuery q = exec(db(), QStringLiteral("SELECT sicil_kodu, para_cinsi, islem_tarihi, borc,"
                                            " faiz_id, son_faiz, son_faiz_tarih, aidat_turu,"
                                            " aciklama, oturan_adi_soyadi FROM sicilcarihar"
                                            " WHERE faiz_id = 2 ORDER BY para_cinsi"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // The ten selected columns are joined with "|", so each movement compares as one string.
        for (int c = 0; c < 10; ++c)
            cells << q.value(c).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    // Each booked movement is a debit on the report date equal to its account's interest, with the
    // same amount in son_faiz and the report date in son_faiz_tarih.
    QCOMPARE(rows, QStringList({QStringLiteral("1|TL|2024-05-31|8.91|2|8.91|2024-05-31|Faiz|"
                                               "31.05.2024 Tarihli Faiz Tahakkuku|Veli Kaya"),
                                QStringLiteral("1|USD|2024-05-31|0.39|2|0.39|2024-05-31|Faiz|"
                                               "31.05.2024 Tarihli Faiz Tahakkuku|Veli Kaya")}));
}

void InterestTableTest::bookingRefusals()
{
    threeDues(1, 50);
    threeDues(2, 300);
    // Interest paid on the day (a payment of principal and interest) charges nothing.
    m_site->move(1, kReportDate, 0, 1, QStringLiteral("TL"), true);
    InterestTable t = build();
    const int before = movementCount();
    // Listing the same account twice refuses the whole booking; the message puts the flat and
    // currency before the reason.
    Result twice = bookInterest(db(), t, {*account(t, 1), *account(t, 1)});
    QVERIFY(!twice.ok()); // one flat twice in one booking
    QCOMPARE(twice.message(), QStringLiteral("No 1 (TL): ") + interestAlreadyBookedMessage());
    // The refused booking wrote nothing.
    QCOMPARE(movementCount(), before);
    test::succeeded(bookInterest(db(), t, {*account(t, 1)}));
    const int written = movementCount();
    QCOMPARE(written, before + 1);

    // Rebuilt, the booked interest is a debit again; the same day is refused.
    t = build();
    // After rebuilding, the interest booked on 31 May is found again, so a second booking for that
    // date is refused.
    Result again = bookInterest(db(), t, {*account(t, 1)});
    QVERIFY(!again.ok());
    QCOMPARE(again.message(), interestAlreadyBookedMessage());
    // Flat 2 paid 300,00 and has no interest to book.
    Result nothing = bookInterest(db(), t, {*account(t, 2)});
    QVERIFY(!nothing.ok());
    QCOMPARE(nothing.message(), noInterestMessage());
    QCOMPARE(movementCount(), written);

    // Another day, or an interest of another currency on that day, is booked.
    InterestSettings later = t.settings;
    // One day later, the same account can be booked again.
    later.reportDate = kReportDate.addDays(1);
    test::succeeded(buildInterestTable(db(), later, t));
    test::succeeded(bookInterest(db(), t, {*account(t, 1)}));
    QCOMPARE(movementCount(), written + 1);
}

void InterestTableTest::failedBookingWritesNothing()
{
    threeDues(1, 50);
    threeDues(2, 0);
    const InterestTable t = build();
    const int before = movementCount();
    // The hook is given the number of movements written so far; throwing after the first makes the
    // booking fail halfway.
    setInterestBookingHook([](int written) {
        if (written == 1)
            throw OperationError(QStringLiteral("yarıda kesildi"));
    });
    Result r = bookInterest(db(), t, {*account(t, 1), *account(t, 2)});
    QVERIFY(!r.ok());
    QCOMPARE(r.message(), QStringLiteral("yarıda kesildi"));
    // The movement written before the throw is gone as well: the booking is all or nothing.
    QCOMPARE(movementCount(), before);

    // A refused account anywhere in the list refuses the whole booking.
    setInterestBookingHook({});
    InterestAccount zero = *account(t, 2);
    // An account with zero interest is refused even when it comes second, behind an account that
    // could be booked.
    zero.interest = Money();
    r = bookInterest(db(), t, {*account(t, 1), zero});
    QVERIFY(!r.ok());
    // The refusal names the flat and currency of the refused account.
    QCOMPARE(r.message(), QStringLiteral("No 2 (TL): ") + noInterestMessage());
    QCOMPARE(movementCount(), before);
}

QTEST_GUILESS_MAIN(InterestTableTest)
#include "tst_interesttable.moc"
