// The payment transfer on real site files: the two "Virman" book lines, the supplier
// movements of the "Cari" sides, saving again, and a failure half-way.
#include "TestSiteStorage.h"
#include "book/transfer/PaymentTransfer.h"
#include "storage/Sql.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

// Saves payment transfers through PaymentTransferStore on a test site and checks the rows it
// writes. A transfer becomes an expense line on the source method and an income line on the target
// method, both typed Virman, each with its own voucher. A side whose method is Cari and which has
// an account also gets a supplier movement linked to its line. Saving the same PaymentTransfer
// again changes those records in place and writes the ids and vouchers back into it. The
// afterWrite hook lets a test throw after a table is written, to check that nothing partial stays.
class PaymentTransferTest : public QObject
{
    Q_OBJECT

private:
    // Opened anew in init for each test, so each starts with empty book and supplier tables.
    std::unique_ptr<test::TestSiteStorage> m_site;

    QSqlDatabase db() const { return m_site->ana(); }
    // The statements are written out whole: nothing is pasted into SQL text.
    int count(const QString &sql) const { return scalar(db(), sql).toInt(); }
    // Reads one stored row, found by its key column, as a map from column name to value.
    QVariantMap row(const QString &table, const QString &key, qint64 id) const
    {
        return test::storedRow(db(), table, key, id);
    }
    // In these tests bosint1 links a movement to the income line's id and bosint2 to the expense
    // line's id; an empty map means no movement is linked.
    QVariantMap supplierMovement(const QString &link, qint64 id) const
    {
        // One of two fixed statements is picked, so the link column's name never enters SQL text.
        const QVariant chid =
            scalar(db(),
                   link == QLatin1String("bosint1")
                       ? QStringLiteral("SELECT chid FROM kasa.carihareket WHERE bosint1 = ?")
                       : QStringLiteral("SELECT chid FROM kasa.carihareket WHERE bosint2 = ?"),
                   {id});
        return chid.isValid() ? row(QStringLiteral("kasa.carihareket"), QStringLiteral("chid"),
                                    chid.toLongLong())
                              : QVariantMap();
    }
    // Every book line and supplier movement, for comparing before and after.
    QList<QVariantList> everything() const
    {
        QList<QVariantList> rows;
        for (const QString &sql : {QStringLiteral("SELECT * FROM isletgider"),
                                   QStringLiteral("SELECT * FROM isletgelir"),
                                   QStringLiteral("SELECT * FROM kasa.carihareket")})
            rows += test::readRows(db(), sql);
        return rows;
    }
    // Only the methods and the amount vary between tests; date, description and document number
    // are fixed so the written rows can be checked exactly.
    static PaymentTransfer transfer(const QString &from, const QString &to, double amount)
    {
        PaymentTransfer t;
        t.date = QDate(2024, 5, 14);
        t.description = QStringLiteral("Bankaya yatırılan");
        t.amount = Money::fromDouble(amount);
        t.sourceMethod = from;
        t.targetMethod = to;
        t.documentNumber = QStringLiteral("D-7");
        return t;
    }
    // Seeds a line with a given voucher, so the voucher given to the next saved line can be
    // checked.
    void addBookLine(const QString &table, qint64 voucher)
    {
        insert(db(), table,
               {{QStringLiteral("mahsupid"), voucher},
                {QStringLiteral("islem_tarihi"), QStringLiteral("2024-01-02")},
                {QStringLiteral("toplamtutar"), 1.0}});
    }

private slots:
    void init()
    {
        m_site = std::make_unique<test::TestSiteStorage>();
        const QString failed = m_site->open();
        // open returns an empty message on success and the reason on failure.
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }
    void cleanup() { m_site.reset(); }

    void checks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("Kasa to Kasa")
            << "Kasa"
            << "Kasa" << 10.0 << PaymentTransferStore::sameMethodMessage();
        QTest::newRow("no source") << ""
                                   << "Banka" << 10.0 << PaymentTransferStore::emptySourceMessage();
        QTest::newRow("no target") << "Kasa"
                                   << "" << 10.0 << PaymentTransferStore::emptyTargetMessage();
        QTest::newRow("no amount") << "Kasa"
                                   << "Banka" << 0.0 << PaymentTransferStore::noAmountMessage();
        // 0.004 rounds to no kuruş, so it is refused like zero.
        QTest::newRow("less than half a kuruş")
            << "Kasa"
            << "Banka" << 0.004 << PaymentTransferStore::noAmountMessage();
        QTest::newRow("negative amount")
            << "Kasa"
            << "Banka" << -5.0 << PaymentTransferStore::noAmountMessage();
    }
    void checks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, amount);
        QFETCH(QString, message);
        PaymentTransfer t = transfer(from, to, amount);
        PaymentTransferStore store(db());
        QCOMPARE(store.save(t).message(), message);
        // A refused save writes no row in any of the three tables.
        QCOMPARE(everything().size(), 0);
        QCOMPARE(t.expenseId, 0);
        // The same-method message is checked word for word once.
        QCOMPARE(PaymentTransferStore::sameMethodMessage(),
                 QStringLiteral("Aynı ödeme şekilleri arası \"Virman\" yapamazsınız!"));
    }

    void kasaToBankaWritesTheTwoLines()
    {
        // With one expense line at voucher 4 and one income line at voucher 9, the transfer's
        // lines get 5 and 10.
        addBookLine(QStringLiteral("isletgider"), 4);
        addBookLine(QStringLiteral("isletgelir"), 9);
        PaymentTransfer t = transfer(QStringLiteral("Kasa"), QStringLiteral("Banka"), 1000);
        QVERIFY(PaymentTransferStore(db()).save(t));
        QCOMPARE(t.expenseVoucher, 5);
        QCOMPARE(t.incomeVoucher, 10);

        const QVariantMap expense =
            row(QStringLiteral("isletgider"), QStringLiteral("idi"), t.expenseId);
        QCOMPARE(expense.value("masrafadi").toString(), QStringLiteral("Virman"));
        QCOMPARE(expense.value("islemturu").toString(), QStringLiteral("Kasa"));
        QCOMPARE(expense.value("toplamtutar").toDouble(), 1000.0);
        QCOMPARE(expense.value("mahsupid").toLongLong(), 5);
        // The description gets " - " and the other side's method: the expense line names Banka and
        // the income line names Kasa.
        QCOMPARE(expense.value("aciklama").toString(), QStringLiteral("Bankaya yatırılan - Banka"));
        QCOMPARE(expense.value("faturano").toString(), QStringLiteral("D-7"));
        for (const char *date : {"faturatarihi", "islem_tarihi", "islem_vadesi"})
            QCOMPARE(expense.value(date).toString(), QStringLiteral("2024-05-14"));
        // The source side has no account, so the expense line has no cari_kodu.
        QVERIFY(expense.value("cari_kodu").isNull());

        const QVariantMap income =
            row(QStringLiteral("isletgelir"), QStringLiteral("idi"), t.incomeId);
        QCOMPARE(income.value("geliradi").toString(), QStringLiteral("Virman"));
        QCOMPARE(income.value("islemturu").toString(), QStringLiteral("Banka"));
        QCOMPARE(income.value("toplamtutar").toDouble(), 1000.0);
        QCOMPARE(income.value("mahsupid").toLongLong(), 10);
        QCOMPARE(income.value("aciklama").toString(), QStringLiteral("Bankaya yatırılan - Kasa"));

        // Neither the supplier ledger nor the flat ledger is touched.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")), 0);
    }

    void accountOnANonSupplierSideIsDropped()
    {
        PaymentTransfer t = transfer(QStringLiteral("Kasa"), QStringLiteral("Banka"), 250);
        // Both sides have accounts, while neither method is Cari.
        t.target = {QStringLiteral("F1"), QStringLiteral("Demir A.Ş.")};
        t.source = {QStringLiteral("F2"), QStringLiteral("Cam Ltd.")};
        // One message for each side that is dropped, the target's first; each dropped side's code
        // is cleared.
        const QStringList messages = PaymentTransferStore::dropAccountsOffSupplierMethod(t);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.first(),
                 QStringLiteral("Tutarın gireceği ödeme şeklinde cari karta işlem yapabilmek "
                                "için \"Ödeme Şekli\" \"Cari\" olmalı!"));
        QVERIFY(t.target.code.isEmpty() && t.source.code.isEmpty());
        QVERIFY(PaymentTransferStore(db()).save(t));
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) FROM isletgelir WHERE cari_kodu IS NOT NULL")),
            0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 0);

        // Even without dropping first, a side that is not "Cari" writes no movement.
        PaymentTransfer direct = transfer(QStringLiteral("Kasa"), QStringLiteral("Banka"), 5);
        direct.target = {QStringLiteral("F1"), QStringLiteral("Demir A.Ş.")};
        // save itself writes no movement for a non-Cari side, so dropping only clears the codes
        // and returns the messages.
        QVERIFY(PaymentTransferStore(db()).save(direct));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 0);
    }

    void supplierSidesAndSavingAgain()
    {
        // The target is Cari with account F1, so the income line gets a movement linked through
        // bosint1.
        PaymentTransfer t = transfer(QStringLiteral("Banka"), QStringLiteral("Cari"), 300);
        t.target = {QStringLiteral("F1"), QStringLiteral("Ali'nin Demir")};
        PaymentTransferStore store(db());
        QVERIFY(store.save(t));
        // Keeps the first ids and vouchers to show that later saves reuse them.
        const PaymentTransfer first = t;

        QVariantMap movement = supplierMovement(QStringLiteral("bosint1"), t.incomeId);
        QCOMPARE(movement.value("cari_kodu").toString(), QStringLiteral("F1"));
        QCOMPARE(movement.value("cari_hesap_adi").toString(), QStringLiteral("Ali'nin Demir"));
        // The receiving Cari side is booked as a debit of 300 in TL at rate 1, with no credit.
        QCOMPARE(movement.value("borc_tutari").toDouble(), 300.0);
        QVERIFY(movement.value("alacak_tutari").isNull());
        QCOMPARE(movement.value("doviz_cinsi").toString(), QStringLiteral("TL"));
        QCOMPARE(movement.value("doviz_kuru").toDouble(), 1.0);
        QCOMPARE(movement.value("islemturu").toString(), QStringLiteral("Cari"));
        QCOMPARE(movement.value("islem_tarihi").toString(), QStringLiteral("2024-05-14"));
        QCOMPARE(movement.value("fatura_no").toString(), QStringLiteral("D-7"));
        QCOMPARE(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), t.incomeId)
                     .value("cari_adi")
                     .toString(),
                 QStringLiteral("Ali'nin Demir"));

        // Saved again with a new amount and a source account: the same records change.
        t.amount = Money::fromDouble(450.5);
        // Now the source is Cari and the target has no account, so the movement moves from the
        // income line to the expense line.
        t.sourceMethod = QStringLiteral("Cari");
        t.targetMethod = QStringLiteral("Kasa");
        t.target = {};
        t.source = {QStringLiteral("F2"), QStringLiteral("Cam Ltd.")};
        QVERIFY(store.save(t));
        QCOMPARE(t.expenseId, first.expenseId);
        QCOMPARE(t.incomeId, first.incomeId);
        QCOMPARE(t.expenseVoucher, first.expenseVoucher);
        QCOMPARE(t.incomeVoucher, first.incomeVoucher);
        // Still one line in each table: saving again updated the lines and added none.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgider")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM isletgelir")), 1);
        QCOMPARE(row(QStringLiteral("isletgider"), QStringLiteral("idi"), t.expenseId)
                     .value("toplamtutar")
                     .toDouble(),
                 450.5);
        // The target's account was removed: its movement went; the source's is a credit.
        QVERIFY(supplierMovement(QStringLiteral("bosint1"), t.incomeId).isEmpty());
        movement = supplierMovement(QStringLiteral("bosint2"), t.expenseId);
        QCOMPARE(movement.value("cari_kodu").toString(), QStringLiteral("F2"));
        QCOMPARE(movement.value("alacak_tutari").toDouble(), 450.5);
        QVERIFY(movement.value("borc_tutari").isNull());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 1);
        // Kept to show that the next save updates this movement rather than writing a new one.
        const qint64 chid = movement.value("chid").toLongLong();

        // Once more: the source's movement is updated in place.
        t.amount = Money::fromDouble(12);
        QVERIFY(store.save(t));
        movement = supplierMovement(QStringLiteral("bosint2"), t.expenseId);
        QCOMPARE(movement.value("chid").toLongLong(), chid);
        QCOMPARE(movement.value("alacak_tutari").toDouble(), 12.0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")), 0);
    }

    void failureHalfWayWritesNothing_data()
    {
        QTest::addColumn<QString>("failAfter");
        QTest::newRow("after the expense line") << "isletgider";
        QTest::newRow("after the income line") << "isletgelir";
    }
    void failureHalfWayWritesNothing()
    {
        QFETCH(QString, failAfter);
        PaymentTransfer t = transfer(QStringLiteral("Cari"), QStringLiteral("Banka"), 80);
        t.source = {QStringLiteral("F2"), QStringLiteral("Cam Ltd.")};
        PaymentTransferStore store(db());
        // Throws after the chosen table is written, so the save fails part-way.
        store.afterWrite = [failAfter](const QString &table) {
            if (table == failAfter)
                throw OperationError(QStringLiteral("disk dolu"));
        };
        const Result r = store.save(t);
        QVERIFY(!r);
        // save turns the thrown error into a failed result carrying its text.
        QCOMPARE(r.message(), QStringLiteral("disk dolu"));
        // Whatever was written before the throw is undone, so all three tables stay empty.
        QCOMPARE(everything().size(), 0);
        // The transfer gets no id and no voucher when the save fails.
        QCOMPARE(t.expenseId, 0);
        QCOMPARE(t.expenseVoucher, 0);

        // A saved transfer that fails on saving again keeps its stored values.
        store.afterWrite = {};
        // With the hook removed, the same transfer saves normally.
        QVERIFY(store.save(t));
        const QList<QVariantList> saved = everything();
        const PaymentTransfer kept = t;
        // A new amount and no source account, so a successful save would differ from the stored
        // rows.
        t.amount = Money::fromDouble(99);
        t.source = {};
        store.afterWrite = [failAfter](const QString &table) {
            if (table == failAfter)
                throw OperationError(QStringLiteral("disk dolu"));
        };
        QVERIFY(!store.save(t));
        // The failed save leaves every stored row as it was, and the transfer keeps its stored
        // ids.
        QCOMPARE(everything(), saved);
        QCOMPARE(t.expenseId, kept.expenseId);
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(PaymentTransferTest)
#include "tst_paymenttransfer.moc"
