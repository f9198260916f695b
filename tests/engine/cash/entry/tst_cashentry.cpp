/*
 * Qt Test cases drive CashEntry against a new InterestTestSite database for each test, so no rows
 * carry over between tests. They check what one save writes: the cash row in kasa.nakit, a member
 * ledger movement in sicilcarihar when the movement has a flat number, and a book line in
 * isletgelir or isletgider chosen by the money's direction. They also check the supplier movement
 * in kasa.carihareket, and that the ids of these rows come back on the CashMovement. Further cases
 * cover refused input, resaves that keep or switch direction, removal of linked records,
 * numbering, defaults for a new movement, and full rollback when a write fails through the
 * afterWrite hook.
 */
#include "../../interest/InterestTestSite.h"
#include "TestSupport.h"
#include "cash/entry/CashEntry.h"
#include "storage/Sql.h"

#include <QHash>
#include <QtTest>
#include <memory>
#include <stdexcept>

using namespace dalvira;

// Each private slot is one test; a slot with a _data twin runs once per row that twin adds, and
// reads that row's values through QFETCH in column order.
class CashEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void save_data();
    void save();
    void refusedWritesNothing_data();
    void refusedWritesNothing();
    void resaveKeepsRecordsAndFollowsDirection();
    void removedMemberDeletesLedgerMovement();
    void untickedBookUnlinksLine();
    void deleteRemovesLinkedRecords();
    void forcedFailureLeavesBothFilesUntouched_data();
    void forcedFailureLeavesBothFilesUntouched();
    void documentNumbersPerDirection();
    void newMovement_data();
    void newMovement();
    void transferToSupplierExpense();
    void supplierMovementFollowsTheCashRow();

private:
    // Reads the stored row whose key column equals id; tests take an empty map to mean the row is
    // gone.
    QVariantMap row(const QString &table, const QString &key, qint64 id) const;
    // Counts rows of one of the five tables listed in count's statement table.
    int count(const QString &table) const;
    QList<int> counts() const;
    // Builds a money-in payment for flat 12 on kDay, which most tests then change into the case
    // they need.
    static CashMovement memberPayment(double amount);
    // Owned here so cleanup can destroy the site and init can build a new one for the next test.
    std::unique_ptr<test::InterestTestSite> m_site;
};

// Stored dates read back as the text "2024-03-10", which is how tests compare this day.
const QDate kDay(2024, 3, 10);

void CashEntryTest::init()
{
    // A new site per test keeps the expected row counts exact, since every count below assumes the
    // tables start empty.
    m_site = std::make_unique<test::InterestTestSite>();
    // If the site is not ready the check fails in init, and Qt Test then does not run the test
    // function.
    QVERIFY(m_site->ready());
}

void CashEntryTest::cleanup()
{
    // Releasing the site here ends each test's database before the next init builds another.
    m_site.reset();
}

QVariantMap CashEntryTest::row(const QString &table, const QString &key, qint64 id) const
{
    return test::storedRow(m_site->db(), table, key, id);
}

int CashEntryTest::count(const QString &table) const
{
    // Table names map to fixed statements, so a name is looked up rather than spliced into SQL
    // text.
    static const QHash<QString, QString> statements{
        {QStringLiteral("kasa.nakit"), QStringLiteral("SELECT COUNT(*) FROM kasa.nakit")},
        {QStringLiteral("sicilcarihar"), QStringLiteral("SELECT COUNT(*) FROM sicilcarihar")},
        {QStringLiteral("isletgelir"), QStringLiteral("SELECT COUNT(*) FROM isletgelir")},
        {QStringLiteral("isletgider"), QStringLiteral("SELECT COUNT(*) FROM isletgider")},
        {QStringLiteral("kasa.resimnakit"),
         QStringLiteral("SELECT COUNT(*) FROM kasa.resimnakit")}};
    // The COUNT(*) value comes back as a variant and is read as an int.
    return scalar(m_site->db(), statements.value(table)).toInt();
}

// Rows of every table a movement writes, in both files.
QList<int> CashEntryTest::counts() const
{
    // This order fixes the meaning of every expected list: {1, 1, 2, 2, 0} reads as cash rows,
    // ledger movements, income lines, expense lines, documents.
    return {count(QStringLiteral("kasa.nakit")), count(QStringLiteral("sicilcarihar")),
            count(QStringLiteral("isletgelir")), count(QStringLiteral("isletgider")),
            count(QStringLiteral("kasa.resimnakit"))};
}

CashMovement CashEntryTest::memberPayment(double amount)
{
    CashMovement m;
    m.date = kDay;
    m.type = QStringLiteral("Aidat");
    // Document number "7" is later expected as the book line's faturano and the supplier
    // movement's fatura_no.
    m.documentNumber = QStringLiteral("7");
    // moneyOut stays at its default, so memberPayment(0) plus a moneyOut amount gives a money-out
    // movement.
    m.moneyIn = Money::fromDouble(amount);
    m.currency = QStringLiteral("TL");
    m.paymentMethod = QStringLiteral("Kasa");
    m.description = QStringLiteral("Mart aidatı");
    // A non-zero flat number makes the movement a member's; tests zero it to drop the member.
    m.flatNumber = 12;
    // Expected back as the ledger movement's sicil_kayitno_id.
    m.flatRecord = 40;
    m.memberName = QStringLiteral("Ayşe Işık");
    m.block = QStringLiteral("A");
    m.flat = QStringLiteral("12");
    // The section reaches the book line as kisim, but only for a member.
    m.section = QStringLiteral("Kuzey");
    m.outerDoor = QStringLiteral("5");
    return m;
}

// One row per direction, currency and link choice. storedRate is the rate save leaves on the
// movement, home is amount times storedRate, and bookText is the expected book description.
void CashEntryTest::save_data()
{
    QTest::addColumn<double>("moneyIn");
    QTest::addColumn<double>("moneyOut");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("member");
    QTest::addColumn<bool>("book");
    QTest::addColumn<bool>("interest");
    QTest::addColumn<double>("storedRate");
    QTest::addColumn<double>("home");      // doviz_borc / doviz_alacak and the book's total
    QTest::addColumn<QString>("bookText"); // the book line's aciklama

    // The book text for TL movements: the description followed by "Kasa İşlemi".
    const QString tl = QStringLiteral("Mart aidatı Kasa İşlemi");
    // TL always counts at 1, so the typed rate 5 is dropped and home equals the amount, 150.
    QTest::newRow("TL in, member, book, typed rate ignored")
        << 150.0 << 0.0 << "TL" << 5.0 << true << true << false << 1.0 << 150.0 << tl;
    QTest::newRow("empty currency is TL")
        << 150.0 << 0.0 << "" << 0.0 << true << true << false << 1.0 << 150.0 << tl;
    QTest::newRow("TL out, no member, book")
        << 0.0 << 80.25 << "TL" << 1.0 << false << true << false << 1.0 << 80.25 << tl;
    // USD in: 100 at 30 gives home 3000. The book text writes amount, rate and currency before the
    // description.
    QTest::newRow("USD in, member, book") << 100.0 << 0.0 << "USD" << 30.0 << true << true << false
                                          << 30.0 << 3000.0 << "100 X 30 USD Mart aidatı";
    // 10.5 at 32.5 gives 341.25 home. The book text uses comma decimals, as in "10,5 X 32,5".
    QTest::newRow("USD out, fractions") << 0.0 << 10.5 << "USD" << 32.5 << true << true << false
                                        << 32.5 << 341.25 << "10,5 X 32,5 USD Mart aidatı";
    // A foreign currency with rate 0 is stored at rate 1, so 20 EURO counts as 20 at home.
    QTest::newRow("EURO without a rate counts at 1")
        << 20.0 << 0.0 << "EURO" << 0.0 << false << true << false << 1.0 << 20.0
        << "20 X 1 EURO Mart aidatı";
    QTest::newRow("member, no book")
        << 150.0 << 0.0 << "TL" << 1.0 << true << false << false << 1.0 << 150.0 << "";
    QTest::newRow("neither member nor book")
        << 0.0 << 60.0 << "TL" << 1.0 << false << false << false << 1.0 << 60.0 << "";
    // Interest payment: money in 45, so son_faiz is expected as 0 - 45 = -45.
    QTest::newRow("interest payment")
        << 45.0 << 0.0 << "TL" << 1.0 << true << true << true << 1.0 << 45.0 << tl;
    // Interest charge: money out 45, no book line, so son_faiz is 45 - 0 = 45 and only the ledger
    // movement is written.
    QTest::newRow("interest charge")
        << 0.0 << 45.0 << "TL" << 1.0 << true << false << true << 1.0 << 45.0 << "";
}

// Saves one movement built from the row and checks every column save derives, in the cash row, the
// ledger movement and the book line.
void CashEntryTest::save()
{
    QFETCH(double, moneyIn);
    QFETCH(double, moneyOut);
    QFETCH(QString, currency);
    QFETCH(double, rate);
    QFETCH(bool, member);
    QFETCH(bool, book);
    QFETCH(bool, interest);
    QFETCH(double, storedRate);
    QFETCH(double, home);
    QFETCH(QString, bookText);

    // memberPayment sets moneyIn even when it is 0, so an out row has moneyIn zero and moneyOut
    // set next.
    CashMovement m = memberPayment(moneyIn);
    m.moneyOut = Money::fromDouble(moneyOut);
    m.currency = currency;
    m.rate = rate;
    m.recordInBook = book;
    m.interest = interest;
    // Only the flat number is cleared; the member name stays, and the checks below show that a
    // zero flat number alone stops the ledger movement.
    if (!member)
        m.flatNumber = 0;
    // save fills id, ledgerMovement, bookLine and rate back into m, which the checks below compare
    // with stored rows.
    const Result saved = CashEntry(m_site->db()).save(m);
    QVERIFY2(saved, qPrintable(saved.message()));
    QVERIFY(m.id > 0);
    // The rate on the movement itself is rewritten to the stored one, e.g. 5 typed for TL becomes
    // 1.
    QCOMPARE(m.rate, storedRate);

    // Each row sets exactly one of the two amounts, so moneyIn > 0 decides the direction.
    const bool in = moneyIn > 0;
    const QString storedCurrency = currency.isEmpty() ? QStringLiteral("TL") : currency;
    const QVariantMap cash = row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id);
    QCOMPARE(cash.value("doviz_kuru").toDouble(), storedRate);
    QCOMPARE(cash.value("doviz_cinsi").toString(), storedCurrency);
    QCOMPARE(cash.value("borc_tutar").toDouble(), moneyIn);
    QCOMPARE(cash.value("alacak_tutar").toDouble(), moneyOut);
    // The home amount goes to doviz_borc for money in and doviz_alacak for money out; the other
    // side must stay NULL, not zero.
    QCOMPARE(cash.value(in ? "doviz_borc" : "doviz_alacak").toDouble(), home);
    QVERIFY(cash.value(in ? "doviz_alacak" : "doviz_borc").isNull());
    // isletme_var holds "E" when a book line is kept and "H" otherwise.
    QCOMPARE(cash.value("isletme_var").toString(),
             book ? QStringLiteral("E") : QStringLiteral("H"));
    QCOMPARE(cash.value("bankaadi").toString(), QStringLiteral("Kasa"));
    QCOMPARE(cash.value("islem_tarihi").toString(), QStringLiteral("2024-03-10"));

    // The member's ledger movement: money in is a payment, money out a charge, in the
    // movement's own currency.
    QCOMPARE(cash.value("aidat_id").toLongLong(), m.ledgerMovement);
    // A ledger movement exists only for a member; a movement without one writes none.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), member ? 1 : 0);
    if (member) {
        const QVariantMap l =
            row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), m.ledgerMovement);
        QCOMPARE(l.value("sicil_kodu").toInt(), 12);
        QCOMPARE(l.value("sicil_kayitno_id").toInt(), 40);
        QCOMPARE(l.value("adi_soyadi").toString(), QStringLiteral("Ayşe Işık"));
        // The ledger side is the reverse of the cash row: money in, stored as borc_tutar in cash,
        // is the member's alacak, a payment.
        QCOMPARE(l.value("alacak").toDouble(), moneyIn);
        QCOMPARE(l.value("borc").toDouble(), moneyOut);
        QCOMPARE(l.value("para_cinsi").toString(), storedCurrency);
        // The ledger description ends in "Kasa Fişi", while the book line's ends in "Kasa İşlemi".
        QCOMPARE(l.value("aciklama").toString(), QStringLiteral("Mart aidatı Kasa Fişi"));
        QCOMPARE(l.value("aidat_turu").toString(), QStringLiteral("Aidat"));
        QCOMPARE(l.value("vadesi").toString(), QStringLiteral("2024-03-10"));
        // faiz_id is 2 for an interest movement and 0 otherwise.
        QCOMPARE(l.value("faiz_id").toInt(), interest ? 2 : 0);
        if (interest) {
            QCOMPARE(l.value("son_faiz_tarih").toString(), QStringLiteral("2024-03-10"));
            // son_faiz is moneyOut minus moneyIn, so a charge is positive and a payment negative.
            QCOMPARE(l.value("son_faiz").toDouble(), moneyOut - moneyIn);
        } else {
            QVERIFY(l.value("son_faiz").isNull());
        }
    } else {
        // With no member the id stays 0, and the cash row keeps no member code.
        QCOMPARE(m.ledgerMovement, 0);
        QVERIFY(cash.value("uye_kodu").isNull());
    }

    // The book line on the side of the direction, in the home currency.
    const QString side = in ? QStringLiteral("isletgelir") : QStringLiteral("isletgider");
    const QString other = in ? QStringLiteral("isletgider") : QStringLiteral("isletgelir");
    // Exactly one book table gains a line when the book is ticked, and the other table never does.
    QCOMPARE(count(side), book ? 1 : 0);
    QCOMPARE(count(other), 0);
    // Without a book line, the NULL isletme_id reads as 0 and matches bookLine 0.
    QCOMPARE(cash.value("isletme_id").toLongLong(), m.bookLine);
    if (book) {
        const QVariantMap b = row(side, QStringLiteral("idi"), m.bookLine);
        QCOMPARE(b.value("toplamtutar").toDouble(), home);
        QCOMPARE(b.value("aciklama").toString(), bookText);
        // mahsupid is the receipt number; the first line in an empty table gets 1.
        QCOMPARE(b.value("mahsupid").toInt(), 1);
        QCOMPARE(b.value("faturano").toString(), QStringLiteral("7"));
        QCOMPARE(b.value("islemturu").toString(), QStringLiteral("Kasa"));
        QCOMPARE(b.value(in ? "geliradi" : "masrafadi").toString(), QStringLiteral("Aidat"));
        // The book line points at the ledger movement; for a non-member both sides read 0.
        QCOMPARE(b.value("sicilhareketid").toLongLong(), m.ledgerMovement);
        // The member code column differs by side: uye_sicil_kodu on income, uye_no on expense.
        QCOMPARE(b.value(in ? "uye_sicil_kodu" : "uye_no").toInt(), member ? 12 : 0);
        QCOMPARE(b.value("kisim").toString(), member ? QStringLiteral("Kuzey") : QString());
    } else {
        QCOMPARE(m.bookLine, 0);
    }
}

// Each row pairs bad input with the exact message CashEntry gives for it, taken from its static
// accessors so the test follows their wording.
void CashEntryTest::refusedWritesNothing_data()
{
    QTest::addColumn<double>("moneyIn");
    QTest::addColumn<double>("moneyOut");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("dated");
    QTest::newRow("no amount") << 0.0 << 0.0 << CashEntry::noAmountMessage() << true;
    QTest::newRow("both amounts") << 10.0 << 5.0 << CashEntry::bothAmountsMessage() << true;
    QTest::newRow("negative") << -10.0 << 0.0 << CashEntry::invalidAmountMessage() << true;
    // A movement on no day would be missing from every day of the register.
    QTest::newRow("no date") << 10.0 << 0.0 << CashEntry::missingDateMessage() << false;
}

// Refused input must fail before any write: the id stays 0 and all five tables stay empty.
void CashEntryTest::refusedWritesNothing()
{
    QFETCH(double, moneyIn);
    QFETCH(double, moneyOut);
    QFETCH(QString, message);
    QFETCH(bool, dated);
    CashMovement m = memberPayment(moneyIn);
    m.moneyOut = Money::fromDouble(moneyOut);
    if (!dated)
        m.date = QDate();
    const Result r = CashEntry(m_site->db()).save(m);
    QVERIFY(!r);
    QCOMPARE(r.message(), message);
    QCOMPARE(m.id, 0);
    QCOMPARE(counts(), QList<int>({0, 0, 0, 0, 0}));
}

void CashEntryTest::resaveKeepsRecordsAndFollowsDirection()
{
    CashEntry entry(m_site->db());
    // An earlier income receipt takes number 1, so the cash line's receipt is 2.
    insert(m_site->db(), QStringLiteral("isletgelir"), {{"mahsupid", 1}, {"toplamtutar", 5.0}});
    // Unrelated expense lines, one of them with the key the cash line's income line gets.
    for (int i = 0; i < 2; ++i)
        insert(m_site->db(), QStringLiteral("isletgider"), {{"mahsupid", 1}, {"toplamtutar", 5.0}});
    // The earlier income row holds receipt 1, so this save's book line must come out as 2.
    CashMovement m = memberPayment(150);
    QVERIFY(entry.save(m));
    const qint64 id = m.id;
    const qint64 cid = m.ledgerMovement;
    const qint64 income = m.bookLine;
    QCOMPARE(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), income).value("mahsupid"),
             QVariant(2));

    // The same direction again: every record is rewritten in place.
    m.moneyIn = Money::fromDouble(175);
    m.description = QStringLiteral("Nisan aidatı");
    // A second save with m.id set updates the stored rows rather than adding new ones.
    QVERIFY(entry.save(m));
    QCOMPARE(m.id, id);
    QCOMPARE(m.ledgerMovement, cid);
    QCOMPARE(m.bookLine, income);
    // Two income lines are the inserted one plus this line; the two expense lines are the inserted
    // ones.
    QCOMPARE(counts(), QList<int>({1, 1, 2, 2, 0}));
    const QVariantMap line = row(QStringLiteral("isletgelir"), QStringLiteral("idi"), income);
    QCOMPARE(line.value("toplamtutar").toDouble(), 175.0);
    QCOMPARE(line.value("mahsupid").toInt(), 2);
    QCOMPARE(line.value("aciklama").toString(), QStringLiteral("Nisan aidatı Kasa İşlemi"));

    // Money out now: the income line goes, an expense line takes its place, and the same
    // ledger movement turns from a payment into a charge.
    m.moneyIn = Money();
    m.moneyOut = Money::fromDouble(60);
    QVERIFY(entry.save(m));
    QCOMPARE(m.id, id);
    QCOMPARE(m.ledgerMovement, cid);
    QVERIFY(m.bookLine > 0);
    QVERIFY(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), income).isEmpty());
    // The income line is deleted, leaving only the inserted one, and the new expense line is the
    // third expense row.
    QCOMPARE(counts(), QList<int>({1, 1, 1, 3, 0}));
    const QVariantMap expense =
        row(QStringLiteral("isletgider"), QStringLiteral("idi"), m.bookLine);
    QCOMPARE(expense.value("toplamtutar").toDouble(), 60.0);
    // The expense side numbers on its own: its inserted lines hold 1, so this line gets 2.
    QCOMPARE(expense.value("mahsupid").toInt(), 2);
    // The expense line that happens to share the old income line's key is not touched.
    QCOMPARE(row(QStringLiteral("isletgider"), QStringLiteral("idi"), income).value("toplamtutar"),
             QVariant(5.0));
    const QVariantMap ledger = row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), cid);
    QCOMPARE(ledger.value("borc").toDouble(), 60.0);
    // After the switch the payment side is cleared to NULL, not left at the old 150.
    QVERIFY(ledger.value("alacak").isNull());
    const QVariantMap cash = row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), id);
    QCOMPARE(cash.value("isletme_id").toLongLong(), m.bookLine);
    // The old money-in columns are cleared to NULL as well.
    QVERIFY(cash.value("borc_tutar").isNull());
    QVERIFY(cash.value("doviz_borc").isNull());
    QCOMPARE(cash.value("doviz_alacak").toDouble(), 60.0);

    // What is stored reads back as saved.
    const auto loaded = entry.load(id);
    QVERIFY(loaded.ok() && loaded.value().has_value());
    QCOMPARE(loaded.value()->moneyOut, Money::fromDouble(60));
    QCOMPARE(loaded.value()->bookLine, m.bookLine);
    QCOMPARE(loaded.value()->ledgerMovement, cid);
    QCOMPARE(loaded.value()->section, QStringLiteral("Kuzey"));
}

void CashEntryTest::removedMemberDeletesLedgerMovement()
{
    CashEntry entry(m_site->db());
    CashMovement m = memberPayment(150);
    QVERIFY(entry.save(m));
    // A screen still holding the old link does not bring the movement back.
    m.flatNumber = 0;
    m.memberName.clear();
    QVERIFY(entry.save(m));
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(m.ledgerMovement, 0);
    // Saving also clears block and flatRecord on the movement, so the screen's copy matches the
    // stored row.
    QVERIFY(m.block.isEmpty() && m.flatRecord == 0);
    const QVariantMap cash = row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id);
    QVERIFY(cash.value("aidat_id").isNull());
    QVERIFY(cash.value("blok").isNull());
    // The book line is kept but loses its link to the deleted ledger movement.
    QVERIFY(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), m.bookLine)
                .value("sicilhareketid")
                .isNull());
}

void CashEntryTest::untickedBookUnlinksLine()
{
    CashEntry entry(m_site->db());
    CashMovement m = memberPayment(150);
    QVERIFY(entry.save(m));
    const qint64 line = m.bookLine;
    m.recordInBook = false;
    QVERIFY(entry.save(m));
    // Unticking only unlinks: the income line stays in the table while the cash row and movement
    // drop its id.
    QCOMPARE(m.bookLine, 0);
    QCOMPARE(count(QStringLiteral("isletgelir")), 1);
    QVERIFY(row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id)
                .value("isletme_id")
                .isNull());
    // Ticked again: a new line with the next receipt number.
    m.recordInBook = true;
    QVERIFY(entry.save(m));
    QVERIFY(m.bookLine != line);
    // The orphaned line still holds receipt 1, so the new line takes 2.
    QCOMPARE(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), m.bookLine).value("mahsupid"),
             QVariant(2));
}

void CashEntryTest::deleteRemovesLinkedRecords()
{
    CashEntry entry(m_site->db());
    CashMovement kept = memberPayment(40);
    QVERIFY(entry.save(kept));
    CashMovement out = memberPayment(0);
    out.moneyOut = Money::fromDouble(25);
    QVERIFY(entry.save(out));
    // Documents attach to a cash row through nakidid in kasa.resimnakit.
    insert(m_site->db(), QStringLiteral("kasa.resimnakit"), {{"nakidid", out.id}});
    insert(m_site->db(), QStringLiteral("kasa.resimnakit"), {{"nakidid", kept.id}});
    QCOMPARE(counts(), QList<int>({2, 2, 1, 1, 2}));
    // documentCount gives a result that is dereferenced for the count of documents on one cash
    // row.
    QCOMPARE(*entry.documentCount(out.id), 1);

    // With true, remove also deletes the row's documents, as the resimnakit count dropping from 2
    // to 1 shows.
    QVERIFY(entry.remove(out.id, true));
    QCOMPARE(*entry.documentCount(out.id), 0);
    QCOMPARE(counts(), QList<int>({1, 1, 1, 0, 1}));
    QVERIFY(
        row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), out.ledgerMovement).isEmpty());

    // With false the document row stays: the last count is 1 after both movements are gone.
    QVERIFY(entry.remove(kept.id, false));
    QCOMPARE(counts(), QList<int>({0, 0, 0, 0, 1}));
    // Removing an id that no longer exists fails with notFoundMessage rather than succeeding
    // quietly.
    const Result again = entry.remove(kept.id, false);
    QVERIFY(!again);
    QCOMPARE(again.message(), CashEntry::notFoundMessage());
    // Saving a movement deleted meanwhile (from the register) is refused, not reported done.
    const Result resaved = entry.save(kept);
    QVERIFY(!resaved);
    QCOMPARE(resaved.message(), CashEntry::notFoundMessage());
    QCOMPARE(counts(), QList<int>({0, 0, 0, 0, 1}));
}

// failingTable names the table whose write throws; resave runs the failure on a stored movement
// that changes direction.
void CashEntryTest::forcedFailureLeavesBothFilesUntouched_data()
{
    QTest::addColumn<QString>("failingTable");
    QTest::addColumn<bool>("resave");
    QTest::newRow("new: after the ledger") << "sicilcarihar" << false;
    QTest::newRow("new: after the book") << "isletgelir" << false;
    QTest::newRow("new: after the cash row") << "kasa.nakit" << false;
    QTest::newRow("resave: after deleting the old book line") << "isletgelir" << true;
    QTest::newRow("resave: after the cash row") << "kasa.nakit" << true;
}

void CashEntryTest::forcedFailureLeavesBothFilesUntouched()
{
    QFETCH(QString, failingTable);
    QFETCH(bool, resave);
    CashEntry entry(m_site->db());
    CashMovement m = memberPayment(150);
    if (resave) {
        QVERIFY(entry.save(m));
        // Turned into money out, so the income line is deleted first.
        m.moneyIn = Money();
        m.moneyOut = Money::fromDouble(60);
    }
    const QList<int> before = counts();
    const QVariantMap cashBefore = row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id);
    // A copy of the movement as it was before the failing save, to show save leaves the ids on m
    // unchanged.
    const CashMovement typed = m;

    // afterWrite is called with a table name after each write; throwing here fails the save at
    // that point.
    entry.afterWrite = [&](const QString &table) {
        if (table == failingTable)
            throw std::runtime_error("forced failure");
    };
    // The exception does not escape; save catches it and returns a failed Result, or the test
    // would abort here.
    QVERIFY(!entry.save(m));
    // Row counts and the stored cash row match the state before the save, so every earlier write
    // in the same save was undone.
    QCOMPARE(counts(), before);
    QCOMPARE(row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id), cashBefore);
    QCOMPARE(m.id, typed.id);
    QCOMPARE(m.bookLine, typed.bookLine);
    QCOMPARE(m.ledgerMovement, typed.ledgerMovement);

    if (resave) {
        // A delete that fails halfway keeps the movement and its links too.
        entry.afterWrite = [](const QString &table) {
            if (table == QLatin1String("kasa.nakit"))
                throw std::runtime_error("forced failure");
        };
        // The failing kasa.nakit write makes remove fail, and the counts show the deletes before
        // it were undone.
        QVERIFY(!entry.remove(m.id, true));
        QCOMPARE(counts(), before);
    }
}

void CashEntryTest::documentNumbersPerDirection()
{
    CashEntry entry(m_site->db());
    // With no receipts stored the first number is "1"; false asks for receipts, true for vouchers.
    QCOMPARE(entry.nextDocumentNumber(false).value(), QStringLiteral("1"));
    CashMovement receipt = memberPayment(10);
    receipt.documentNumber = QStringLiteral("41");
    QVERIFY(entry.save(receipt));
    CashMovement earlier = memberPayment(10);
    earlier.date = kDay.addDays(-5);
    earlier.documentNumber = QStringLiteral("90");
    // Dated five days before receipt 41, so its higher number 90 does not count.
    QVERIFY(entry.save(earlier));
    CashMovement voucher = memberPayment(0);
    voucher.moneyOut = Money::fromDouble(5);
    voucher.documentNumber = QStringLiteral("8");
    QVERIFY(entry.save(voucher));

    // The last receipt by date, not the last one typed; vouchers count on their own.
    QCOMPARE(entry.nextDocumentNumber(false).value(), QStringLiteral("42"));
    QCOMPARE(entry.nextDocumentNumber(true).value(), QStringLiteral("9"));
}

// Covers how a new movement picks its day, currency and method from the register's state.
void CashEntryTest::newMovement_data()
{
    QTest::addColumn<QDate>("selectedDay");
    QTest::addColumn<QString>("currencyFilter");
    QTest::addColumn<QString>("methodFilter");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("method");
    // today is passed in explicitly, so the expected date does not depend on the clock.
    const QDate today(2024, 5, 2);
    QTest::newRow("register's filters") << kDay << "USD"
                                        << "Banka" << kDay << "USD"
                                        << "Banka";
    // "Hepsi" as a filter picks the first list entry, TL and Kasa.
    QTest::newRow("Hepsi takes the first entry") << kDay << "Hepsi"
                                                 << "Hepsi" << kDay << "TL"
                                                 << "Kasa";
    QTest::newRow("no selected day: today") << QDate() << "EURO"
                                            << "Kasa" << today << "EURO"
                                            << "Kasa";
    // A filter missing from the list falls back to the first entry, like "Hepsi".
    QTest::newRow("a filter the list no longer has") << kDay << "GBP"
                                                     << "Çek" << kDay << "TL"
                                                     << "Kasa";
}

void CashEntryTest::newMovement()
{
    QFETCH(QDate, selectedDay);
    QFETCH(QString, currencyFilter);
    QFETCH(QString, methodFilter);
    QFETCH(QDate, date);
    QFETCH(QString, currency);
    QFETCH(QString, method);
    // newMovement is static and takes the selected day, today, both filters, the currency list and
    // the method list.
    const CashMovement m = CashEntry::newMovement(
        selectedDay, QDate(2024, 5, 2), currencyFilter, methodFilter,
        {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")},
        {QStringLiteral("Kasa"), QStringLiteral("Banka")});
    QCOMPARE(m.date, date);
    QCOMPARE(m.currency, currency);
    QCOMPARE(m.paymentMethod, method);
    // A new movement starts with the book ticked and no id.
    QVERIFY(m.recordInBook);
    QCOMPARE(m.id, 0);
}

void CashEntryTest::transferToSupplierExpense()
{
    // Money out to a supplier under the transfer type: an expense line of that type naming the
    // supplier; no member, so no ledger movement.
    CashMovement m = memberPayment(0);
    m.moneyOut = Money::fromDouble(300);
    m.type = QStringLiteral("Virman");
    m.flatNumber = 0;
    m.memberName.clear();
    m.supplierCode = QStringLiteral("F01");
    m.supplierName = QStringLiteral("Yıldız Elektrik");
    QVERIFY(CashEntry(m_site->db()).save(m));
    // Only the cash row and one expense line are written: no member, so no ledger movement.
    QCOMPARE(counts(), QList<int>({1, 0, 0, 1, 0}));
    const QVariantMap line = row(QStringLiteral("isletgider"), QStringLiteral("idi"), m.bookLine);
    QCOMPARE(line.value("masrafadi").toString(), QStringLiteral("Virman"));
    QCOMPARE(line.value("cari_kodu").toString(), QStringLiteral("F01"));
    QCOMPARE(line.value("cari_adi").toString(), QStringLiteral("Yıldız Elektrik"));
    // With no member, the expense line's uye_no stays NULL.
    QVERIFY(line.value("uye_no").isNull());
    const QVariantMap cash = row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id);
    // The supplier code and the type are also kept on the cash row, as firmakodu and neden.
    QCOMPARE(cash.value("firmakodu").toString(), QStringLiteral("F01"));
    QCOMPARE(cash.value("neden").toString(), QStringLiteral("Virman"));
}

void CashEntryTest::supplierMovementFollowsTheCashRow()
{
    // Counts supplier movements across the whole table.
    const auto supplierRows = [this] {
        return scalar(m_site->db(), QStringLiteral("SELECT COUNT(*) FROM kasa.carihareket"))
            .toInt();
    };
    // Finds the supplier movement through its nakit_id link, then reads the full row by chid.
    const auto supplierRow = [this](qint64 nid) {
        const qint64 chid = scalar(m_site->db(),
                                   QStringLiteral("SELECT chid FROM kasa.carihareket WHERE "
                                                  "nakit_id = ?"),
                                   {nid})
                                .toLongLong();
        return row(QStringLiteral("kasa.carihareket"), QStringLiteral("chid"), chid);
    };

    CashEntry entry(m_site->db());
    // Paid to the supplier in dollars: a debit "ÖDEME" on its account in the same currency.
    CashMovement m = memberPayment(0);
    m.flatNumber = 0;
    m.memberName.clear();
    m.moneyOut = Money::fromDouble(120.5);
    m.currency = QStringLiteral("USD");
    m.rate = 32.5;
    m.type = QStringLiteral("Asansör Bakımı");
    m.supplierCode = QStringLiteral("F02");
    m.supplierName = QStringLiteral("Ali'nin Asansörü");
    QVERIFY(entry.save(m));
    QVariantMap paid = supplierRow(m.id);
    QCOMPARE(paid.value("cari_kodu").toString(), QStringLiteral("F02"));
    QCOMPARE(paid.value("cari_hesap_adi").toString(), QStringLiteral("Ali'nin Asansörü"));
    // The amount is kept in the movement's currency, 120.5 USD, not converted at 32.5 to home.
    QCOMPARE(paid.value("borc_tutari").toDouble(), 120.5);
    QVERIFY(paid.value("alacak_tutari").isNull());
    QCOMPARE(paid.value("islemturu").toString(), QStringLiteral("ÖDEME"));
    QCOMPARE(paid.value("doviz_cinsi").toString(), QStringLiteral("USD"));
    QCOMPARE(paid.value("doviz_kuru").toDouble(), 32.5);
    QCOMPARE(paid.value("islem_tarihi").toString(), QStringLiteral("2024-03-10"));
    QCOMPARE(paid.value("vade_tarihi").toString(), QStringLiteral("2024-03-10"));
    // cek_id holds the cash movement's book line id.
    QCOMPARE(paid.value("cek_id").toLongLong(), m.bookLine);
    QCOMPARE(paid.value("fatura_no").toString(), QStringLiteral("7"));

    // Saved again as money taken in: the same movement becomes a credit "TAHSİLAT".
    m.moneyOut = Money();
    m.moneyIn = Money::fromDouble(80);
    QVERIFY(entry.save(m));
    QCOMPARE(supplierRows(), 1);
    const QVariantMap taken = supplierRow(m.id);
    // The same chid shows the supplier movement was rewritten in place, not replaced.
    QCOMPARE(taken.value("chid"), paid.value("chid"));
    QVERIFY(taken.value("borc_tutari").isNull());
    QCOMPARE(taken.value("alacak_tutari").toDouble(), 80.0);
    QCOMPARE(taken.value("islemturu").toString(), QStringLiteral("TAHSİLAT"));

    // A supplier taken off the movement takes its movement off the account.
    m.supplierCode.clear();
    m.supplierName.clear();
    QVERIFY(entry.save(m));
    // Clearing the supplier code and name removes the supplier movement.
    QCOMPARE(supplierRows(), 0);

    // A failure after the supplier's movement leaves the account as it was.
    m.supplierCode = QStringLiteral("F02");
    m.supplierName = QStringLiteral("Ali'nin Asansörü");
    // Fails right after the supplier movement is written, to check that the cash row is rolled
    // back with it.
    entry.afterWrite = [](const QString &table) {
        if (table == QLatin1String("kasa.carihareket"))
            throw std::runtime_error("forced failure");
    };
    const QVariantMap cashBefore = row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id);
    QVERIFY(!entry.save(m));
    QCOMPARE(supplierRows(), 0);
    QCOMPARE(row(QStringLiteral("kasa.nakit"), QStringLiteral("nid"), m.id), cashBefore);
    // An empty function turns the hook off, so the next save runs normally.
    entry.afterWrite = {};
    QVERIFY(entry.save(m));
    QCOMPARE(supplierRows(), 1);

    // Deleting the cash movement deletes the supplier's movement with it.
    QVERIFY(entry.remove(m.id, false));
    QCOMPARE(supplierRows(), 0);
}

// Runs the tests without a GUI; the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_GUILESS_MAIN(CashEntryTest)
#include "tst_cashentry.moc"
