/*
 * Checks BookGrid, the editable grid of one income or expense receipt, without touching a
 * database. Row 0 is the header and row 1 holds the brought-forward figures. Book lines start at
 * row 2 and are numbered from 1 in column 0. The last row is a spare that only becomes a line once
 * keepSpareRow grows the grid below it. The tests drive cells through setCell and the lookup and
 * copy helpers, then read them back with cell or as BookLine values through line, lines and load.
 * Column meanings differ by side, so each test builds the side it needs.
 */
#include "book/entry/BookGrid.h"
#include "ledger/SingleEntry.h"

#include <QtTest>

using namespace dalvira;

class BookGridTest : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void acceptsKey_data();
    void acceptsKey();
    void regroupTyped_data();
    void regroupTyped();
    void enterAndSpareRow();
    void checkDates_data();
    void checkDates();
    void copyFromAbove();
    void memberLookup();
    void supplierLookupAndPick();
    void linesRoundTrip();
    void lockedRowsStayAsLoaded();
    void receiptTotal();

private:
    // Builds a flat with the given owner and resident names, record key 31, block "C" and outer
    // door "9/2". memberLookup expects to see these copied into the row.
    static SingleEntryFlat flat(const QString &owner, const QString &resident);
};

SingleEntryFlat BookGridTest::flat(const QString &owner, const QString &resident)
{
    SingleEntryFlat f;
    f.hid = 31;
    f.number = 7;
    f.owner = owner;
    f.resident = resident;
    f.formerOwner = QStringLiteral(" ");
    f.formerResident = QStringLiteral("Eski Kiracı");
    f.block = QStringLiteral("C");
    f.flat = QStringLiteral("7");
    f.outerDoor = QStringLiteral("9/2");
    return f;
}

void BookGridTest::layout()
{
    BookGrid income(BookSide::Income);
    BookGrid expense(BookSide::Expense);
    QCOMPARE(income.columnCount(), 19);
    QCOMPARE(expense.columnCount(), 14);
    QCOMPARE(income.rowCount(), BookGrid::kMinimumRows);
    QCOMPARE(income.cell(0, 6), QStringLiteral("Gelir Türü"));
    QCOMPARE(expense.cell(0, 6), QStringLiteral("Gider Türü"));
    QCOMPARE(income.cell(2, 0), QStringLiteral("1"));
    // Rows 0 and 1 carry no number, so row r shows r - 1. With rows 0 to kMinimumRows - 1, the
    // last row shows kMinimumRows - 2.
    QCOMPARE(income.cell(income.lastRow(), 0), QString::number(BookGrid::kMinimumRows - 2));

    // Hidden columns have no width; the stock columns show only with stock.
    QCOMPARE(income.width(12), 0);
    // Income column 12 is hidden and has width 0, while column 13 next to it is 40 wide.
    QCOMPARE(income.width(13), 40);
    QCOMPARE(expense.width(11), 0);
    // The optional second argument turns the stock columns on: expense column 11 is 0 wide without
    // it and 200 wide with it.
    QCOMPARE(expense.width(11, true), 200);
    QVERIFY(income.selectable(9));
    QVERIFY(!income.selectable(10));
    QVERIFY(!expense.selectable(12));
    QVERIFY(expense.selectable(12, true));
    QVERIFY(!expense.selectable(13, true));
    QVERIFY(income.alignment(7) & Qt::AlignRight);
    QVERIFY(income.alignment(3) & Qt::AlignHCenter);
    QVERIFY(income.alignment(4) & Qt::AlignLeft);

    // Fixed rows are the grid's own.
    QVERIFY(!income.setCell(1, 7, QStringLiteral("5")));
    QVERIFY(!income.setCell(2, 0, QStringLiteral("5")));
    QVERIFY(income.setCell(2, 4, QStringLiteral("5")));
}

// Each row gives the side, column, key and whether acceptsKey lets the key through. Column 8 takes
// only digits on the income side but letters on the expense side. Column 6 is filled from a list,
// so only Enter passes there.
void BookGridTest::acceptsKey_data()
{
    QTest::addColumn<bool>("income");
    QTest::addColumn<int>("column");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accepted");
    const QChar enter = QLatin1Char('\r');
    QTest::newRow("flat number digit") << true << 8 << QChar(u'4') << true;
    QTest::newRow("flat number letter") << true << 8 << QChar(u'A') << false;
    QTest::newRow("supplier code letter") << false << 8 << QChar(u'A') << true;
    QTest::newRow("amount separator") << true << 7 << QChar(u',') << true;
    QTest::newRow("amount letter") << true << 7 << QChar(u'x') << false;
    QTest::newRow("quantity separator") << false << 12 << QChar(u',') << true;
    QTest::newRow("type by list only") << true << 6 << QChar(u'a') << false;
    QTest::newRow("type takes Enter") << false << 6 << enter << true;
    QTest::newRow("hidden income column") << true << 15 << QChar(u'1') << false;
    QTest::newRow("stock name") << false << 11 << QChar(u'a') << false;
    QTest::newRow("stock code") << false << 10 << QChar(u'a') << true;
    QTest::newRow("description") << true << 4 << QChar(u'ş') << true;
    QTest::newRow("date letter") << true << 1 << QChar(u'a') << false;
}

void BookGridTest::acceptsKey()
{
    QFETCH(bool, income);
    QFETCH(int, column);
    QFETCH(QChar, key);
    QFETCH(bool, accepted);
    const BookGrid grid(income ? BookSide::Income : BookSide::Expense);
    QCOMPARE(grid.acceptsKey(column, key), accepted);
}

// Each row pairs typed text with what regroupTyped shows. Dots are dropped and put back every
// three digits from the right, so "1.2345" becomes "12.345". Text with a decimal comma is left
// exactly as typed.
void BookGridTest::regroupTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << QStringLiteral("12") << QStringLiteral("12");
    QTest::newRow("three digits") << QStringLiteral("123") << QStringLiteral("123");
    QTest::newRow("grouped") << QStringLiteral("1234") << QStringLiteral("1.234");
    QTest::newRow("regrouped") << QStringLiteral("1.2345") << QStringLiteral("12.345");
    QTest::newRow("decimals typed") << QStringLiteral("1234,5") << QStringLiteral("1234,5");
}

void BookGridTest::regroupTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(BookGrid::regroupTyped(typed), shown);
}

void BookGridTest::enterAndSpareRow()
{
    BookGrid income(BookSide::Income);
    // Enter moves from column 8 to column 9, and from column 9 to column 1 of the next row.
    QCOMPARE(income.enterTarget(2, 8), qMakePair(2, 9));
    QCOMPARE(income.enterTarget(2, 9), qMakePair(3, 1));
    // On the last row Enter stays where it is rather than leaving the grid.
    QCOMPARE(income.enterTarget(income.lastRow(), 9), qMakePair(income.lastRow(), 9));
    BookGrid expense(BookSide::Expense);
    QCOMPARE(expense.enterTarget(2, 9), qMakePair(3, 1));
    // With stock shown on the expense side, column 9 leads on to the stock columns and column 12
    // ends the row.
    QCOMPARE(expense.enterTarget(2, 9, true), qMakePair(2, 10));
    QCOMPARE(expense.enterTarget(2, 12, true), qMakePair(3, 1));

    // The spare row is kept once the last row has a document date and the user goes on.
    const int last = income.lastRow();
    // keepSpareRow returns false while the last row has no document date in column 1.
    QVERIFY(!income.keepSpareRow(last, 2));
    QVERIFY(income.setCell(last, 1, QStringLiteral("05.03.2024")));
    QVERIFY(!income.keepSpareRow(last, 5));
    QVERIFY(!income.keepSpareRow(last - 1, 2));
    // Once the last row has a date, keepSpareRow answers true for column 3, but false for column 5
    // and for any row other than the last.
    QVERIFY(income.keepSpareRow(last, 3));
    // Keeping the row adds a new spare below it, numbered last, one past the kept row's number.
    QCOMPARE(income.lastRow(), last + 1);
    QCOMPARE(income.cell(last + 1, 0), QString::number(last));
    // lines covers rows 2 through the old last row, empty rows included, but not the new spare:
    // last - 1 lines.
    QCOMPARE(income.lines().size(), last - 1);
}

void BookGridTest::checkDates_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("documentAfter");
    QTest::addColumn<QString>("recordAfter");
    QTest::addColumn<QString>("message");

    // An empty year takes the receipt year. The empty record date is then filled from the document
    // date.
    QTest::newRow("receipt year") << QStringLiteral("05.03.    ") << QString()
                                  << QStringLiteral("05.03.2024") << QStringLiteral("05.03.2024")
                                  << QString();
    // "5.3.23" gets two-digit day and month, and year 23 becomes 2023; the valid record date is
    // left alone.
    QTest::newRow("two-digit year")
        << QStringLiteral("5.3.23") << QStringLiteral("07.03.2024") << QStringLiteral("05.03.2023")
        << QStringLiteral("07.03.2024") << QString();
    QTest::newRow("record date copied")
        << QString() << QStringLiteral("07.03.2024") << QStringLiteral("07.03.2024")
        << QStringLiteral("07.03.2024") << QString();
    // A three-digit year is refused, shown in the message as 1124. The refused date cell is
    // emptied.
    QTest::newRow("three-digit year")
        << QStringLiteral("05.03.124") << QString() << QString() << QString()
        << QStringLiteral("\"05.03.1124\" tarih girişiniz uygun "
                          "değil!");
    QTest::newRow("not a calendar day")
        << QStringLiteral("31.02.2024") << QString() << QString() << QString()
        << QStringLiteral("31.02.2024 Tarih Girişiniz doğru değil.");
    // Only the bad record date is emptied; the good document date stays.
    QTest::newRow("record date not a calendar day")
        << QStringLiteral("01.02.2024") << QStringLiteral("30.02.2024")
        << QStringLiteral("01.02.2024") << QString()
        << QStringLiteral("30.02.2024 Tarih Girişiniz doğru değil.");
}

void BookGridTest::checkDates()
{
    QFETCH(QString, document);
    QFETCH(QString, record);
    QFETCH(QString, documentAfter);
    QFETCH(QString, recordAfter);
    QFETCH(QString, message);
    BookGrid grid(BookSide::Expense);
    QVERIFY(grid.setCell(2, 1, document));
    QVERIFY(grid.setCell(2, 3, record));
    // The amount is typed without grouping, so the last comparison shows whether checkDates
    // reformatted it.
    QVERIFY(grid.setCell(2, 7, QStringLiteral("1234,5")));
    QCOMPARE(grid.checkDates(2, 2024), message);
    QCOMPARE(grid.cell(2, 1), documentAfter);
    QCOMPARE(grid.cell(2, 3), recordAfter);
    // A good date shows the amount in its final form.
    QCOMPARE(grid.cell(2, 7),
             message.isEmpty() ? QStringLiteral("1.234,50") : QStringLiteral("1234,5"));
}

void BookGridTest::copyFromAbove()
{
    BookGrid grid(BookSide::Income);
    for (int c = 1; c < grid.columnCount(); ++c)
        QVERIFY(grid.setCell(2, c, QStringLiteral("v%1").arg(c)));
    // Row 1 above is the brought-forward row, so the first line has nothing to copy.
    grid.copyFromAbove(2, BookGrid::Copy::All); // nothing above the first line
    QCOMPARE(grid.cell(2, 1), QStringLiteral("v1"));

    grid.copyFromAbove(3, BookGrid::Copy::All);
    for (int c = 1; c < grid.columnCount(); ++c) {
        // Copy::All on income leaves columns 12 to 14 empty. Column 12 holds a line's movement
        // link, so a copied line never shares the row above's movement.
        const bool link = c >= 12 && c <= 14;
        QCOMPARE(grid.cell(3, c), link ? QString() : QStringLiteral("v%1").arg(c));
    }

    // Copy::Party takes the party columns 8 and 17, but neither description column 4 nor link
    // column 12.
    grid.copyFromAbove(4, BookGrid::Copy::Party);
    QCOMPARE(grid.cell(4, 8), QStringLiteral("v8"));
    QCOMPARE(grid.cell(4, 17), QStringLiteral("v17"));
    QCOMPARE(grid.cell(4, 4), QString());
    QCOMPARE(grid.cell(4, 12), QString());

    BookGrid expense(BookSide::Expense);
    QVERIFY(expense.setCell(2, 5, QStringLiteral("Banka")));
    QVERIFY(expense.setCell(2, 6, QStringLiteral("Elektrik")));
    QVERIFY(expense.setCell(2, 10, QStringLiteral("S1")));
    // Copy::Type takes columns 5 and 6 but not the stock code in column 10. Row 3 therefore has no
    // stock code, and the Copy::All into row 4 finds none to copy.
    expense.copyFromAbove(3, BookGrid::Copy::Type);
    QCOMPARE(expense.cell(3, 5), QStringLiteral("Banka"));
    QCOMPARE(expense.cell(3, 6), QStringLiteral("Elektrik"));
    expense.copyFromAbove(4, BookGrid::Copy::All);
    QCOMPARE(expense.cell(4, 10), QString());
}

void BookGridTest::memberLookup()
{
    BookGrid grid(BookSide::Income);
    // Flat number 7, a movement 55 left from an earlier party and a stale block value set up the
    // lookup.
    QVERIFY(grid.setCell(2, 8, QStringLiteral("7")));
    QVERIFY(grid.setCell(2, 12, QStringLiteral("55")));
    QVERIFY(grid.setCell(2, 10, QStringLiteral("eski")));

    // Without a flat, the name column shows the not-found marker and the block column is cleared.
    QCOMPARE(grid.lookUpMember(2, std::nullopt).outcome, BookGrid::MemberLookup::Outcome::NotFound);
    QCOMPARE(grid.cell(2, 9), QStringLiteral("BULUNAMADI"));
    QCOMPARE(grid.cell(2, 10), QString());

    const auto same =
        grid.lookUpMember(2, flat(QStringLiteral("Ayşe Işık"), QStringLiteral("Ayşe Işık")));
    QCOMPARE(same.outcome, BookGrid::MemberLookup::Outcome::Filled);
    QCOMPARE(grid.cell(2, 9), QStringLiteral("Ayşe Işık"));
    QCOMPARE(grid.cell(2, 10), QStringLiteral("C"));
    QCOMPARE(grid.cell(2, 15), QStringLiteral("31"));
    QCOMPARE(grid.cell(2, 16), QStringLiteral("9/2"));
    QCOMPARE(grid.cell(2, 17), QStringLiteral("Uye"));
    // It copies name, block, record key, door and the "Uye" marker into columns 9, 10, 15, 16 and
    // 17.
    QCOMPARE(grid.cell(2, 12), QString()); // no longer the earlier movement

    const SingleEntryFlat let = flat(QStringLiteral("Ayşe Işık"), QStringLiteral("Ömer Çelik"));
    // A name the flat does not know, with owner and resident differing, makes the lookup ask which
    // of the two the line is for.
    QVERIFY(grid.setCell(2, 9, QStringLiteral("Biri")));
    const auto ask = grid.lookUpMember(2, let);
    QCOMPARE(ask.outcome, BookGrid::MemberLookup::Outcome::AskHolder);
    QCOMPARE(ask.question,
             QStringLiteral("Daire Sahibi Ayşe Işık adına işlem yapılacaksa EVET (YES)\n\r"
                            "Dairede oturan Ömer Çelik adına işlem yapılacaksa HAYIR (NO) "
                            "tuşunu tıklayın."));
    // Answering false takes the resident as the name and keeps the owner in column 18.
    grid.answerHolder(2, let, false);
    QCOMPARE(grid.cell(2, 9), QStringLiteral("Ömer Çelik"));
    QCOMPARE(grid.cell(2, 18), QStringLiteral("Ayşe Işık"));

    // A name the flat knows stays as it is, the former resident's too.
    QVERIFY(grid.setCell(2, 9, QStringLiteral("Eski Kiracı")));
    QCOMPARE(grid.lookUpMember(2, let).outcome, BookGrid::MemberLookup::Outcome::Filled);
    QCOMPARE(grid.cell(2, 9), QStringLiteral("Eski Kiracı"));

    // "Cari" as payment method sends the name column to the supplier lookup unless
    // "Cari Yok" is ticked.
    QVERIFY(grid.setCell(2, 5, QStringLiteral("Cari")));
    // The second argument is the "Cari Yok" tick.
    QVERIFY(!grid.memberLookupApplies(2, false));
    QVERIFY(grid.memberLookupApplies(2, true));
}

void BookGridTest::supplierLookupAndPick()
{
    // The supplier card used throughout: its code and name are what takeSupplier and
    // lookUpSupplier write into columns 8 and 9.
    const SupplierChoice firm{QStringLiteral("320.04"), QStringLiteral("Yükselen Asansör")};

    // Income: a member's line taken over by a supplier drops the member and its movement.
    BookGrid income(BookSide::Income);
    QVERIFY(income.setCell(2, 8, QStringLiteral("7")));
    // Answering true fills the member's columns, making this a member line that takeSupplier must
    // then empty.
    income.answerHolder(2, flat(QStringLiteral("Ayşe Işık"), QStringLiteral("Ayşe Işık")), true);
    QVERIFY(income.setCell(2, 12, QStringLiteral("55")));
    income.takeSupplier(2, firm);
    // Block, column 11, movement, record key, door and owner columns are all emptied.
    for (const int column : {10, 11, 12, 15, 16, 18})
        QCOMPARE(income.cell(2, column), QString());
    QCOMPARE(income.cell(2, 8), firm.code);
    QCOMPARE(income.cell(2, 9), firm.name);
    QCOMPARE(income.cell(2, 17), QStringLiteral("Cari"));
    // Its own movement stays linked when the same line is picked again.
    QVERIFY(income.setCell(2, 12, QStringLiteral("81")));
    // Column 12 keeps 81 because the supplier taken is the one already on the line.
    income.takeSupplier(2, firm);
    QCOMPARE(income.cell(2, 12), QStringLiteral("81"));
    BookLine line = income.line(2);
    QCOMPARE(line.party, LineParty::Supplier);
    QCOMPARE(line.supplierCode, firm.code);
    QCOMPARE(line.supplierMovement, 81);

    // A typed code found: the card's own spelling and name; with "Cari Yok" the line keeps
    // its marker.
    BookGrid typed(BookSide::Income);
    QVERIFY(typed.setCell(2, 8, QStringLiteral("320.04")));
    // The third argument is the "Cari Yok" tick. True leaves column 17 empty and false writes
    // "Cari".
    typed.lookUpSupplier(2, firm, true);
    QCOMPARE(typed.cell(2, 9), firm.name);
    QCOMPARE(typed.cell(2, 17), QString());
    typed.lookUpSupplier(2, firm, false);
    QCOMPARE(typed.cell(2, 17), QStringLiteral("Cari"));

    // Expense: not found, the code moves into the name with " BULUNAMADI" and the line names
    // nobody; no code, nothing happens.
    BookGrid expense(BookSide::Expense);
    QVERIFY(expense.setCell(2, 8, QStringLiteral("X9")));
    // On the expense side a code not found is cleared from column 8 and the line gets no party.
    expense.lookUpSupplier(2, std::nullopt, false);
    QCOMPARE(expense.cell(2, 8), QString());
    QCOMPARE(expense.cell(2, 9), QStringLiteral("X9 BULUNAMADI"));
    QCOMPARE(expense.line(2).party, LineParty::None);
    // Column 8 is now empty, so there is no code to look up and the row stays as it is, though a
    // supplier is passed.
    expense.lookUpSupplier(2, firm, false);
    QCOMPARE(expense.cell(2, 9), QStringLiteral("X9 BULUNAMADI"));
    // takeSupplier needs no typed code: it writes the card's code and name and makes the line a
    // supplier line.
    expense.takeSupplier(2, firm);
    QCOMPARE(expense.cell(2, 8), firm.code);
    QCOMPARE(expense.cell(2, 9), firm.name);
    QCOMPARE(expense.line(2).party, LineParty::Supplier);
}

void BookGridTest::linesRoundTrip()
{
    BookLine member;
    member.id = 12;
    member.documentDate = QDate(2024, 3, 4);
    member.recordDate = QDate(2024, 3, 5);
    member.documentNumber = QStringLiteral("M-1");
    member.type = QStringLiteral("Aidat");
    member.amount = Money::fromKurus(123456);
    member.party = LineParty::Member;
    member.flatNumber = 7;
    member.name = QStringLiteral("Ali'nin Kızı");
    member.block = QStringLiteral("A");
    member.flatRecord = 31;
    member.ledgerMovement = 88;
    member.bankList = 4;
    BookLine supplier = member;
    supplier.id = 13;
    supplier.party = LineParty::Supplier;
    supplier.flatNumber = 0;
    supplier.supplierCode = QStringLiteral("F9");
    supplier.ledgerMovement = 0;
    supplier.supplierMovement = 5;
    BookLine none;
    none.recordDate = QDate(2024, 3, 5);
    none.name = QStringLiteral("Bağışçı");

    BookGrid income(BookSide::Income);
    // Three lines fit within the minimum rows, so load fills rows 2 to 4 and the row count stays
    // as it was.
    income.load({member, supplier, none});
    QCOMPARE(income.rowCount(), BookGrid::kMinimumRows);
    // 123456 kuruş shows as "1.234,56": dots group the thousands and a comma marks the decimals.
    QCOMPARE(income.cell(2, 7), QStringLiteral("1.234,56"));
    QCOMPARE(income.cell(2, 12), QStringLiteral("88"));
    // Column 12 holds whichever movement the party has. That is ledger movement 88 for the member
    // and supplier movement 5 for the supplier.
    QCOMPARE(income.cell(3, 12), QStringLiteral("5"));
    QCOMPARE(income.cell(3, 17), QStringLiteral("Cari"));
    const QList<BookLine> back = income.lines();
    QVERIFY(back.at(0).sameContent(member));
    QCOMPARE(back.at(0).ledgerMovement, 88);
    QVERIFY(back.at(1).sameContent(supplier));
    QCOMPARE(back.at(1).supplierMovement, 5);
    QVERIFY(back.at(2).sameContent(none));

    BookLine stock;
    stock.recordDate = QDate(2024, 3, 5);
    stock.party = LineParty::Supplier;
    stock.supplierCode = QStringLiteral("F9");
    stock.stockCode = QStringLiteral("S1");
    stock.stockName = QStringLiteral("Ampul");
    stock.quantity = 2.125;
    BookGrid expense(BookSide::Expense);
    QList<BookLine> many(20, stock);
    expense.load(many);
    // Twenty lines exceed the minimum, so the grid grows to the two fixed rows, the twenty lines
    // and one spare.
    QCOMPARE(expense.rowCount(), 2 + 20 + 1);
    // Quantities show with a decimal comma and keep all three decimals.
    QCOMPARE(expense.cell(2, 12), QStringLiteral("2,125"));
    QVERIFY(expense.line(2).sameContent(stock));

    // A typed flat number names a flat even before the lookup marked the line.
    BookGrid typed(BookSide::Income);
    QVERIFY(typed.setCell(2, 8, QStringLiteral("77")));
    // The line reads as a member line with flat 77, taken straight from column 8.
    QCOMPARE(typed.line(2).party, LineParty::Member);
    QCOMPARE(typed.line(2).flatNumber, 77);
}

void BookGridTest::lockedRowsStayAsLoaded()
{
    BookLine cash;
    cash.id = 3;
    cash.recordDate = QDate(2024, 3, 5);
    cash.amount = Money::fromKurus(325000);
    cash.lockedByCash = true;
    BookGrid grid(BookSide::Income);
    grid.load({cash});
    QVERIFY(grid.rowLocked(2));
    // A row loaded with lockedByCash refuses edits.
    QVERIFY(!grid.setCell(2, 7, QStringLiteral("1")));
    grid.copyFromAbove(2, BookGrid::Copy::All);
    // The locked row is not judged: checkDates gives no message though its document date is empty,
    // yet the amount still shows in final form.
    QCOMPARE(grid.checkDates(2, 2024), QString());
    QCOMPARE(grid.cell(2, 7), QStringLiteral("3.250,00"));
    QVERIFY(grid.line(2).lockedByCash);
    // clearRow empties the row and releases the lock.
    grid.clearRow(2);
    QVERIFY(!grid.rowLocked(2));
}

void BookGridTest::receiptTotal()
{
    BookGrid grid(BookSide::Income);
    QVERIFY(grid.setCell(2, 7, QStringLiteral("100,10")));
    QVERIFY(grid.setCell(3, 7, QStringLiteral("1.000")));
    QVERIFY(grid.setCell(3, 6, QStringLiteral("Virman")));
    QVERIFY(grid.setCell(4, 7, QStringLiteral("0,20")));
    QVERIFY(grid.setCell(4, 6, QStringLiteral("Aidat")));
    // The spare row is never part of the receipt.
    QVERIFY(grid.setCell(grid.lastRow(), 7, QStringLiteral("50")));
    // 100,10 + 0,20 = 100,30, that is 10030 kuruş. The "Virman" line's 1.000 is left out, as is
    // the spare row's 50.
    QCOMPARE(grid.receiptTotal(), Money::fromKurus(10030));
    // The label goes into row 1 column 6 and the amount into column 7; 150 kuruş shows as "1,50".
    grid.setBroughtForward(QStringLiteral("NAKLİ YEKÜN"), Money::fromKurus(150));
    QCOMPARE(grid.cell(1, 6), QStringLiteral("NAKLİ YEKÜN"));
    QCOMPARE(grid.cell(1, 7), QStringLiteral("1,50"));
}

QTEST_GUILESS_MAIN(BookGridTest)
#include "tst_bookgrid.moc"
