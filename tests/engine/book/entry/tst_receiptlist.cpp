/*
 * Tests loading a book's receipt list through loadReceiptList. Each test starts on a fresh
 * FlatTestSite. init seeds six income lines around January 2025. The tests then check which
 * receipt numbers come back under a ReceiptListFilter and in what order. They also check one
 * receipt's date, total and line count. QtTest runs init and cleanup around every test and every
 * data row, so lines added in one test never reach another.
 */
#include "../../flats/FlatTestSite.h"
#include "book/entry/ReceiptList.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

// Registered so ReceiptListFilter can be a QTest data column in filters_data and be read back with
// QFETCH.
Q_DECLARE_METATYPE(ReceiptListFilter)

namespace {

using Receipts = QList<qint64>;

// Reduces loaded rows to their receipt numbers in the order loadReceiptList returned them, so a
// whole result compares against one Receipts literal.
QList<qint64> numbers(const QList<ReceiptListRow> &rows)
{
    QList<qint64> out;
    for (const ReceiptListRow &row : rows)
        out << row.receipt;
    return out;
}

} // namespace

class ReceiptListTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void filters_data();
    void filters();
    void totalsAndCounts();
    void sidesAreApart();

private:
    // Inserts one line of a receipt into the given book table. The type goes into geliradi for
    // isletgelir and into masrafadi for any other table.
    void line(const QString &table, qint64 receipt, const QString &receiptDate, double amount,
              const QString &type = QStringLiteral("Aidat"));
    // Created in init and dropped in cleanup, so each test and data row sees only its own
    // database.
    std::unique_ptr<test::FlatTestSite> m_site;
};

void ReceiptListTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    // Receipts around January 2025: the day before, the first day, the last day stored with a
    // time of day, the day after; receipt 5 has two lines.
    line(QStringLiteral("isletgelir"), 1, QStringLiteral("2024-12-31"), 10);
    line(QStringLiteral("isletgelir"), 2, QStringLiteral("2025-01-01"), 20);
    // Receipt 3 keeps 16:45 in islem_vadesi; the one-day row checks that this time does not push
    // it out of 31 January.
    line(QStringLiteral("isletgelir"), 3, QStringLiteral("2025-01-31 16:45:00"), 30);
    line(QStringLiteral("isletgelir"), 4, QStringLiteral("2025-02-01"), 40);
    line(QStringLiteral("isletgelir"), 5, QStringLiteral("2025-01-15"), 100.10);
    // A Virman line on receipt 5. totalsAndCounts expects the receipt list to count it, giving
    // 100,10 + 0,20 = 100,30 over two lines.
    line(QStringLiteral("isletgelir"), 5, QStringLiteral("2025-01-15"), 0.20,
         QStringLiteral("Virman"));
}

void ReceiptListTest::cleanup()
{
    m_site.reset();
}

void ReceiptListTest::line(const QString &table, qint64 receipt, const QString &receiptDate,
                           double amount, const QString &type)
{
    // Only islem_vadesi keeps the time of day; the two date columns get the first ten characters,
    // so "2025-01-31 16:45:00" is stored there as "2025-01-31".
    const QString typeColumn = table == QStringLiteral("isletgelir") ? QStringLiteral("geliradi")
                                                                     : QStringLiteral("masrafadi");
    insert(m_site->db(), table,
           {{QStringLiteral("mahsupid"), receipt},
            {QStringLiteral("islem_vadesi"), receiptDate},
            {QStringLiteral("islem_tarihi"), receiptDate.left(10)},
            {QStringLiteral("faturatarihi"), receiptDate.left(10)},
            {QStringLiteral("toplamtutar"), amount},
            {typeColumn, type}});
}

void ReceiptListTest::filters_data()
{
    QTest::addColumn<ReceiptListFilter>("filter");
    QTest::addColumn<Receipts>("expected");

    ReceiptListFilter january;
    january.from = QDate(2025, 1, 1);
    january.to = QDate(2025, 1, 31);
    // Exactly the period: neither the day before nor the day after.
    QTest::newRow("period, newest first") << january << Receipts{3, 5, 2};

    ReceiptListFilter oneDay = january;
    oneDay.from = oneDay.to = QDate(2025, 1, 31);
    QTest::newRow("one day, time of day ignored") << oneDay << Receipts{3};

    ReceiptListFilter numbered = january;
    numbered.receipt = 5;
    QTest::newRow("receipt within the period") << numbered << Receipts{5};
    numbered.receipt = 4;
    // Receipt 4 is dated 1 February, so with the January period still set, asking for it by number
    // finds nothing.
    QTest::newRow("receipt outside the period") << numbered << Receipts{};

    ReceiptListFilter any;
    any.byDate = false;
    any.receipt = 4;
    QTest::newRow("receipt without dates") << any << Receipts{4};
    // A receipt of 0 sets no number, and the next rows expect all five receipts.
    any.receipt = 0;
    any.order = ReceiptListFilter::Order::Receipt;
    any.descending = false;
    QTest::newRow("all by number") << any << Receipts{1, 2, 3, 4, 5};
    any.order = ReceiptListFilter::Order::Total;
    any.descending = true;
    // Totals: receipt 5 has 100,30, then 40, 30, 20 and 10.
    QTest::newRow("all by total, largest first") << any << Receipts{5, 4, 3, 2, 1};
    any.order = ReceiptListFilter::Order::Lines;
    // Receipt 5 alone has two lines. The four one-line receipts tie and are expected as 4, 3, 2,
    // 1, with descending still set from the row before.
    QTest::newRow("all by line count") << any << Receipts{5, 4, 3, 2, 1};
}

void ReceiptListTest::filters()
{
    QFETCH(ReceiptListFilter, filter);
    QFETCH(Receipts, expected);
    const auto rows = loadReceiptList(m_site->db(), BookSide::Income, filter);
    // The result is false on failure, and its message is then printed with the check.
    QVERIFY2(rows, qPrintable(rows.message()));
    QCOMPARE(numbers(*rows), expected);
}

void ReceiptListTest::totalsAndCounts()
{
    ReceiptListFilter filter;
    filter.byDate = false;
    filter.receipt = 5;
    const auto rows = loadReceiptList(m_site->db(), BookSide::Income, filter);
    QVERIFY(rows);
    QCOMPARE(rows->size(), 1);
    const ReceiptListRow &row = rows->first();
    QCOMPARE(row.date, QDate(2025, 1, 15));
    // The receipt's every line, to the kuruş.
    QCOMPARE(row.total, Money::fromKurus(10030));
    QCOMPARE(row.lines, 2);
}

void ReceiptListTest::sidesAreApart()
{
    // Receipt 9 goes to the expense table, so its type lands in masrafadi; 75 is expected back as
    // 7500 kuruş.
    line(QStringLiteral("isletgider"), 9, QStringLiteral("2025-01-10"), 75);
    ReceiptListFilter filter;
    // With dates off and no receipt number, each side lists everything it holds.
    filter.byDate = false;
    const auto expense = loadReceiptList(m_site->db(), BookSide::Expense, filter);
    QVERIFY(expense);
    QCOMPARE(numbers(*expense), Receipts{9});
    QCOMPARE(expense->first().total, Money::fromKurus(7500));
    const auto income = loadReceiptList(m_site->db(), BookSide::Income, filter);
    QVERIFY(income);
    QVERIFY(!numbers(*income).contains(9));
}

QTEST_GUILESS_MAIN(ReceiptListTest)
#include "tst_receiptlist.moc"
