// The ledger's one money rule on a real connection: the kurus() function every connection has,
// and readers that group the same movements differently giving the same kuruş.
#include "../flats/FlatTestSite.h"
#include "balances/BalanceList.h"
#include "common/Formats.h"
#include "ledger/LedgerAmounts.h"
#include "ledger/Statement.h"
#include "storage/Sql.h"

#include <QtTest>
#include <cmath>
#include <random>

using namespace dalvira;

class LedgerAmountsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void kurusFunction_data();
    void kurusFunction();
    void everyReaderAddsTheSameKurus();

private:
    // init builds a fresh site before each test and cleanup drops it, so rows written by one test
    // never reach the next.
    std::unique_ptr<test::FlatTestSite> m_site;
};

void LedgerAmountsTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    // A site that did not open fails the test here, before any query runs on it.
    QVERIFY(m_site->ready());
}

void LedgerAmountsTest::cleanup()
{
    m_site.reset();
}

void LedgerAmountsTest::kurusFunction_data()
{
    // Both columns are QVariant so one table can pass a double, an integer, text or a null into
    // the same SQL parameter.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("kurus");
    // The expected values round half to even on the kuruş: 0.125 is 12.5 kuruş and gives the even
    // 12, 0.335 gives 34, 0.005 gives 0 and -0.125 gives -12.
    QTest::newRow("half, even neighbour") << QVariant(0.125) << QVariant(qint64(12));
    // 1.015 and 2.675 have no exact double, and their nearest doubles lie just below the half. The
    // expected 102 and 268 are still the even neighbours of 101.5 and 267.5, so the value is
    // rounded as written.
    QTest::newRow("typed half, odd neighbour") << QVariant(1.015) << QVariant(qint64(102));
    QTest::newRow("2,675") << QVariant(2.675) << QVariant(qint64(268));
    QTest::newRow("half a kuruş") << QVariant(0.005) << QVariant(qint64(0));
    QTest::newRow("0,335") << QVariant(0.335) << QVariant(qint64(34));
    QTest::newRow("negative half") << QVariant(-0.125) << QVariant(qint64(-12));
    QTest::newRow("whole kuruş") << QVariant(41160.0) << QVariant(qint64(4116000));
    // An integer counts as whole lira, so 250 gives 25000 kuruş; the text 12.345 is 1234.5 kuruş
    // and rounds to the even 1234.
    QTest::newRow("integer") << QVariant(qint64(250)) << QVariant(qint64(25000));
    QTest::newRow("numeric text") << QVariant(QStringLiteral("12.345")) << QVariant(qint64(1234));
    QTest::newRow("empty") << QVariant() << QVariant();
}

void LedgerAmountsTest::kurusFunction()
{
    QFETCH(QVariant, stored);
    QFETCH(QVariant, kurus);
    // The function is called through SQL on the site's own connection, so the test checks what
    // that connection provides.
    const QVariant got = scalar(m_site->db(), QStringLiteral("SELECT kurus(?)"), {stored});
    // Nullness is compared first, so an empty input must come back as NULL, not zero; numbers are
    // compared only when one is expected.
    QCOMPARE(got.isNull(), kurus.isNull());
    if (!kurus.isNull())
        QCOMPARE(got.toLongLong(), kurus.toLongLong());
}

// A ledger of amounts finer than a kuruş over several flats, holders, types and currencies: the
// statement of each flat, every grouping of the balance list and the sum of the movements taken
// one by one in C++ agree to the kuruş.
void LedgerAmountsTest::everyReaderAddsTheSameKurus()
{
    const QSqlDatabase db = m_site->db();
    for (int flat = 1; flat <= 4; ++flat) {
        insert(db, QStringLiteral("siciltablo"),
               {{QStringLiteral("sicil_kodu"), flat},
                {QStringLiteral("adi"), QStringLiteral("Ad%1").arg(flat)},
                {QStringLiteral("soyadi"), QStringLiteral("Soyad")}});
    }
    // A fixed seed makes the 400 movements the same on every run, so a failure can be repeated.
    std::mt19937 random(31);
    std::uniform_int_distribution<int> thousandths(1, 200000);
    std::uniform_int_distribution<int> pick(0, 1);
    QMap<int, LedgerSums> expected; // per flat, TL and USD added as the lists add them
    const QStringList holders = {QStringLiteral("Ad%1 Soyad"), QStringLiteral("Kiracı %1")};
    const QStringList types = {QStringLiteral("Aidat"), QStringLiteral("Yakıt"),
                               QStringLiteral("Demirbaş")};
    const QStringList currencies = {QStringLiteral("TL"), QStringLiteral("USD")};
    // QSqlDatabase(db) is a handle on the same connection; the copy is needed because db is const
    // and transaction() is not.
    QVERIFY(QSqlDatabase(db).transaction());
    for (int i = 0; i < 400; ++i) {
        // Flats cycle 1 to 4, giving each 100 movements, while dates cycle over 60 days and types
        // over three.
        const int flat = 1 + i % 4;
        // Thousandths, so a tenth of them fall on a half kuruş.
        const double amount = thousandths(random) / 1000.0;
        // Each movement is either a charge in borc or a payment in alacak; the expected sums add
        // its kuruş one movement at a time.
        const bool charge = pick(random) == 1;
        insert(db, QStringLiteral("sicilcarihar"),
               {{QStringLiteral("sicil_kodu"), flat},
                {QStringLiteral("adi_soyadi"), holders[pick(random)].arg(flat)},
                {QStringLiteral("islem_tarihi"), isoDate(QDate(2024, 1, 1).addDays(i % 60))},
                {QStringLiteral("borc"), charge ? QVariant(amount) : QVariant()},
                {QStringLiteral("alacak"), charge ? QVariant() : QVariant(amount)},
                {QStringLiteral("para_cinsi"), currencies[pick(random)]},
                {QStringLiteral("aidat_turu"), types[i % 3]},
                {QStringLiteral("faiz_id"), 0}});
        (charge ? expected[flat].debit : expected[flat].credit) += Money::fromDouble(amount);
    }
    QVERIFY(QSqlDatabase(db).commit());
    const QDate reportDate(2024, 12, 31);

    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        Statement statement;
        StatementFilter filter;
        // The first day lies inside the span of movements, yet the totals must equal every
        // movement of the flat, so earlier movements must still be counted.
        filter.firstDay = QDate(2024, 1, 15);
        filter.reportDate = reportDate;
        // The currency Hepsi must let TL and USD both count, since the expected sums mix them.
        filter.currency = QStringLiteral("Hepsi");
        QVERIFY(loadStatement(db, StatementSelection::wholeFlat(it.key()), filter, statement));
        QCOMPARE(statement.totals, it.value());
        QCOMPARE(statement.finalBalance(), it.value().balance());
        BalanceQuery query;
        query.selection = StatementSelection::wholeFlat(it.key());
        QCOMPARE(sumLedger(db, query), it.value());
    }

    // Each kind groups the same movements differently, and every one must come back to the same
    // per-flat kuruş.
    for (BalanceListKind kind : kAllBalanceListKinds) {
        BalanceListSettings settings;
        settings.reportDate = reportDate;
        settings.kind = kind;
        settings.includeTotals = false;
        BalanceList list;
        QVERIFY(buildBalanceList(db, settings, list));
        QMap<int, LedgerSums> got;
        for (const BalanceRow &row : std::as_const(list.rows)) {
            // Pivot kinds give a balance per type instead of debit and credit; their sum is kept
            // in debit and compared with the flat's balance().
            if (isTypePivotKind(kind)) {
                for (const Money balance : row.typeBalances)
                    got[row.flatNumber].debit += balance;
            } else {
                got[row.flatNumber].debit += row.debit;
                got[row.flatNumber].credit += row.credit;
            }
        }
        // got.value gives empty sums for a flat no row mentions, so a missing flat fails rather
        // than being skipped.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (isTypePivotKind(kind))
                QCOMPARE(got.value(it.key()).debit, it.value().balance());
            else
                QCOMPARE(got.value(it.key()), it.value());
        }
    }
}

QTEST_GUILESS_MAIN(LedgerAmountsTest)
#include "tst_ledgeramounts.moc"
