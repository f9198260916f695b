// One payment taken at the till, followed through every book that shows it: the member's
// statement, the balance list, the operating book's summary and the daily cash register each
// count it exactly once; a failure half-way leaves it in none of them.
#include "../../interest/InterestTestSite.h"
#include "balances/BalanceList.h"
#include "book/reports/BookSummary.h"
#include "cash/entry/CashEntry.h"
#include "cash/register/CashRegister.h"
#include "ledger/Statement.h"
#include "storage/Sql.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace dalvira;

namespace {

const QDate kDay(2024, 3, 10);
const int kFlat = 12;

CashMovement tillPayment()
{
    CashMovement m;
    m.date = kDay;
    m.type = QStringLiteral("Aidat");
    m.documentNumber = QStringLiteral("1");
    m.moneyIn = Money::fromDouble(1250.40);
    m.currency = QStringLiteral("TL");
    m.paymentMethod = QStringLiteral("Kasa");
    m.description = QStringLiteral("Mart aidatı");
    m.flatNumber = kFlat;
    m.memberName = QStringLiteral("Kişi");
    m.block = QStringLiteral("A");
    m.flat = QString::number(kFlat);
    return m;
}

// What each book shows of the flat's and the till's money on the payment's day.
struct Seen
{
    Money statementCredit;
    int statementLines = 0;
    Money balanceCredit;
    Money bookIncome;
    Money registerIn;
};

Seen seen(const QSqlDatabase &db)
{
    Seen s;
    StatementFilter filter;
    filter.firstDay = kDay.addMonths(-1);
    filter.reportDate = kDay;
    Statement statement;
    if (!loadStatement(db, StatementSelection::wholeFlat(kFlat), filter, statement))
        throw std::runtime_error("statement");
    s.statementLines = int(statement.lines.size());
    for (const StatementLine &line : statement.lines)
        s.statementCredit += line.credit;

    BalanceListSettings settings;
    settings.reportDate = kDay;
    settings.kind = BalanceListKind::GeneralDetail;
    settings.includeTotals = false;
    BalanceList list;
    if (!buildBalanceList(db, settings, list))
        throw std::runtime_error("balance list");
    for (const BalanceRow &row : list.rows)
        if (row.flatNumber == kFlat)
            s.balanceCredit += row.credit;

    BookSummarySettings book;
    book.from = kDay;
    book.to = kDay;
    const ResultOf<BookSummary> summary = buildBookSummary(db, book);
    if (!summary)
        throw std::runtime_error("book summary");
    s.bookIncome = summary->periodIncome;

    const ResultOf<CashRegister> cash = buildCashRegister(db, kDay, kDay, {});
    if (!cash)
        throw std::runtime_error("cash register");
    for (const CashRegisterLine &line : cash->lines)
        s.registerIn += line.in;
    return s;
}

} // namespace

class CashPaymentRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_site = std::make_unique<test::InterestTestSite>();
        QVERIFY(m_site->ready());
        // The flat in the register (the balance list lists registered flats) and the month's
        // dues, charged before the payment.
        insert(m_site->db(), QStringLiteral("siciltablo"),
               {{"sicil_kodu", kFlat},
                {"blok", "A"},
                {"dairesi", QString::number(kFlat)},
                {"adi", "Ki"},
                {"soyadi", "şi"}});
        m_site->move(kFlat, kDay.addDays(-9), 1250.40, 0);
    }
    void cleanup() { m_site.reset(); }

    void countedOnceEverywhere()
    {
        CashEntry entry(m_site->db());
        CashMovement payment = tillPayment();
        QVERIFY(entry.save(payment));
        // Saved again unchanged (opened and stored once more): still one payment.
        QVERIFY(entry.save(payment));

        const Money amount = Money::fromDouble(1250.40);
        const Seen s = seen(m_site->db());
        QCOMPARE(s.statementLines, 2); // the charge and the payment
        QCOMPARE(s.statementCredit, amount);
        QCOMPARE(s.balanceCredit, amount);
        QCOMPARE(s.bookIncome, amount);
        QCOMPARE(s.registerIn, amount);

        // Deleted in the register: gone from every book.
        QVERIFY(entry.remove(payment.id, false));
        const Seen after = seen(m_site->db());
        QCOMPARE(after.statementCredit, Money());
        QCOMPARE(after.balanceCredit, Money());
        QCOMPARE(after.bookIncome, Money());
        QCOMPARE(after.registerIn, Money());
    }

    void failureHalfWayLeavesNothing_data()
    {
        QTest::addColumn<QString>("failingTable");
        QTest::newRow("after the ledger") << QStringLiteral("sicilcarihar");
        QTest::newRow("after the book") << QStringLiteral("isletgelir");
        QTest::newRow("after the cash row") << QStringLiteral("kasa.nakit");
    }
    void failureHalfWayLeavesNothing()
    {
        QFETCH(QString, failingTable);
        CashEntry entry(m_site->db());
        entry.afterWrite = [failingTable](const QString &table) {
            if (table == failingTable)
                throw std::runtime_error("disk full");
        };
        CashMovement payment = tillPayment();
        QVERIFY(!entry.save(payment));
        QCOMPARE(payment.id, qint64(0));

        const Seen s = seen(m_site->db());
        QCOMPARE(s.statementLines, 1); // only the charge
        QCOMPARE(s.balanceCredit, Money());
        QCOMPARE(s.bookIncome, Money());
        QCOMPARE(s.registerIn, Money());
    }

private:
    std::unique_ptr<test::InterestTestSite> m_site;
};

QTEST_GUILESS_MAIN(CashPaymentRoadTest)
#include "tst_cashpaymentroad.moc"
