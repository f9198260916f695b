/*
 * Checks BookStore, which writes receipt lines of the income or expense book to isletgelir or
 * isletgider and keeps each line's linked movement in step. Member lines on the income side get a
 * payment in sicilcarihar, and supplier lines get a movement in kasa.carihareket. save fills new
 * ids and movement keys back into the lines passed in, skips lines that are unchanged and writes
 * nothing when any line fails. deleteLine, loadPeriod, loadLine, loadReceipt, broughtForward and
 * the numbering calls read and change the same tables. init gives each test a fresh FlatTestSite
 * holding flats 1 and 2, so counts start from zero every time.
 */
#include "../../flats/FlatTestSite.h"
#include "ForeignCashLine.h"
#include "book/entry/BookGrid.h"
#include "book/entry/BookStore.h"
#include "flats/FlatRegister.h"
#include "ledger/SingleEntry.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

class BookStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void memberLinePostsPaymentLinkedBothWays();
    void interestType_data();
    void interestType();
    void editAndSwitchKeepOneMovement();
    void switchingPartyRemovesObsoleteMovement();
    void deleteRemovesMovementsOnce();
    void missingFlatRefusesWholeSave();
    void failureRollsBackEverything();
    void unchangedLinesAreNotRewritten();
    void foreignCashLineIsReadOnly();
    void expenseSupplierMovement();
    void check_data();
    void check();
    void broughtForward_data();
    void broughtForward();
    void receiptNumbers();
    void stockLookup();

private:
    // Returns the stored row of table whose column key equals id, read as column name to value.
    QVariantMap row(const QString &table, const QString &key, qint64 id) const;
    // where defaults to "1", which SQL reads as true, so by default every row is counted.
    int count(const QString &table, const QString &where = QStringLiteral("1")) const;
    void addFlat(int number, const QString &name, const QString &surname, const QString &block);
    static BookLine memberLine(int flat, double amount, const QString &type = {});
    SingleEntrySaved singleEntryPayment(const QDate &date, const QString &description);
    std::unique_ptr<test::FlatTestSite> m_site;
};

// Saves a flat whose record code and flat number are both number, with the given name, block and
// outer door "12". The test fails if FlatRegister refuses it.
void BookStoreTest::addFlat(int number, const QString &name, const QString &surname,
                            const QString &block)
{
    FlatRecord flat;
    flat.set("sicil_kodu", number);
    flat.set("adi", name);
    flat.set("soyadi", surname);
    flat.set("blok", block);
    flat.set("dairesi", QString::number(number));
    flat.set("dis_kapi_numarasi", QStringLiteral("12"));
    QVERIFY(FlatRegister(m_site->db()).save(flat));
}

void BookStoreTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    addFlat(1, QStringLiteral("Ayşe"), QStringLiteral("Işık"), QStringLiteral("A"));
    addFlat(2, QStringLiteral("Ali"), QStringLiteral("Can'ın"), QStringLiteral("B"));
}

void BookStoreTest::cleanup()
{
    m_site.reset();
}

QVariantMap BookStoreTest::row(const QString &table, const QString &key, qint64 id) const
{
    return test::storedRow(m_site->db(), table, key, id);
}

int BookStoreTest::count(const QString &table, const QString &where) const
{
    return scalar(m_site->db(),
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
        .toInt();
}

// A member line for flat with document date 2024-03-04, record date 2024-03-05, paid by "Kasa". A
// null type means "Aidat", while an empty but non-null type is kept; the "no type" interest row
// needs that.
BookLine BookStoreTest::memberLine(int flat, double amount, const QString &type)
{
    BookLine l;
    l.documentDate = QDate(2024, 3, 4);
    l.recordDate = QDate(2024, 3, 5);
    l.documentNumber = QStringLiteral("M-7");
    l.description = QStringLiteral("Mart aidatı");
    l.paymentMethod = QStringLiteral("Kasa");
    l.type = type.isNull() ? QStringLiteral("Aidat") : type;
    l.amount = Money::fromDouble(amount);
    l.party = LineParty::Member;
    l.flatNumber = flat;
    l.name = QStringLiteral("Ayşe Işık");
    return l;
}

// Posts a 60 TL "Aidat" payment for flat 1 through SingleEntry, outside the book, and returns the
// keys of its income line and movement. Tests use it to see how the book treats lines it did not
// write.
SingleEntrySaved BookStoreTest::singleEntryPayment(const QDate &date, const QString &description)
{
    SingleEntryPlan plan;
    plan.flat = *SingleEntry(m_site->db()).findFlat(1).value();
    plan.holderName = QStringLiteral("Ayşe Işık");
    plan.date = date;
    plan.credit = Money::fromDouble(60);
    plan.currency = QStringLiteral("TL");
    plan.type = QStringLiteral("Aidat");
    plan.description = description;
    SingleEntrySaved entry;
    test::succeeded(SingleEntry(m_site->db()).save(plan, &entry));
    return entry;
}

void BookStoreTest::memberLinePostsPaymentLinkedBothWays()
{
    BookStore store(m_site->db(), BookSide::Income);
    QList<BookLine> lines{memberLine(1, 150.25)};
    // Receipt 0 asks save for the next free receipt number, which is 1 on an empty book.
    const auto saved = store.save(0, QDate(2024, 3, 31), lines);
    QVERIFY2(saved, qPrintable(saved.message()));
    QCOMPARE(saved->receipt, 1);

    const BookLine &l = lines.first();
    QVERIFY(l.id > 0);
    QVERIFY(l.ledgerMovement > 0);
    const QVariantMap income = row(QStringLiteral("isletgelir"), QStringLiteral("idi"), l.id);
    // The income row points at its movement and carries the receipt number, the amount and the
    // receipt date as islem_vadesi.
    QCOMPARE(income.value("sicilhareketid").toLongLong(), l.ledgerMovement);
    QCOMPARE(income.value("mahsupid").toInt(), 1);
    QCOMPARE(income.value("toplamtutar").toDouble(), 150.25);
    QCOMPARE(income.value("islem_vadesi").toString(), QStringLiteral("2024-03-31"));
    // What the member lookup left empty comes from the flat.
    QCOMPARE(income.value("blok").toString(), QStringLiteral("A"));
    QCOMPARE(income.value("bostext1").toString(), QStringLiteral("Ayşe Işık"));
    QVERIFY(income.value("uye_kayit_sicil_no").toLongLong() > 0);

    const QVariantMap m =
        row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), l.ledgerMovement);
    // The movement points back at the income line, so the link can be followed from either side.
    QCOMPARE(m.value("isletmegelirid").toLongLong(), l.id);
    QCOMPARE(m.value("sicil_kodu").toInt(), 1);
    QCOMPARE(m.value("alacak").toDouble(), 150.25);
    QVERIFY(m.value("borc").isNull());
    QCOMPARE(m.value("para_cinsi").toString(), QStringLiteral("TL"));
    // The movement is dated by the record date, not by the document date or the receipt date.
    QCOMPARE(m.value("islem_tarihi").toString(), QStringLiteral("2024-03-05"));
    // The movement text is the document number, the description and then "Gelir Fişi".
    QCOMPARE(m.value("aciklama").toString(), QStringLiteral("M-7 Mart aidatı Gelir Fişi"));
    QCOMPARE(m.value("aidat_turu").toString(), QStringLiteral("Aidat"));
    QCOMPARE(m.value("faiz_id").toInt(), 0);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);

    // Saved again unchanged: nothing is written twice.
    const auto again = store.save(saved->receipt, QDate(2024, 3, 31), lines);
    QVERIFY(again);
    // written counts rows actually written: 0 here, as the line matches what is stored.
    QCOMPARE(again->written, 0);
    QCOMPARE(count(QStringLiteral("isletgelir")), 1);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
}

// Each row gives a type and whether it marks an interest payment. The type is lowered the Turkish
// way and searched for "faiz", so "İ" lowers to "i" and matches.
void BookStoreTest::interestType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("interest");
    QTest::newRow("Faiz") << QStringLiteral("Gecikme Faizi") << true;
    QTest::newRow("dotted capital") << QStringLiteral("FAİZ GELİRİ") << true;
    // A dotless capital I lowers to ı: no "faiz" in it.
    QTest::newRow("dotless capital") << QStringLiteral("FAIZ") << false;
    QTest::newRow("dues") << QStringLiteral("Aidat") << false;
    QTest::newRow("no type") << QString(QLatin1String("")) << false;
}

void BookStoreTest::interestType()
{
    QFETCH(QString, type);
    QFETCH(bool, interest);
    BookStore store(m_site->db(), BookSide::Income);
    QList<BookLine> lines{memberLine(1, 40, type)};
    QVERIFY(store.save(0, QDate(2024, 3, 31), lines));
    const QVariantMap m =
        row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), lines.first().ledgerMovement);
    // An interest payment gets faiz_id 2 and son_faiz set to the amount negated, 40 giving -40.0,
    // dated by the record date. Any other payment gets faiz_id 0 and a null son_faiz.
    QCOMPARE(m.value("faiz_id").toInt(), interest ? 2 : 0);
    QCOMPARE(m.value("son_faiz").isNull(), !interest);
    if (interest) {
        QCOMPARE(m.value("son_faiz").toDouble(), -40.0);
        QCOMPARE(m.value("son_faiz_tarih").toString(), QStringLiteral("2024-03-05"));
    }

    // Changing the type afterwards turns the same movement into the other kind.
    lines.first().type = interest ? QStringLiteral("Aidat") : QStringLiteral("Faiz");
    QVERIFY(store.save(1, QDate(2024, 3, 31), lines));
    const QVariantMap edited =
        row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), lines.first().ledgerMovement);
    QCOMPARE(edited.value("faiz_id").toInt(), interest ? 0 : 2);
    QCOMPARE(edited.value("son_faiz").isNull(), interest);
}

void BookStoreTest::editAndSwitchKeepOneMovement()
{
    BookStore store(m_site->db(), BookSide::Income);
    QList<BookLine> lines{memberLine(1, 100)};
    QVERIFY(store.save(0, QDate(2024, 3, 31), lines));
    const qint64 cid = lines.first().ledgerMovement;

    // Another flat and amount: the same movement moves with the line.
    BookLine &l = lines.first();
    l.flatNumber = 2;
    l.name = QStringLiteral("Ali Can'ın");
    l.block.clear();
    l.flat.clear();
    l.ownerName.clear();
    // Block, flat, owner and record key are cleared, so save refills them from flat 2; blok reads
    // "B" afterwards.
    l.flatRecord = 0;
    l.amount = Money::fromDouble(75.5);
    const auto saved = store.save(1, QDate(2024, 3, 31), lines);
    QVERIFY2(saved, qPrintable(saved.message()));
    QCOMPARE(saved->written, 1);
    // The existing movement is updated in place under the same cid, not deleted and inserted
    // again.
    QCOMPARE(lines.first().ledgerMovement, cid);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
    const QVariantMap m = row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), cid);
    QCOMPARE(m.value("sicil_kodu").toInt(), 2);
    QCOMPARE(m.value("adi_soyadi").toString(), QStringLiteral("Ali Can'ın"));
    QCOMPARE(m.value("blok").toString(), QStringLiteral("B"));
    QCOMPARE(m.value("alacak").toDouble(), 75.5);
    const QVariantMap income =
        row(QStringLiteral("isletgelir"), QStringLiteral("idi"), lines.first().id);
    QCOMPARE(income.value("uye_sicil_kodu").toInt(), 2);
    QCOMPARE(income.value("toplamtutar").toDouble(), 75.5);
    QCOMPARE(income.value("mahsupid").toInt(), 1);

    // Stored under another receipt number, a stored line keeps its first one.
    lines.first().description = QStringLiteral("Nisan");
    // Saved under receipt 9, the stored line still reads mahsupid 1.
    QVERIFY(store.save(9, QDate(2024, 3, 31), lines));
    QCOMPARE(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), lines.first().id)
                 .value("mahsupid")
                 .toInt(),
             1);
}

void BookStoreTest::switchingPartyRemovesObsoleteMovement()
{
    BookStore store(m_site->db(), BookSide::Income);
    // Two member lines, so one ledger movement can be seen to survive while the other goes.
    QList<BookLine> lines{memberLine(1, 100), memberLine(2, 30)};
    QVERIFY(store.save(0, QDate(2024, 3, 31), lines));
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 2);
    const qint64 keptCid = lines.at(1).ledgerMovement;

    // Member to supplier: the ledger payment goes, a supplier movement comes.
    BookLine &l = lines[0];
    l.party = LineParty::Supplier;
    l.flatNumber = 0;
    l.supplierCode = QStringLiteral("F1");
    l.name = QStringLiteral("Asansörcü");
    QVERIFY(store.save(1, QDate(2024, 3, 31), lines));
    // Only the switched line's ledger movement is deleted, and its income row's sicilhareketid
    // becomes null.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
    QVERIFY(row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), keptCid).size() > 0);
    QVERIFY(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), l.id)
                .value("sicilhareketid")
                .isNull());
    QCOMPARE(count(QStringLiteral("kasa.carihareket")), 1);
    const QVariantMap supplier =
        row(QStringLiteral("kasa.carihareket"), QStringLiteral("bosint1"), l.id);
    QCOMPARE(supplier.value("borc_tutari").toDouble(), 100.0);
    QCOMPARE(supplier.value("islem_tarihi").toString(), QStringLiteral("2024-03-05"));
    QCOMPARE(supplier.value("cari_kodu").toString(), QStringLiteral("F1"));
    QCOMPARE(l.supplierMovement, supplier.value("chid").toLongLong());

    // Supplier cleared: its movement goes too; the line stays stored without a party.
    l.party = LineParty::None;
    l.supplierCode.clear();
    QVERIFY(store.save(1, QDate(2024, 3, 31), lines));
    QCOMPARE(count(QStringLiteral("kasa.carihareket")), 0);
    QCOMPARE(count(QStringLiteral("isletgelir")), 2);
    // The removed movement's key is reset to 0 in the passed line as well.
    QCOMPARE(l.supplierMovement, 0);
}

void BookStoreTest::deleteRemovesMovementsOnce()
{
    // A payment the single entry wrote, with its income line, and one typed in the book.
    const SingleEntrySaved entry = singleEntryPayment(QDate(2024, 2, 1), QString());
    QVERIFY(entry.incomeLine > 0);

    BookStore store(m_site->db(), BookSide::Income);
    QList<BookLine> lines{memberLine(2, 30)};
    QVERIFY(store.save(0, QDate(2024, 3, 31), lines));
    // A supplier movement written for the line earlier stays linked though the line no longer
    // shows the supplier.
    insert(m_site->db(), QStringLiteral("kasa.carihareket"),
           {{"bosint1", lines.first().id}, {"borc_tutari", 30.0}});
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 2);

    const auto loaded = store.loadPeriod(QDate(2024, 1, 1), QDate(2024, 12, 31));
    QVERIFY(loaded);
    // Both lines come back, each once, although the book line now has two movements.
    QCOMPARE(loaded->size(), 2); // each line once
    // The single-entry line comes first here and carries its own movement key.
    QCOMPARE(loaded->first().ledgerMovement, entry.movement);

    // Deleting the single entry's line also deletes flat 1's movement, and nothing of flat 2's.
    QVERIFY(store.deleteLine(entry.incomeLine));
    QCOMPARE(count(QStringLiteral("sicilcarihar"), QStringLiteral("sicil_kodu = 1")), 0);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
    // The book line takes its ledger movement and the supplier movement linked through bosint1
    // with it.
    QVERIFY(store.deleteLine(lines.first().id));
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(count(QStringLiteral("kasa.carihareket")), 0);
    QCOMPARE(count(QStringLiteral("isletgelir")), 0);
    // Deleting a line that is gone already changes nothing.
    QVERIFY(store.deleteLine(lines.first().id));
}

void BookStoreTest::missingFlatRefusesWholeSave()
{
    BookStore store(m_site->db(), BookSide::Income);
    BookLine none = memberLine(0, 20);
    none.party = LineParty::None;
    none.name = QStringLiteral("Bağış");
    BookLine missing = memberLine(77, 20);
    missing.name = QStringLiteral("77 BULUNAMADI");
    QList<BookLine> lines{memberLine(1, 10), none, missing};
    const auto saved = store.save(0, QDate(2024, 3, 31), lines);
    QVERIFY(!saved);
    // The message names the failing line, counted from 1, and the missing flat. Flats are checked
    // before anything is written, so the good first line is not stored either and its id stays 0.
    QCOMPARE(saved.message(), BookStore::flatNotFoundMessage(3, 77));
    QCOMPARE(count(QStringLiteral("isletgelir")), 0);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(lines.first().id, 0);

    // Without the unknown flat the line without a party is stored, outside every ledger.
    lines.removeLast();
    QVERIFY(store.save(0, QDate(2024, 3, 31), lines));
    QCOMPARE(count(QStringLiteral("isletgelir")), 2);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
    // The line without a party is stored but gets no ledger movement.
    QCOMPARE(lines.at(1).ledgerMovement, 0);
}

void BookStoreTest::failureRollsBackEverything()
{
    BookStore store(m_site->db(), BookSide::Income);
    QList<BookLine> lines{memberLine(1, 100)};
    QVERIFY(store.save(0, QDate(2024, 3, 31), lines));
    const qint64 cid = lines.first().ledgerMovement;

    lines[0].amount = Money::fromDouble(999);
    lines << memberLine(2, 5) << memberLine(1, 6);
    // afterLineWritten is called with each line's index once that line is written. Throwing on the
    // third line makes save fail with the error's text and undoes the first line's edit and the
    // second line's insert.
    store.afterLineWritten = [](int index) {
        if (index == 2)
            throw OperationError(QStringLiteral("disk dolu"));
    };
    // A copy of the lines before saving, to check which keys save leaves in place after the
    // rollback.
    const QList<BookLine> before = lines;
    const auto saved = store.save(1, QDate(2024, 3, 31), lines);
    QVERIFY(!saved);
    QCOMPARE(saved.message(), QStringLiteral("disk dolu"));
    QCOMPARE(count(QStringLiteral("isletgelir")), 1);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
    QCOMPARE(
        row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), cid).value("alacak").toDouble(),
        100.0);
    // The grid keeps its lines as they were, without keys of rows that were rolled back.
    QCOMPARE(lines.at(1).id, before.at(1).id);
    QCOMPARE(lines.at(1).ledgerMovement, 0);
}

void BookStoreTest::unchangedLinesAreNotRewritten()
{
    // A payment the single entry wrote keeps its own movement text when its period is saved.
    const SingleEntrySaved entry = singleEntryPayment(QDate(2024, 3, 2), QStringLiteral("elden"));
    QVERIFY(entry.incomeLine > 0);

    BookStore store(m_site->db(), BookSide::Income);
    auto loaded = store.loadPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    QVERIFY(loaded);
    QList<BookLine> lines = *loaded;
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().party, LineParty::Member);
    lines << memberLine(2, 10);
    const auto saved = store.save(0, QDate(2024, 3, 31), lines);
    QVERIFY(saved);
    // Only the added line is written, so the loaded single-entry movement keeps its text "elden"
    // instead of the book's text.
    QCOMPARE(saved->written, 1);
    QCOMPARE(row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), entry.movement)
                 .value("aciklama")
                 .toString(),
             QStringLiteral("elden"));
    QCOMPARE(lines.first().ledgerMovement, entry.movement);
}

void BookStoreTest::foreignCashLineIsReadOnly()
{
    const QSqlDatabase db = m_site->db();
    // Creates a cash payment in USD with its income line; the movement and line keys are kept for
    // the checks below.
    const test::ForeignCashLine cash(db);
    const qint64 cid = cash.movement;
    const qint64 idi = cash.line;

    BookStore store(db, BookSide::Income);
    auto loaded = store.loadPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31));
    QVERIFY(loaded);
    QList<BookLine> lines = *loaded;
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().lockedByCash);
    // The line shows 3250 while its movement holds 100 USD.
    QCOMPARE(lines.first().amount, Money::fromDouble(3250));

    // Saving the loaded period with a new line leaves the USD payment as it was.
    lines << memberLine(2, 10);
    const auto saved = store.save(0, QDate(2024, 3, 31), lines);
    QVERIFY2(saved, qPrintable(saved.message()));
    // The unchanged locked line is skipped, and only the added line is written.
    QCOMPARE(saved->written, 1);
    const QVariantMap m = row(QStringLiteral("sicilcarihar"), QStringLiteral("cid"), cid);
    QCOMPARE(m.value("alacak").toDouble(), 100.0);
    QCOMPARE(m.value("para_cinsi").toString(), QStringLiteral("USD"));

    // Changing or deleting it here is refused, with nothing written.
    lines[0].amount = Money::fromDouble(3300);
    lines << memberLine(1, 5);
    // An edit to the locked line refuses the whole save, so the added line for flat 1 is not
    // stored either and the count stays at 2.
    const auto refused = store.save(saved->receipt, QDate(2024, 3, 31), lines);
    QVERIFY(!refused);
    QCOMPARE(refused.message(), BookStore::lockedByCashMessage());
    QCOMPARE(count(QStringLiteral("isletgelir")), 2);
    const Result deleted = store.deleteLine(idi);
    QVERIFY(!deleted);
    QCOMPARE(deleted.message(), BookStore::lockedByCashMessage());
    QCOMPARE(row(QStringLiteral("isletgelir"), QStringLiteral("idi"), idi)
                 .value("toplamtutar")
                 .toDouble(),
             3250.0);

    // A ledger movement in another currency marks the line even without its cash row.
    exec(db, QStringLiteral("DELETE FROM kasa.nakit"));
    QVERIFY(store.loadLine(idi).value()->lockedByCash);
}

void BookStoreTest::expenseSupplierMovement()
{
    BookStore store(m_site->db(), BookSide::Expense);
    BookLine l;
    l.documentDate = QDate(2024, 4, 2);
    l.recordDate = QDate(2024, 4, 5);
    l.type = QStringLiteral("Elektrik");
    l.amount = Money::fromDouble(1234.56);
    l.party = LineParty::Supplier;
    l.supplierCode = QStringLiteral("TEDAŞ");
    l.name = QStringLiteral("Elektrik Dağıtım");
    l.stockCode = QStringLiteral("S1");
    l.stockName = QStringLiteral("Ampul");
    l.quantity = 12;
    QList<BookLine> lines{l};
    QVERIFY(store.save(0, QDate(2024, 4, 30), lines));
    const qint64 id = lines.first().id;
    // On the expense side the supplier movement is found through bosint2, set to the expense line
    // id.
    const QVariantMap supplier =
        row(QStringLiteral("kasa.carihareket"), QStringLiteral("bosint2"), id);
    // The supplier's credit, dated by the document.
    QCOMPARE(supplier.value("alacak_tutari").toDouble(), 1234.56);
    QVERIFY(supplier.value("borc_tutari").isNull());
    QCOMPARE(supplier.value("islem_tarihi").toString(), QStringLiteral("2024-04-02"));
    // An expense line posts nothing to the flat ledger.
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    const QVariantMap expense = row(QStringLiteral("isletgider"), QStringLiteral("idi"), id);
    // masrafadi holds the type, and stokadi and miktari hold the stock name and quantity.
    QCOMPARE(expense.value("masrafadi").toString(), QStringLiteral("Elektrik"));
    QCOMPARE(expense.value("stokadi").toString(), QStringLiteral("Ampul"));
    QCOMPARE(expense.value("miktari").toDouble(), 12.0);

    const BookLine reloaded = *store.loadLine(id).value();
    // loadLine reads back a line with the same content as the one saved.
    QVERIFY(reloaded.sameContent(lines.first()));

    lines[0].party = LineParty::None;
    lines[0].supplierCode.clear();
    lines[0].stockCode.clear();
    // With party and stock code cleared, the movement is removed. Stock name is stored as null,
    // though stockName was left set on the line.
    QVERIFY(store.save(1, QDate(2024, 4, 30), lines));
    QCOMPARE(count(QStringLiteral("kasa.carihareket")), 0);
    QVERIFY(row(QStringLiteral("isletgider"), QStringLiteral("idi"), id).value("stokadi").isNull());
}

// Each row gives record and document dates and what check says against receipt date 2024-03-31,
// plus the document date it leaves.
void BookStoreTest::check_data()
{
    QTest::addColumn<QDate>("record");
    QTest::addColumn<QDate>("document");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QDate>("documentAfter");

    const QDate receipt(2024, 3, 31);
    QTest::newRow("fine") << QDate(2024, 3, 5) << QDate(2024, 3, 1) << QString()
                          << QDate(2024, 3, 1);
    QTest::newRow("document date taken from the record date")
        << QDate(2024, 3, 5) << QDate() << QString() << QDate(2024, 3, 5);
    // A record date on the receipt day itself passes; only a later one is refused.
    QTest::newRow("receipt day itself") << receipt << QDate() << QString() << receipt;
    // The message names the line, counted from 1, and both dates in dd.MM.yyyy.
    QTest::newRow("after the receipt")
        << QDate(2024, 4, 1) << QDate(2024, 3, 1)
        << QStringLiteral("1 Numaralı satırdaki kayıt tarihi (01.04.2024)\n\r\n\r"
                          "fiş tarihinden (31.03.2024) büyük olamaz!\n\r\n\r"
                          "İşlem yapılamadı!")
        << QDate(2024, 3, 1);
    QTest::newRow("no record date")
        << QDate() << QDate(2024, 3, 1)
        << QStringLiteral("Kayıt edilecek bilgi yok! İşlem yapılamadı!") << QDate();
}

void BookStoreTest::check()
{
    QFETCH(QDate, record);
    QFETCH(QDate, document);
    QFETCH(QString, message);
    QFETCH(QDate, documentAfter);
    QList<BookLine> lines{memberLine(1, 10)};
    lines[0].recordDate = record;
    lines[0].documentDate = document;
    // check is static and looks only at the lines and the receipt date, so no store is built.
    const Result result = BookStore::check(QDate(2024, 3, 31), lines);
    QCOMPARE(result.ok(), message.isEmpty());
    QCOMPARE(result.message(), message);
    QCOMPARE(lines[0].documentDate, documentAfter);

    // A line the cash entry wrote in another currency is neither changed nor judged here.
    lines[0].lockedByCash = true;
    lines[0].documentDate = QDate();
    // For a locked line, check passes exactly when the record date is valid: a record date after
    // the receipt date passes, and the empty document date is not filled in.
    QVERIFY(BookStore::check(QDate(2024, 3, 31), lines).ok() == record.isValid());
    QCOMPARE(lines[0].documentDate, QDate());

    // The arguments are the receipt date and today. Equal dates give no question, and a later
    // receipt date gives one.
    QCOMPARE(BookStore::futureReceiptQuestion(QDate(2024, 3, 31), QDate(2024, 3, 31)),
             std::nullopt);
    // A line the cash entry wrote in another currency is neither changed nor judged here.
    lines[0].lockedByCash = true;
    lines[0].documentDate = QDate();
    QVERIFY(BookStore::check(QDate(2024, 3, 31), lines).ok() == record.isValid());
    QCOMPARE(lines[0].documentDate, QDate());

    QCOMPARE(BookStore::futureReceiptQuestion(QDate(2024, 4, 1), QDate(2024, 3, 31)).value(),
             QStringLiteral("Fiş tarihi (01.04.2024),\n\r\n\rBugünün tarihinden (31.03.2024) "
                            "büyüktür!\n\r\n\rDevam edilsin mi?"));
}

void BookStoreTest::broughtForward_data()
{
    QTest::addColumn<QDate>("periodStart");
    QTest::addColumn<qint64>("excludedReceipt");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("yearly");
    QTest::addColumn<qint64>("kurus");

    // Lines: 2023-12-20 100,10 (receipt 1, Kasa), 2024-01-10 0,20 untyped (receipt 1, Banka),
    // 2024-02-01 7,00 Virman, 2024-02-05 3,03 (receipt 2, Kasa), 2000-05-05 1000 before the
    // start of the book.
    QTest::newRow("everything") << QDate() << qint64(0) << QString() << false << qint64(10333);
    // Only lines before the period start count: 100,10 + 0,20 = 10030. The line on the start day
    // itself is out.
    QTest::newRow("before a period")
        << QDate(2024, 2, 5) << qint64(0) << QString() << false << qint64(10030);
    // Excluding receipt 1 leaves only the 3,03 line.
    QTest::newRow("all but a receipt") << QDate() << qint64(1) << QString() << false << qint64(303);
    // Only Kasa lines count: 100,10 + 3,03 = 10313, without the Banka line.
    QTest::newRow("one method") << QDate() << qint64(0) << QStringLiteral("Kasa") << false
                                << qint64(10313);
    // With a receipt excluded the method is not applied: 100,10 + 0,20 = 10030, though the 0,20
    // was paid by Banka.
    QTest::newRow("receipt wins over the method")
        << QDate() << qint64(2) << QStringLiteral("Kasa") << false << qint64(10030);
    // Yearly counts from the start of the receipt date's year: 0,20 + 3,03 = 323.
    QTest::newRow("yearly") << QDate() << qint64(0) << QString() << true << qint64(323);
}

void BookStoreTest::broughtForward()
{
    QFETCH(QDate, periodStart);
    QFETCH(qint64, excludedReceipt);
    QFETCH(QString, method);
    QFETCH(bool, yearly);
    QFETCH(qint64, kurus);
    const QSqlDatabase db = m_site->db();
    // Inserts an income row directly, without BookStore. The date is text, and the row with a time
    // of day still counts by its date.
    const auto add = [&](const char *date, double amount, const QVariant &type, int receipt,
                         const char *methodName) {
        insert(db, QStringLiteral("isletgelir"),
               {{"islem_tarihi", QLatin1String(date)},
                {"toplamtutar", amount},
                {"geliradi", type},
                {"mahsupid", receipt},
                {"islemturu", QLatin1String(methodName)}});
    };
    add("2023-12-20", 100.10, QStringLiteral("Aidat"), 1, "Kasa");
    add("2024-01-10 09:30:00", 0.20, QVariant(), 1, "Banka");
    add("2024-02-01", 7.00, kTransferType, 3, "Kasa");
    add("2024-02-05", 3.03, QStringLiteral("Aidat"), 2, "Kasa");
    add("2000-05-05", 1000, QStringLiteral("Aidat"), 5, "Kasa");

    BroughtForwardFilter filter;
    // The receipt date lies after every inserted row.
    filter.receiptDate = QDate(2024, 3, 1);
    filter.periodStart = periodStart;
    filter.excludedReceipt = excludedReceipt;
    filter.paymentMethod = method;
    filter.yearly = yearly;
    const auto sum = BookStore(db, BookSide::Income).broughtForward(filter);
    QVERIFY2(sum, qPrintable(sum.message()));
    QCOMPARE(sum->kurus(), kurus);
    // The expense side reads its own table.
    QCOMPARE(BookStore(db, BookSide::Expense).broughtForward(filter).value(), Money());
}

void BookStoreTest::receiptNumbers()
{
    BookStore income(m_site->db(), BookSide::Income);
    BookStore expense(m_site->db(), BookSide::Expense);
    QCOMPARE(income.nextReceiptNumber().value(), 1);
    insert(m_site->db(), QStringLiteral("isletgelir"),
           {{"mahsupid", 41}, {"faturano", QStringLiteral("1.203")}});
    insert(m_site->db(), QStringLiteral("isletgelir"), {{"mahsupid", -3}});
    // The next receipt is the highest mahsupid plus one, 41 giving 42. The -3 row does not lower
    // it.
    QCOMPARE(income.nextReceiptNumber().value(), 42);
    QCOMPARE(expense.nextReceiptNumber().value(), 1);
    // The last line added has no document number.
    QCOMPARE(income.nextDocumentNumber().value(), QStringLiteral("1"));
    insert(m_site->db(), QStringLiteral("isletgelir"), {{"faturano", QStringLiteral("1.203")}});
    // "1.203" is read without its dot and incremented, giving "1204".
    QCOMPARE(income.nextDocumentNumber().value(), QStringLiteral("1204"));

    QList<BookLine> lines{memberLine(1, 10)};
    const auto saved = income.save(0, QDate(2024, 3, 31), lines);
    QVERIFY(saved);
    // Receipt 0 takes the next number, 42.
    QCOMPARE(saved->receipt, 42);
    QCOMPARE(income.loadReceipt(42).value().size(), 1);
    // receiptDate returns the date save was given for that receipt.
    QCOMPARE(income.receiptDate(42).value(), QDate(2024, 3, 31));
}

void BookStoreTest::stockLookup()
{
    // A stock card whose code starts with the dotless capital I.
    insert(m_site->db(), QStringLiteral("stoktur"),
           {{"stokkodu", QStringLiteral("IŞIK")}, {"adi", QStringLiteral("Ampul")}});
    BookStore store(m_site->db(), BookSide::Expense);
    BookGrid grid(BookSide::Expense);
    // Types the code into the stock code column, looks it up through BookStore and hands the
    // result to the grid.
    const auto lookUp = [&](const QString &typed) {
        QVERIFY(grid.setCell(2, BookGrid::StockCodeColumn, typed));
        grid.lookUpStock(2, store.findStock(typed).value());
    };
    // Capitals are ignored the Turkish way: the dotless I is not the dotted one.
    lookUp(QStringLiteral("ışık"));
    // A match replaces the typed text with the card's own spelling of the code and fills in the
    // name.
    QCOMPARE(grid.cell(2, BookGrid::StockCodeColumn), QStringLiteral("IŞIK"));
    QCOMPARE(grid.cell(2, BookGrid::StockNameColumn), QStringLiteral("Ampul"));
    lookUp(QStringLiteral("işik"));
    // Not found: the code is cleared and the typed text, with the marker, goes into the name.
    QCOMPARE(grid.cell(2, BookGrid::StockCodeColumn), QString());
    QCOMPARE(grid.cell(2, BookGrid::StockNameColumn), QStringLiteral("işik BULUNAMADI"));
    lookUp(QString());
    // An empty code finds nothing and leaves the name column empty.
    QCOMPARE(grid.cell(2, BookGrid::StockNameColumn), QString());
}

QTEST_GUILESS_MAIN(BookStoreTest)
#include "tst_bookstore.moc"
