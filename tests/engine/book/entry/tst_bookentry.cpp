/*
 * Tests income and expense book entry against a fresh FlatTestSite database. Lines are typed into
 * a BookGrid and saved under a receipt number. A member payment posts one ledger movement for the
 * flat, and the brought-forward sum is shown in row 1. init registers flat 1 with an owner and a
 * resident who are different people, and cleanup drops the site, so every test starts with empty
 * books. The helpers count rows, sum the flat's ledger credit, type lines as a user would, and
 * store earlier receipts directly through BookStore.
 */
#include "../../flats/FlatTestSite.h"
#include "ForeignCashLine.h"
#include "book/entry/BookEntry.h"
#include "flats/FlatRegister.h"
#include "ledger/SingleEntry.h"
#include "ledger/Statement.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

class BookEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedPaymentPostsOnceAndDeletesWithItsLine();
    void refusedSaveWritesNothing_data();
    void refusedSaveWritesNothing();
    void periodReceiptAndBroughtForward();
    void savingKeepsTheBroughtForwardRight();
    void foreignCashLineSurvivesPeriodSave();
    void expenseReceiptReloadsUnchanged();

private:
    int count(const QString &table, const QString &where = QStringLiteral("1")) const;
    // Types one line into a grid row as the user would, with the cell check of each date.
    void type(BookEntry &entry, int row, const QString &date, const QString &amount,
              const QString &flat = {}, const QString &type = QStringLiteral("Aidat"));
    Money flatCredit() const;
    void storeLine(BookSide side, const QDate &date, double amount, const QString &type,
                   const QString &method, qint64 receipt);
    std::unique_ptr<test::FlatTestSite> m_site;
};

// Owner Ayşe Işık and resident Ömer Çelik differ, so a member lookup for flat 1 has to ask which
// holder to use.
void BookEntryTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
    FlatRecord flat;
    flat.set("sicil_kodu", 1);
    flat.set("adi", QStringLiteral("Ayşe"));
    flat.set("soyadi", QStringLiteral("Işık"));
    flat.set("oturan_adi", QStringLiteral("Ömer"));
    flat.set("oturan_soyadi", QStringLiteral("Çelik"));
    flat.set("blok", QStringLiteral("A"));
    flat.set("dairesi", QStringLiteral("1"));
    QVERIFY(FlatRegister(m_site->db()).save(flat));
}

void BookEntryTest::cleanup()
{
    m_site.reset();
}

int BookEntryTest::count(const QString &table, const QString &where) const
{
    // The table and the condition are pasted into the SQL text. With the default condition "1",
    // every row of the table is counted.
    return scalar(m_site->db(),
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where))
        .toInt();
}

// What the flat's statement and balance read as paid.
Money BookEntryTest::flatCredit() const
{
    // wholeFlat(1) selects all of flat 1's ledger. Credit is the paid side, so it rises with a
    // posted payment and returns to zero when that payment is deleted.
    BalanceQuery query;
    query.selection = StatementSelection::wholeFlat(1);
    return sumLedger(m_site->db(), query).credit;
}

void BookEntryTest::type(BookEntry &entry, int row, const QString &date, const QString &amount,
                         const QString &flat, const QString &typeName)
{
    BookGrid &g = entry.grid();
    // Each cell must be accepted. checkDates then completes the date with the receipt's year, so
    // "5.3.    " becomes "05.03.2024" for a receipt dated 2024, and an empty message means the
    // dates passed. The party cell is typed last, after the check.
    QVERIFY(g.setCell(row, BookGrid::DocumentDateColumn, date));
    QVERIFY(g.setCell(row, BookGrid::DescriptionColumn, QStringLiteral("Mart")));
    QVERIFY(g.setCell(row, BookGrid::PaymentMethodColumn, QStringLiteral("Kasa")));
    QVERIFY(g.setCell(row, BookGrid::TypeColumn, typeName));
    QVERIFY(g.setCell(row, BookGrid::AmountColumn, amount));
    QCOMPARE(g.checkDates(row, entry.receiptDate().year()), QString());
    if (!flat.isEmpty())
        QVERIFY(g.setCell(row, BookGrid::PartyColumn, flat));
}

void BookEntryTest::storeLine(BookSide side, const QDate &date, double amount,
                              const QString &typeName, const QString &method, qint64 receipt)
{
    // Document and record dates are set equal, and the line is saved straight through BookStore
    // under the given receipt number, without a grid.
    BookLine l;
    l.documentDate = date;
    l.recordDate = date;
    l.amount = Money::fromDouble(amount);
    l.type = typeName;
    l.paymentMethod = method;
    QList<BookLine> lines{l};
    QVERIFY(BookStore(m_site->db(), side).save(receipt, date, lines));
}

void BookEntryTest::typedPaymentPostsOnceAndDeletesWithItsLine()
{
    BookEntry entry(m_site->db(), BookSide::Income);
    QVERIFY(entry.reset(QDate(2024, 3, 31)));
    QCOMPARE(entry.broughtForwardLabel(), QStringLiteral("NAKLİ YEKÜN"));
    // Typed into row 2. Row 1 holds the brought-forward line.
    type(entry, 2, QStringLiteral("5.3.    "), QStringLiteral("150"), QStringLiteral("1"));
    QCOMPARE(entry.grid().cell(2, BookGrid::RecordDateColumn), QStringLiteral("05.03.2024"));
    // Owner and resident differ, so the lookup asks. Answering false takes the resident, and the
    // posted movement carries "Ömer Çelik".
    const auto lookup = entry.grid().lookUpMember(2, SingleEntry(m_site->db()).findFlat(1).value());
    QCOMPARE(lookup.outcome, BookGrid::MemberLookup::Outcome::AskHolder);
    entry.grid().answerHolder(2, *SingleEntry(m_site->db()).findFlat(1).value(), false);
    QCOMPARE(entry.receiptTotal(), Money::fromKurus(15000));

    // The first save assigns receipt 1, writes the line id into the key column and posts one
    // movement of 150 for flat 1.
    const auto saved = entry.save();
    QVERIFY2(saved, qPrintable(saved.message()));
    QCOMPARE(entry.receiptNumber(), 1);
    const BookLine line = entry.grid().line(2);
    QVERIFY(line.id > 0);
    QVERIFY(line.ledgerMovement > 0);
    QCOMPARE(entry.grid().cell(2, BookGrid::KeyColumn), QString::number(line.id));
    QCOMPARE(count(QStringLiteral("sicilcarihar"),
                   QStringLiteral("sicil_kodu = 1 AND alacak = 150 AND adi_soyadi = 'Ömer Çelik'")),
             1);
    QCOMPARE(count(QStringLiteral("isletgelir")), 1);
    QCOMPARE(entry.generalTotal(), Money::fromKurus(15000));

    // Saved again, nothing is added; a second line goes under the same receipt.
    type(entry, 3, QStringLiteral("06.03.2024"), QStringLiteral("10"));
    const auto second = entry.save();
    QVERIFY(second);
    QCOMPARE(second->written, 1);
    QCOMPARE(count(QStringLiteral("isletgelir"), QStringLiteral("mahsupid = 1")), 2);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 1);
    QCOMPARE(flatCredit(), Money::fromKurus(15000));
    QCOMPARE(BookStore(m_site->db(), BookSide::Income).broughtForward({}).value(),
             Money::fromKurus(16000));

    // The line goes with its payment.
    QVERIFY(entry.deleteRow(2));
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(count(QStringLiteral("isletgelir")), 1);
    QCOMPARE(entry.grid().cell(2, BookGrid::AmountColumn), QString());
    QCOMPARE(entry.receiptTotal(), Money::fromKurus(1000));
    QCOMPARE(flatCredit(), Money());
}

void BookEntryTest::refusedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("flat");
    QTest::addColumn<QString>("message");
    // The expected texts come from BookStore's own message builders, so they match what save()
    // reports.
    QTest::newRow("after the receipt date")
        << QStringLiteral("01.04.2024") << QString()
        << BookStore::recordAfterReceiptMessage(1, QStringLiteral("01.04.2024"),
                                                QStringLiteral("31.03.2024"));
    QTest::newRow("unknown flat") << QStringLiteral("05.03.2024") << QStringLiteral("77")
                                  << BookStore::flatNotFoundMessage(1, 77);
}

void BookEntryTest::refusedSaveWritesNothing()
{
    QFETCH(QString, date);
    QFETCH(QString, flat);
    QFETCH(QString, message);
    BookEntry entry(m_site->db(), BookSide::Income);
    QVERIFY(entry.reset(QDate(2024, 3, 31)));
    type(entry, 2, date, QStringLiteral("20"), flat);
    // Passing nullopt to lookUpMember reports a missing flat as NotFound. The later save refuses
    // the row again with flatNotFoundMessage.
    if (!flat.isEmpty())
        QCOMPARE(entry.grid().lookUpMember(2, std::nullopt).outcome,
                 BookGrid::MemberLookup::Outcome::NotFound);
    const auto saved = entry.save();
    // A refused save writes nothing to either table, assigns no receipt number and sets no key.
    QVERIFY(!saved);
    QCOMPARE(saved.message(), message);
    QCOMPARE(count(QStringLiteral("isletgelir")), 0);
    QCOMPARE(count(QStringLiteral("sicilcarihar")), 0);
    QCOMPARE(entry.receiptNumber(), 0);
    QCOMPARE(entry.grid().cell(2, BookGrid::KeyColumn), QString());

    // An empty grid has nothing to store.
    QVERIFY(entry.reset(QDate(2024, 3, 31)));
    QCOMPARE(entry.save().message(), BookStore::nothingToSaveMessage());
}

void BookEntryTest::periodReceiptAndBroughtForward()
{
    storeLine(BookSide::Income, QDate(2024, 2, 10), 100, QStringLiteral("Aidat"),
              QStringLiteral("Kasa"), 1);
    storeLine(BookSide::Income, QDate(2024, 2, 11), 40, QString(), QStringLiteral("Banka"), 1);
    storeLine(BookSide::Income, QDate(2024, 2, 12), 500, QStringLiteral("Virman"),
              QStringLiteral("Banka"), 2);
    storeLine(BookSide::Income, QDate(2024, 3, 1), 7, QStringLiteral("Aidat"),
              QStringLiteral("Kasa"), 3);
    storeLine(BookSide::Income, QDate(2024, 3, 31), 3, QString(), QStringLiteral("Banka"), 3);
    storeLine(BookSide::Expense, QDate(2024, 2, 1), 900, QStringLiteral("Elektrik"),
              QStringLiteral("Kasa"), 1);

    BookEntry entry(m_site->db(), BookSide::Income);
    QVERIFY(entry.loadPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Hepsi")));
    QCOMPARE(entry.mode(), BookEntry::Mode::Period);
    // In a period load the March lines of receipt 3 take rows 2 and 3.
    QCOMPARE(entry.grid().lines().size(), BookGrid::kMinimumRows - 3);
    QCOMPARE(entry.grid().cell(2, BookGrid::AmountColumn), QStringLiteral("7,00"));
    QCOMPARE(entry.grid().cell(3, BookGrid::RecordDateColumn), QStringLiteral("31.03.2024"));
    QCOMPARE(entry.grid().cell(1, BookGrid::TypeColumn),
             QStringLiteral("01.03.2024 TARİHİ ÖNCESİ"));
    // The untyped February line is brought forward, the transfer is not.
    QCOMPARE(entry.broughtForward(), Money::fromKurus(14000));
    // The sum before 1 March is 100 + 40 = 140, with the 500 transfer and the 900 expense left
    // out. The period total is 7 + 3 = 10, and the general total is 140 + 10 = 150.
    QCOMPARE(entry.grid().cell(1, BookGrid::AmountColumn), QStringLiteral("140,00"));
    QCOMPARE(entry.receiptTotal(), Money::fromKurus(1000));
    QCOMPARE(entry.generalTotal(), Money::fromKurus(15000));

    // With only "Banka" lines, the brought-forward sum is 40 (the transfer is still left out) and
    // the period total is 3.
    QVERIFY(entry.loadPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Banka")));
    QCOMPARE(entry.grid().cell(1, BookGrid::TypeColumn),
             QStringLiteral("SADECE 'Banka' ÖDEME ŞEKLİ"));
    QCOMPARE(entry.broughtForward(), Money::fromKurus(4000));
    QCOMPARE(entry.receiptTotal(), Money::fromKurus(300));

    // A loaded receipt takes the date of its last line, 11.02.2024. Its own lines (100 + 40) are
    // left out of the brought-forward sum, which counts receipt 3's 7 + 3 = 10.
    QVERIFY(entry.loadReceipt(1));
    QCOMPARE(entry.mode(), BookEntry::Mode::Receipt);
    QCOMPARE(entry.receiptDate(), QDate(2024, 2, 11));
    QCOMPARE(entry.grid().cell(1, BookGrid::TypeColumn), QStringLiteral("1 NOLU FİŞ HARİÇ"));
    QCOMPARE(entry.broughtForward(), Money::fromKurus(1000));
    QCOMPARE(entry.receiptTotal(), Money::fromKurus(14000));

    // Counted only from the start of the receipt's year, or from a later start.
    entry.setYearly(true);
    entry.setBroughtForwardStart(QDate(2024, 3, 15));
    QVERIFY(entry.refreshBroughtForward());
    // From 15 March, only the 3 on 31 March remains.
    QCOMPARE(entry.broughtForward(), Money::fromKurus(300));

    BookEntry expense(m_site->db(), BookSide::Expense);
    QVERIFY(expense.reset(QDate(2024, 3, 31)));
    // The expense side sums only expense lines: the 900 of receipt 1.
    QCOMPARE(expense.broughtForward(), Money::fromKurus(90000));
}

// A save reads the brought-forward sum again only when it can have moved; whichever way, the
// figure on the screen is the one a fresh reading gives.
void BookEntryTest::savingKeepsTheBroughtForwardRight()
{
    // The books start with 100 on receipt 1 and 20 on receipt 2, so a new entry shows 120 brought
    // forward.
    storeLine(BookSide::Income, QDate(2024, 2, 10), 100, QStringLiteral("Aidat"),
              QStringLiteral("Kasa"), 1);
    storeLine(BookSide::Income, QDate(2024, 3, 5), 20, QStringLiteral("Aidat"),
              QStringLiteral("Kasa"), 2);
    // A failed re-read counts as a mismatch.
    const auto freshlyRead = [](BookEntry &entry) {
        const Money shown = entry.broughtForward();
        if (!entry.refreshBroughtForward())
            return false;
        return entry.broughtForward() == shown;
    };
    // The refusal message is logged so that a failing QVERIFY shows its reason.
    const auto save = [](BookEntry &entry) {
        const auto saved = entry.save();
        if (!saved)
            qWarning() << saved.message();
        return saved.ok();
    };

    // A new receipt: its first save gives it a number, and it stays out of the sum.
    BookEntry entry(m_site->db(), BookSide::Income);
    QVERIFY(entry.reset(QDate(2024, 3, 31)));
    QCOMPARE(entry.broughtForward(), Money::fromKurus(12000));
    type(entry, 2, QStringLiteral("10.03.2024"), QStringLiteral("30"), QString(),
         QStringLiteral("Aidat"));
    // The new receipt's own 30 stays out of the sum, which remains 120. After the second line, the
    // general total is 120 + 30 + 5 = 155.
    QVERIFY(save(entry));
    QCOMPARE(entry.broughtForward(), Money::fromKurus(12000));
    QVERIFY(freshlyRead(entry));
    type(entry, 3, QStringLiteral("11.03.2024"), QStringLiteral("5"), QString(),
         QStringLiteral("Aidat"));
    QVERIFY(save(entry));
    QVERIFY(freshlyRead(entry));
    QCOMPARE(entry.generalTotal(), Money::fromKurus(15500));

    // A loaded receipt: a line added to it is its own.
    QVERIFY(entry.loadReceipt(1));
    // A line dated 10.02 added to receipt 1 belongs to the loaded receipt, which is left out of
    // its own sum, so the sum does not move.
    type(entry, 3, QStringLiteral("10.02.2024"), QStringLiteral("1"), QString(),
         QStringLiteral("Aidat"));
    QVERIFY(save(entry));
    QVERIFY(freshlyRead(entry));

    // A loaded period: a line dated before its start moves the sum.
    QVERIFY(entry.loadPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31), QStringLiteral("Hepsi")));
    const Money before = entry.broughtForward();
    // The line is typed into the spare row. keepSpareRow then keeps an empty row after it, and the
    // receipt date is set before saving.
    const int spare = entry.grid().lastRow();
    type(entry, spare, QStringLiteral("20.02.2024"), QStringLiteral("8"), QString(),
         QStringLiteral("Aidat"));
    entry.grid().keepSpareRow(spare, BookGrid::DescriptionColumn);
    entry.setReceiptDate(QDate(2024, 3, 31));
    QVERIFY(save(entry));
    // The 8 is dated before the 1 March start, so saving it adds 800 kuruş to the sum.
    QCOMPARE(entry.broughtForward(), before + Money::fromKurus(800));
    QVERIFY(freshlyRead(entry));
}

void BookEntryTest::foreignCashLineSurvivesPeriodSave()
{
    const QSqlDatabase db = m_site->db();
    // ForeignCashLine seeds a 100 USD movement for flat 1, a 3.250 TL income line and a cash row
    // linking both. The period load shows it in row 2.
    const test::ForeignCashLine cash(db);
    const qint64 cid = cash.movement;
    const qint64 idi = cash.line;

    BookEntry entry(db, BookSide::Income);
    QVERIFY(entry.loadPeriod(QDate(2024, 3, 1), QDate(2024, 3, 31)));
    QVERIFY(entry.grid().rowLocked(2));
    // A row locked by cash refuses edits, so setCell returns false.
    QVERIFY(!entry.grid().setCell(2, BookGrid::AmountColumn, QStringLiteral("3.300")));
    entry.setReceiptDate(QDate(2024, 3, 31));
    type(entry, 3, QStringLiteral("11.03.2024"), QStringLiteral("5"), QStringLiteral("1"));
    const auto saved = entry.save();
    QVERIFY2(saved, qPrintable(saved.message()));
    // Only the new row 3 is written. The cash-linked movement keeps 100 and its income line keeps
    // 3250.
    QCOMPARE(saved->written, 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT alacak FROM sicilcarihar WHERE cid = ?"), {cid})
                 .toDouble(),
             100.0);
    QCOMPARE(scalar(db, QStringLiteral("SELECT toplamtutar FROM isletgelir WHERE idi = ?"), {idi})
                 .toDouble(),
             3250.0);
    QVERIFY(entry.grid().rowLocked(2));
    // Deleting the locked row is refused with the cash message, and the row keeps its amount.
    const Result deleted = entry.deleteRow(2);
    QCOMPARE(deleted.message(), BookStore::lockedByCashMessage());
    QCOMPARE(entry.grid().cell(2, BookGrid::AmountColumn), QStringLiteral("3.250,00"));
}

void BookEntryTest::expenseReceiptReloadsUnchanged()
{
    BookEntry entry(m_site->db(), BookSide::Expense);
    QVERIFY(entry.reset(QDate(2024, 3, 31)));
    // The amount has one decimal ("1.234,5"), and the row also carries party, stock and a quantity
    // with three decimals.
    type(entry, 2, QStringLiteral("05.03.2024"), QStringLiteral("1.234,5"), {},
         QStringLiteral("Elektrik"));
    BookGrid &g = entry.grid();
    QVERIFY(g.setCell(2, BookGrid::PartyColumn, QStringLiteral("TEDAŞ")));
    QVERIFY(g.setCell(2, BookGrid::NameColumn, QStringLiteral("Dağıtım A.Ş.")));
    QVERIFY(g.setCell(2, BookGrid::StockCodeColumn, QStringLiteral("S1")));
    QVERIFY(g.setCell(2, BookGrid::StockNameColumn, QStringLiteral("Ampul")));
    QVERIFY(g.setCell(2, BookGrid::QuantityColumn, QStringLiteral("2,125")));
    type(entry, 3, QStringLiteral("06.03.2024"), QStringLiteral("0,10"), {},
         QStringLiteral("Virman"));
    const auto saved = entry.save();
    QVERIFY2(saved, qPrintable(saved.message()));
    // Both lines are written. Only the party line posts a current-account movement of 1234.5 for
    // TEDAŞ. The receipt total is 1.234,50, without the 0,10 transfer line.
    QCOMPARE(saved->written, 2);
    QCOMPARE(count(QStringLiteral("kasa.carihareket"),
                   QStringLiteral("alacak_tutari = 1234.5 AND cari_kodu = 'TEDAŞ'")),
             1);
    QCOMPARE(entry.receiptTotal(), Money::fromKurus(123450));

    // Reloaded and saved again, every line reads back as stored: nothing is rewritten.
    QVERIFY(entry.loadReceipt(entry.receiptNumber()));
    QCOMPARE(entry.grid().cell(2, BookGrid::QuantityColumn), QStringLiteral("2,125"));
    const auto again = entry.save();
    QVERIFY2(again, qPrintable(again.message()));
    QCOMPARE(again->written, 0);
}

QTEST_GUILESS_MAIN(BookEntryTest)
#include "tst_bookentry.moc"
