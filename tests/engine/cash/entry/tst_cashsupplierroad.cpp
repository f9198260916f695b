// One bill paid to a firm at the till, followed through every book that shows it: the firm's
// account in the supplier ledger (its balance and its movements), the operating book's summary
// and the daily cash register each count it exactly once; deleting it takes it out of all of
// them, and a failure half-way leaves it in none.
#include "../../interest/InterestTestSite.h"
#include "book/reports/BookSummary.h"
#include "cash/entry/CashEntry.h"
#include "cash/register/CashRegister.h"
#include "storage/Sql.h"
#include "suppliers/ledger/SupplierLedger.h"

#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace dalvira;

namespace {

const QDate kDay(2024, 3, 10);
const QString kFirm = QStringLiteral("320.04");

CashMovement tillPayment()
{
    CashMovement m;
    m.date = kDay;
    m.type = QStringLiteral("Asansör Bakımı");
    m.documentNumber = QStringLiteral("1");
    m.moneyOut = Money::fromDouble(2480.35);
    m.currency = QStringLiteral("TL");
    m.paymentMethod = QStringLiteral("Kasa");
    m.description = QStringLiteral("Mart bakımı");
    m.supplierCode = kFirm;
    m.supplierName = QStringLiteral("Yükselen Asansör");
    return m;
}

// What each book shows of the firm's and the till's money on the payment's day.
struct Seen
{
    Money ledgerDebit;
    int ledgerRows = 0;
    int panelMovements = 0;
    Money bookExpense;
    Money registerOut;
};

Seen seen(const QSqlDatabase &db)
{
    Seen s;
    SupplierBalanceQuery balances;
    balances.reportDate = kDay;
    const ResultOf<SupplierBalances> list = loadSupplierBalances(db, balances);
    if (!list)
        throw std::runtime_error("supplier balances");
    s.ledgerRows = int(list->rows.size());
    for (const SupplierBalanceRow &row : list->rows)
        s.ledgerDebit += row.sums.debit;

    SupplierPanelQuery panel;
    panel.code = kFirm;
    panel.from = kDay.addMonths(-1);
    panel.to = kDay;
    const ResultOf<SupplierPanel> movements = loadSupplierPanel(db, panel);
    if (!movements)
        throw std::runtime_error("supplier panel");
    s.panelMovements = int(movements->movements.size());

    BookSummarySettings book;
    book.from = kDay;
    book.to = kDay;
    const ResultOf<BookSummary> summary = buildBookSummary(db, book);
    if (!summary)
        throw std::runtime_error("book summary");
    s.bookExpense = summary->periodExpense;

    const ResultOf<CashRegister> cash = buildCashRegister(db, kDay, kDay, {});
    if (!cash)
        throw std::runtime_error("cash register");
    for (const CashRegisterLine &line : cash->lines)
        s.registerOut += line.out;
    return s;
}

} // namespace

class CashSupplierRoadTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_site = std::make_unique<test::InterestTestSite>();
        QVERIFY(m_site->ready());
    }
    void cleanup() { m_site.reset(); }

    void countedOnceEverywhere()
    {
        CashEntry entry(m_site->db());
        CashMovement payment = tillPayment();
        QVERIFY(entry.save(payment));
        // Saved again unchanged (opened and stored once more): still one payment.
        QVERIFY(entry.save(payment));

        const Money amount = Money::fromDouble(2480.35);
        const Seen s = seen(m_site->db());
        QCOMPARE(s.ledgerRows, 1);
        QCOMPARE(s.ledgerDebit, amount);
        QCOMPARE(s.panelMovements, 1);
        QCOMPARE(s.bookExpense, amount);
        QCOMPARE(s.registerOut, amount);

        // Deleted in the register: gone from every book.
        QVERIFY(entry.remove(payment.id, false));
        const Seen after = seen(m_site->db());
        QCOMPARE(after.ledgerRows, 0);
        QCOMPARE(after.panelMovements, 0);
        QCOMPARE(after.bookExpense, Money());
        QCOMPARE(after.registerOut, Money());
    }

    void failureHalfWayLeavesNothing_data()
    {
        QTest::addColumn<QString>("failingTable");
        QTest::newRow("after the book") << QStringLiteral("isletgider");
        QTest::newRow("after the cash row") << QStringLiteral("kasa.nakit");
        QTest::newRow("after the firm's movement") << QStringLiteral("kasa.carihareket");
    }
    void failureHalfWayLeavesNothing()
    {
        QFETCH(QString, failingTable);
        CashEntry entry(m_site->db());
        entry.afterWrite = [failingTable](const QString &table) {
            if (table == failingTable)
                throw std::runtime_error("forced failure");
        };
        CashMovement payment = tillPayment();
        QVERIFY(!entry.save(payment));
        QCOMPARE(payment.id, 0);
        const Seen s = seen(m_site->db());
        QCOMPARE(s.ledgerRows, 0);
        QCOMPARE(s.bookExpense, Money());
        QCOMPARE(s.registerOut, Money());
    }

private:
    std::unique_ptr<test::InterestTestSite> m_site;
};

QTEST_GUILESS_MAIN(CashSupplierRoadTest)
#include "tst_cashsupplierroad.moc"
