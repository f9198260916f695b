// The period summary of the operating book on a real site file: income and expense by type,
// the amounts carried from before the period, the payment-method table and the results, for
// each combination of "Virman Hariç" and "Devirleri Yıllık Al".
#include "TestSupport.h"
#include "book/reports/BookDetail.h"
#include "book/reports/BookReassign.h"
#include "book/reports/BookSummary.h"
#include "book/reports/MethodMovements.h"
#include "session/SiteDirectory.h"
#include "session/SiteRecord.h"
#include "storage/ProgramFolder.h"
#include "storage/Sql.h"
#include "storage/Storage.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

// Builds a small operating book for one site, then checks it against hand-worked figures for March
// 2024: the summary, its detail lists, the per-method table and movements, and re-assigning lines.
// init makes a fresh temporary program folder and opens storage. It creates and selects site S1
// and inserts income and expense lines before, inside and after the period, so every test function
// and data row starts from the same rows. cleanup drops the storage before its folder. build and
// detail run the summary and the detail query for the fixed period and stop on any error; the
// expected values below are sums over the seeded lines.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

// Turns an amount written as a double into Money, so expected figures can be given as 520.16.
Money tl(double amount)
{
    return Money::fromDouble(amount);
}

// "type=amount" per summary line, for readable comparisons.
QStringList linesText(const QList<BookTypeTotal> &lines)
{
    QStringList texts;
    for (const BookTypeTotal &line : lines)
        texts << line.type + QLatin1Char('=') + line.amount.toText();
    return texts;
}

} // namespace

// Registers these types so QTest::addColumn and QFETCH can carry them in data rows.
Q_DECLARE_METATYPE(BookSide)
Q_DECLARE_METATYPE(BookDetailRequest::By)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(BookLineField)

class BookSummaryTest : public QObject
{
    Q_OBJECT

private:
    // Recreated in init for each test, so each test works in its own new folder.
    std::unique_ptr<test::TempProgramFolder> m_folder;
    std::unique_ptr<Storage> m_storage;

    // The connection that holds the book tables; every insert, summary and detail call here uses
    // it.
    QSqlDatabase db() const { return m_storage->ana(); }

    // Inserts a book line with only date, type, method and amount. A null QVariant leaves the type
    // or method empty, and such lines show under the name "".
    void addLine(const char *table, const char *typeColumn, const QString &date,
                 const QVariant &type, const QVariant &method, double amount)
    {
        insert(db(), QString::fromLatin1(table),
               {{QStringLiteral("islem_tarihi"), date},
                {QString::fromLatin1(typeColumn), type},
                {QStringLiteral("islemturu"), method},
                {QStringLiteral("toplamtutar"), amount}});
    }
    void income(const QString &date, const QVariant &type, const QVariant &method, double amount)
    {
        addLine("isletgelir", "geliradi", date, type, method, amount);
    }
    void expense(const QString &date, const QVariant &type, const QVariant &method, double amount)
    {
        addLine("isletgider", "masrafadi", date, type, method, amount);
    }

    // Uses qFatal rather than QVERIFY because QVERIFY returns from the function and cannot be used
    // where a value must be returned; an error stops the whole run.
    BookSummary build(bool excludeTransfers, bool yearlyCarry)
    {
        BookSummarySettings settings;
        settings.from = kFrom;
        settings.to = kTo;
        settings.excludeTransfers = excludeTransfers;
        settings.yearlyCarry = yearlyCarry;
        const ResultOf<BookSummary> built = buildBookSummary(db(), settings);
        if (!built)
            qFatal("%s", qPrintable(built.message()));
        return built.value();
    }

    // A key of nullopt asks for every line of the side. An optional holding an empty string asks
    // only for lines whose type or method is empty, as the detailLists rows show.
    QList<BookDetailLine> detail(BookSide side, BookDetailRequest::By by,
                                 std::optional<QString> key, bool excludeTransfers)
    {
        BookDetailRequest request;
        request.side = side;
        request.from = kFrom;
        request.to = kTo;
        request.by = by;
        request.key = std::move(key);
        request.excludeTransfers = excludeTransfers;
        const ResultOf<QList<BookDetailLine>> loaded = loadBookDetail(db(), request);
        if (!loaded)
            qFatal("%s", qPrintable(loaded.message()));
        return loaded.value();
    }

private slots:
    // The questions before a re-typing or a re-assigning of the method, word for word.
    void reassignQuestions_data()
    {
        QTest::addColumn<BookSide>("side");
        QTest::addColumn<BookLineField>("field");
        QTest::addColumn<QString>("question");
        // The three questions share this ending, including the same "\n\r" line-break pairs, which
        // must match exactly.
        const QString tail = QStringLiteral(" geri dönülemeyecektir.\n\r\n\rDevam edilsin mi?");
        QTest::newRow("income type")
            << BookSide::Income << BookLineField::Type
            << QStringLiteral("Yapacağınız işlem sonucu bu \"Gelir İşlem Türüne\" ait kayıtlar\n\r"
                              "çıkacak ekranda tanımlayacağınız işlem türü ile "
                              "değiştirilecektir.\n\r\n\rYapılan değişiklik sonrası "
                              "değiştirilen \"Gelir İşlem Türüne\"") +
                   tail;
        QTest::newRow("expense type")
            << BookSide::Expense << BookLineField::Type
            << QStringLiteral("Yapacağınız işlem sonucu bu \"Gider İşlem Türüne\" ait kayıtlar\n\r"
                              "çıkacak ekranda tanımlayacağınız işlem türü ile "
                              "değiştirilecektir.\n\r\n\rYapılan değişiklik sonrası "
                              "değiştirilen \"Gider İşlem Türüne\"") +
                   tail;
        // For the method field the given name is quoted in the question. The type rows get the
        // same name, but their question names only the side.
        QTest::newRow("method")
            << BookSide::Expense << BookLineField::Method
            << QStringLiteral("Yapacağınız işlem sonucu bu \"Ali'nin Kasası\" ait kayıtlar\n\r"
                              "çıkacak ekranda tanımlayacağınız ödeme şekli ile "
                              "değiştirilecektir.\n\r\n\rYapılan değişiklik sonrası "
                              "değiştirilen \"Ödeme Şekline\"") +
                   tail;
    }
    void reassignQuestions()
    {
        QFETCH(BookSide, side);
        QFETCH(BookLineField, field);
        QFETCH(QString, question);
        QCOMPARE(reassignQuestion(side, field, QStringLiteral("Ali'nin Kasası")), question);
    }

    // Runs before each test function and each data row, so a test that re-assigns lines leaves
    // nothing changed for the next one.
    void init()
    {
        m_folder = std::make_unique<test::TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        setProgramFolder(m_folder->path());
        m_storage = std::make_unique<Storage>();
        QVERIFY(m_storage->open());
        SiteRecord site;
        site.set("firma_kodu", QStringLiteral("S1"));
        site.set("firma_unvani_1", QStringLiteral("Menekşe Sitesi"));
        QVERIFY(SiteDirectory(*m_storage).createSite(site));
        QVERIFY(m_storage->selectSite(QStringLiteral("S1")));

        // Stored as a null type or method; it becomes the "" line of the summary and the "" column
        // of the method table.
        const QVariant none;
        const QString aidat = QStringLiteral("Aidat"), virman = QStringLiteral("Virman");
        const QString cash = QStringLiteral("Nakit"), bank = QStringLiteral("Banka");
        // Before the period's year, between 1 January and the period, in it, and after it.
        income(QStringLiteral("2023-06-10"), aidat, cash, 1000);
        income(QStringLiteral("2023-12-31"), none, cash, 5);
        income(QStringLiteral("2024-01-15"), aidat, bank, 200);
        income(QStringLiteral("2024-02-01"), none, none, 7);
        // A time part on the leap day must still fall before the period, so this 50 is carried and
        // not counted in March.
        income(QStringLiteral("2024-02-29 10:30:00"), virman, cash, 50);
        income(QStringLiteral("2024-03-01"), aidat, cash, 300.10);
        // A negative income is a refund; it lowers Aidat to 300.10 - 20 = 280.10 in the summary.
        income(QStringLiteral("2024-03-10"), aidat, cash, -20);
        income(QStringLiteral("2024-03-15"), none, none, 10.01);
        income(QStringLiteral("2024-03-20"), virman, bank, 80);
        // Stamped 18:00 on the period's last day and still counted, so the period's end covers the
        // whole day.
        income(QStringLiteral("2024-03-31 18:00:00"), QStringLiteral("Kira"), bank, 150.05);
        // After the period, so it is in no figure here; it is one of the three Aidat lines that
        // keep their type in reassignListedLines.
        income(QStringLiteral("2024-04-01"), aidat, cash, 999);

        const QString power = QStringLiteral("Elektrik");
        expense(QStringLiteral("2023-11-05"), power, cash, 400);
        expense(QStringLiteral("2024-02-10"), power, cash, 120);
        expense(QStringLiteral("2024-02-29"), virman, bank, 50);
        expense(QStringLiteral("2024-03-05"), power, bank, 210);
        expense(QStringLiteral("2024-03-20"), virman, cash, 80);
        // No type, and a method used only here: this gives the "=33,33" expense line and a Kredi
        // Kartı column with payments only.
        expense(QStringLiteral("2024-03-25"), none, QStringLiteral("Kredi Kartı"), 33.33);
        // After the period, so Su appears in no expense line list.
        expense(QStringLiteral("2024-04-02"), QStringLiteral("Su"), cash, 44);
    }
    void cleanup()
    {
        m_storage.reset();
        m_folder.reset();
    }

    void figuresByChoice_data()
    {
        QTest::addColumn<bool>("excludeTransfers");
        QTest::addColumn<bool>("yearlyCarry");
        QTest::addColumn<QStringList>("incomeLines");
        QTest::addColumn<QStringList>("expenseLines");
        QTest::addColumn<double>("periodIncome");
        QTest::addColumn<double>("periodExpense");
        QTest::addColumn<double>("carriedIncome");
        QTest::addColumn<double>("carriedExpense");

        // Period lines, untyped first. Aidat is 300.10 - 20 = 280.10, and nothing before 1 March
        // or after 31 March is in them.
        const QStringList allIncome = {"=10,01", "Aidat=280,10", "Kira=150,05", "Virman=80,00"};
        const QStringList allExpense = {"=33,33", "Elektrik=210,00", "Virman=80,00"};
        // Virman sorts last on both sides, so dropping the final entry gives the lists without
        // transfers.
        const QStringList noTransferIncome = allIncome.mid(0, 3);
        // First row worked: period income 300.10 - 20 + 10.01 + 80 + 150.05 = 520.16 and expense
        // 210 + 80 + 33.33 = 323.33; carried income 1000 + 5 + 200 + 7 + 50 = 1262 and expense 400
        // + 120 + 50 = 570.
        const QStringList noTransferExpense = allExpense.mid(0, 2);
        // The transfers were booked on both sides, so leaving them out changes no result;
        // the untyped lines stay in every figure.
        QTest::newRow("all lines, carried from the start")
            << false << false << allIncome << allExpense << 520.16 << 323.33 << 1262.0 << 570.0;
        // Without transfers each side loses the 80 in March and the 50 of 29 February: 1262 - 50 =
        // 1212 and 570 - 50 = 520.
        QTest::newRow("without transfers") << true << false << noTransferIncome << noTransferExpense
                                           << 440.16 << 243.33 << 1212.0 << 520.0;
        // From 1 January only: income 200 + 7 + 50 = 257 and expense 120 + 50 = 170, so the 2023
        // lines drop out.
        QTest::newRow("carried from 1 January")
            << false << true << allIncome << allExpense << 520.16 << 323.33 << 257.0 << 170.0;
        // Both choices: 257 - 50 = 207 and 170 - 50 = 120; the carried result stays 87, as in the
        // row above.
        QTest::newRow("without transfers, carried from 1 January")
            << true << true << noTransferIncome << noTransferExpense << 440.16 << 243.33 << 207.0
            << 120.0;
    }
    void figuresByChoice()
    {
        QFETCH(bool, excludeTransfers);
        QFETCH(bool, yearlyCarry);
        QFETCH(QStringList, incomeLines);
        QFETCH(QStringList, expenseLines);
        QFETCH(double, periodIncome);
        QFETCH(double, periodExpense);
        QFETCH(double, carriedIncome);
        QFETCH(double, carriedExpense);

        // Each row also checks the three results against differences of its own figures, e.g.
        // period 520.16 - 323.33 = 196.83 in every row.
        const BookSummary s = build(excludeTransfers, yearlyCarry);
        QCOMPARE(linesText(s.income), incomeLines);
        QCOMPARE(linesText(s.expense), expenseLines);
        QCOMPARE(s.periodIncome, tl(periodIncome));
        QCOMPARE(s.periodExpense, tl(periodExpense));
        QCOMPARE(s.carriedIncome, tl(carriedIncome));
        QCOMPARE(s.carriedExpense, tl(carriedExpense));
        QCOMPARE(s.periodResult(), tl(periodIncome - periodExpense));
        QCOMPARE(s.carriedResult(), tl(carriedIncome - carriedExpense));
        // The total is compared as the sum of two Money values, carried result plus period result.
        QCOMPARE(s.totalResult(),
                 tl(carriedIncome - carriedExpense) + tl(periodIncome - periodExpense));
    }

    // Money on hand per method: every line, a refund and the transfers too, carried from the
    // first line whatever the choices; a method used only after the period still has a column.
    void paymentMethodTable_data()
    {
        QTest::addColumn<bool>("excludeTransfers");
        QTest::addColumn<bool>("yearlyCarry");
        QTest::newRow("all lines") << false << false;
        // Turning both choices on must give the very same table, which shows that the table
        // ignores them.
        QTest::newRow("without transfers, carried from 1 January") << true << true;
    }
    void paymentMethodTable()
    {
        QFETCH(bool, excludeTransfers);
        QFETCH(bool, yearlyCarry);
        // A line after the period, added only in this test: its Çek column must exist though every
        // figure in it is 0,00.
        expense(QStringLiteral("2024-05-01"), QStringLiteral("Su"), QStringLiteral("Çek"), 1);

        const BookSummary s = build(excludeTransfers, yearlyCarry);
        QStringList rows;
        // The Toplam totals are appended after the method columns, so one list comparison covers
        // both.
        for (const PaymentMethodTotals &m : s.methods + QList<PaymentMethodTotals>{s.methodsTotal})
            rows << QStringList{m.method, m.carried.toText(), m.collections.toText(),
                                m.payments.toText(), m.remaining().toText()}
                        .join(QLatin1Char('|'));
        // Nakit: carried 1000 + 5 + 50 - 400 - 120 = 535, plus 280.10 collected, less 80 paid =
        // 735.10. Banka: carried 200 - 50 = 150, plus 80 + 150.05, less 210 = 170.05. The ""
        // method holds 7 + 10.01 = 17.01.
        QCOMPARE(rows, (QStringList{"|7,00|10,01|0,00|17,01", "Banka|150,00|230,05|210,00|170,05",
                                    "Çek|0,00|0,00|0,00|0,00", "Kredi Kartı|0,00|0,00|33,33|-33,33",
                                    "Nakit|535,00|280,10|80,00|735,10",
                                    "Toplam|692,00|520,16|323,33|888,83"}));
        // What all methods hold is what the book has earned since its first line.
        const BookSummary everything = build(false, false);
        // 692 carried + 196.83 for March = 888.83, equal to the Toplam remaining.
        QCOMPARE(s.methodsTotal.remaining(), everything.totalResult());
    }

    // Each stored amount counts as its own kuruş (halves to even), so the summary adds up with
    // the lines a printout shows, not with the sum of the raw stored values.
    void amountsAddInKurus()
    {
        // Only the three lines added below remain, so the figures come from them alone.
        exec(db(), QStringLiteral("DELETE FROM isletgelir"));
        exec(db(), QStringLiteral("DELETE FROM isletgider"));
        // 0.125 is 12.5 kuruş, which rounds half to even to 12. Three lines give 36, while the raw
        // sum 0.375 would be 37.5 kuruş.
        for (int i = 0; i < 3; ++i)
            income(QStringLiteral("2024-03-02"), QStringLiteral("Aidat"), QStringLiteral("Nakit"),
                   0.125);
        const BookSummary s = build(false, false);
        QCOMPARE(s.periodIncome, Money::fromKurus(36));
        // The method table counts in kuruş per line too, so its collections equal the period
        // income.
        QCOMPARE(s.methodsTotal.collections, Money::fromKurus(36));
    }

    void detailLists_data()
    {
        using By = BookDetailRequest::By;
        QTest::addColumn<BookSide>("side");
        QTest::addColumn<By>("by");
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<bool>("excludeTransfers");
        QTest::addColumn<QStringList>("amounts");
        // An empty optional asks for all lines; an optional holding "" asks only for lines with an
        // empty value.
        const std::optional<QString> all;
        const BookSide in = BookSide::Income, out = BookSide::Expense;
        // Lines come in date order: the 300.10 of 1 March, then the refund of 10 March.
        QTest::newRow("one income type") << in << By::Type << std::optional<QString>("Aidat")
                                         << false << QStringList{"300,10", "-20,00"};
        // The "" key matches the line stored with a null type.
        QTest::newRow("untyped income")
            << in << By::Type << std::optional<QString>("") << true << QStringList{"10,01"};
        // The 18:00 line of 31 March comes last, so the period end includes the later hours of
        // that day.
        QTest::newRow("every income line, the last day's too")
            << in << By::Type << all << false
            << QStringList{"300,10", "-20,00", "10,01", "80,00", "150,05"};
        QTest::newRow("every income line without transfers")
            << in << By::Type << all << true << QStringList{"300,10", "-20,00", "10,01", "150,05"};
        // Only the 80 Virman expense was paid from Nakit in March; the other Nakit expenses fall
        // outside it.
        QTest::newRow("one expense method") << out << By::Method << std::optional<QString>("Nakit")
                                            << false << QStringList{"80,00"};
        QTest::newRow("income without a method")
            << in << By::Method << std::optional<QString>("") << false << QStringList{"10,01"};
        // Listing by method keeps the 80 Virman even with excludeTransfers set, so in these rows
        // the flag changes only the lists by type.
        QTest::newRow("every expense line by method, transfers too")
            << out << By::Method << all << true << QStringList{"210,00", "80,00", "33,33"};
    }
    void detailLists()
    {
        QFETCH(BookSide, side);
        QFETCH(BookDetailRequest::By, by);
        QFETCH(std::optional<QString>, key);
        QFETCH(bool, excludeTransfers);
        QFETCH(QStringList, amounts);
        QStringList shown;
        // Only the amounts are compared, in the order the detail returns them.
        for (const BookDetailLine &line : detail(side, by, key, excludeTransfers))
            shown << line.amount.toText();
        QCOMPARE(shown, amounts);
    }

    // A summary line opens the lines it adds up, for every type and for "  Toplam".
    void detailAddsUpToSummaryLine()
    {
        // The detail lists take no carried amounts, so yearlyCarry stays false.
        for (const bool excludeTransfers : {false, true}) {
            const BookSummary s = build(excludeTransfers, false);
            for (const BookSide side : {BookSide::Income, BookSide::Expense}) {
                const bool income = side == BookSide::Income;
                // The untyped summary line has type "", which the detail takes as a request for
                // untyped lines, not for all lines.
                for (const BookTypeTotal &line : income ? s.income : s.expense)
                    QCOMPARE(bookLinesTotal(detail(side, BookDetailRequest::By::Type, line.type,
                                                   excludeTransfers)),
                             line.amount);
                // nullopt lists every line of the side, and these must add up to the period
                // figure.
                QCOMPARE(bookLinesTotal(detail(side, BookDetailRequest::By::Type, std::nullopt,
                                               excludeTransfers)),
                         income ? s.periodIncome : s.periodExpense);
            }
        }
    }

    // Each method's movements start from its carried balance in the table and end at its
    // remaining balance there.
    void methodMovementsMatchTable()
    {
        const BookSummary s = build(false, false);
        // nullopt stands for the Toplam column; s.methods also holds "" for the lines without a
        // method.
        QList<std::optional<QString>> methods = {std::nullopt};
        for (const PaymentMethodTotals &column : s.methods)
            methods << column.method;
        for (const std::optional<QString> &method : methods) {
            const ResultOf<MethodMovements> built = buildMethodMovements(db(), kFrom, kTo, method);
            QVERIFY2(built, qPrintable(built.message()));
            const MethodMovements &m = built.value();
            // Each method comes from s.methods, so find_if always finds its column here.
            const PaymentMethodTotals column =
                method ? *std::find_if(
                             s.methods.cbegin(), s.methods.cend(),
                             [&](const PaymentMethodTotals &c) { return c.method == *method; })
                       : s.methodsTotal;
            QCOMPARE(m.opening, column.carried);
            QCOMPARE(m.closing(), column.remaining());
            // The last row's running balance is the closing balance; with no rows, the opening
            // stands for it.
            QCOMPARE(m.rows.isEmpty() ? m.opening : m.rows.last().balance, m.closing());
        }
    }

    void methodMovementOrder()
    {
        // All methods together, so the opening balance is the total carried, 692,00.
        const ResultOf<MethodMovements> built =
            buildMethodMovements(db(), kFrom, kTo, std::nullopt);
        QVERIFY(built);
        QStringList rows;
        for (const MethodMovementRow &row : built.value().rows)
            rows << QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(row.number)
                        .arg(row.recordDate.toString(QStringLiteral("dd")),
                             row.side == BookSide::Income ? QStringLiteral("+") + row.in.toText()
                                                          : QStringLiteral("-") + row.out.toText(),
                             row.balance.toText(), row.method);
        // From 692,00: +300.10 gives 992.10, -210 gives 782.10, and so on to 888.83, the Toplam
        // remaining. The refund shows as "+-20,00", and on the 20th the income row comes before
        // the expense row.
        QCOMPARE(rows,
                 (QStringList{"1 01 +300,10 992,10 Nakit", "2 05 -210,00 782,10 Banka",
                              "3 10 +-20,00 762,10 Nakit", "4 15 +10,01 772,11 ",
                              "5 20 +80,00 852,11 Banka", "6 20 -80,00 772,11 Nakit",
                              "7 25 -33,33 738,78 Kredi Kartı", "8 31 +150,05 888,83 Banka"}));
    }

    // A detail's lines take the new type or method; the same type or method outside the period
    // keeps its name, and the summary shows the lines under the new one.
    void reassignListedLines_data()
    {
        using By = BookDetailRequest::By;
        QTest::addColumn<BookSide>("side");
        QTest::addColumn<By>("by");
        QTest::addColumn<BookLineField>("field");
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("keptOutside");
        QTest::newRow("income type")
            << BookSide::Income << By::Type << BookLineField::Type << "Aidat" << 2 << 3;
        QTest::newRow("expense method")
            << BookSide::Expense << By::Method << BookLineField::Method << "Nakit" << 1 << 3;
    }
    void reassignListedLines()
    {
        QFETCH(BookSide, side);
        QFETCH(BookDetailRequest::By, by);
        QFETCH(BookLineField, field);
        QFETCH(QString, oldValue);
        QFETCH(int, listed);
        QFETCH(int, keptOutside);
        // The apostrophe checks that a quote in the new name is stored as given.
        const QString newValue = QStringLiteral("Ali'nin Hesabı");
        QList<qint64> ids;
        for (const BookDetailLine &line : detail(side, by, oldValue, false))
            ids << line.id;
        QCOMPARE(ids.size(), listed);
        // Starts at -1 so the comparison fails if reassignBookLines leaves the count unset.
        int changed = -1;
        QVERIFY(reassignBookLines(db(), side, field, ids, newValue, nullptr, &changed));
        QCOMPARE(changed, listed);
        QVERIFY(detail(side, by, oldValue, false).isEmpty());
        QCOMPARE(detail(side, by, newValue, false).size(), listed);
        // Type and method live in different columns, and the name of the type column depends on
        // the side.
        const QString column =
            field == BookLineField::Method ? QStringLiteral("islemturu") : bookTypeColumn(side);
        // Counts the old value over the whole table, so it sees the lines outside the period that
        // must keep it.
        QCOMPARE(
            scalar(
                db(),
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(bookTable(side), column),
                {oldValue})
                .toInt(),
            keptOutside);
    }

    void emptyBook()
    {
        // With every line removed, the summary must give no type lines, no method columns and a
        // zero total.
        exec(db(), QStringLiteral("DELETE FROM isletgelir"));
        exec(db(), QStringLiteral("DELETE FROM isletgider"));
        const BookSummary s = build(true, true);
        QVERIFY(s.income.isEmpty());
        QVERIFY(s.expense.isEmpty());
        QVERIFY(s.methods.isEmpty());
        QCOMPARE(s.totalResult(), Money());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(BookSummaryTest)
#include "tst_booksummary.moc"
