// The review list of an imported bank list: its spare row, the keys and Enter order, the flat
// lookup with the owner-or-resident question, the date and amount check of a row, the copies
// from the row above, and the lines it hands to posting and takes back.
#include "TestSupport.h"
#include "bank/review/BankReviewGrid.h"
#include "common/TextHelpers.h"
#include "ledger/SingleEntry.h"

#include <QtTest>

using namespace dalvira;
using G = BankReviewGrid;

namespace {

// Builds the register record used by the lookup cases: flat 12 with hid 40, three different holder
// names, and block A, flat 7, outer door 5. These four values are expected to land in the row's
// outer door, block, flat and record columns, with the record column reading "40".
SingleEntryFlat flat12()
{
    SingleEntryFlat f;
    f.hid = 40;
    f.number = 12;
    f.owner = QStringLiteral("İsmail Şahin");
    f.resident = QStringLiteral("Ayşe Işık");
    f.formerOwner = QStringLiteral("Eski Sahip");
    f.block = QStringLiteral("A");
    f.flat = QStringLiteral("7");
    f.outerDoor = QStringLiteral("5");
    return f;
}

// Reads the listed columns of one row in the order given, so that a single QCOMPARE against a
// QStringList checks several cells at once.
QStringList rowCells(const BankReviewGrid &grid, int row, std::initializer_list<int> columns)
{
    QStringList cells;
    for (const int c : columns)
        cells << grid.cell(row, c);
    return cells;
}

} // namespace

// Each slot builds its own BankReviewGrid, so no slot sees rows left by another. The slots ending
// in _data feed their matching slot once per table row.
class BankReviewGridTest : public QObject
{
    Q_OBJECT

private slots:
    // A new grid has 20 rows, and the number column shows each row's place plus one, so row 19
    // reads "20". lines() returns nothing while every row is empty.
    void spareRowAndNumbering()
    {
        BankReviewGrid grid;
        QCOMPARE(grid.rowCount(), 20);
        QCOMPARE(grid.cell(19, G::NumberColumn), QStringLiteral("20"));
        QVERIFY(grid.lines().isEmpty());

        // Typing into the last row adds the spare one after it.
        QVERIFY(grid.setCell(19, G::FlatNumberColumn, QStringLiteral("3")));
        // Filling row 19 grows the grid to 21 rows, with an empty spare row at 20. lines() now
        // returns 20 entries: every row up to the last filled one, with the empty rows before it
        // included.
        QCOMPARE(grid.rowCount(), 21);
        QVERIFY(grid.rowEmpty(20));
        QCOMPARE(grid.lines().size(), 20);
        // The number column cannot be typed into, so setCell refuses it and returns false.
        QVERIFY(!grid.setCell(0, G::NumberColumn, QStringLiteral("x")));

        // A row inserted above moves the rest down; the numbers follow the places.
        grid.setCell(0, G::NameColumn, QStringLiteral("Birinci"));
        // Inserting above row 0 shifts "Birinci" to row 1 and the "3" from row 19 to row 20.
        // Numbers follow the new places, so row 1 reads "2". The grid grows to 22 rows, keeping a
        // spare row, numbered "22", after the last filled one.
        grid.insertRowAbove(0);
        QVERIFY(grid.rowEmpty(0));
        QCOMPARE(grid.cell(1, G::NameColumn), QStringLiteral("Birinci"));
        QCOMPARE(grid.cell(1, G::NumberColumn), QStringLiteral("2"));
        QCOMPARE(grid.cell(20, G::FlatNumberColumn), QStringLiteral("3"));
        QCOMPARE(grid.rowCount(), 22);
        QCOMPARE(grid.cell(21, G::NumberColumn), QStringLiteral("22"));

        // clear() goes back to 20 empty rows, and lastFilledRow() reports -1 when no row holds
        // anything.
        grid.clear();
        QCOMPARE(grid.rowCount(), 20);
        QCOMPARE(grid.lastFilledRow(), -1);
    }

    void layoutKeysAndEnter()
    {
        // Shown columns and their widths; the references are hidden.
        QList<int> shown;
        // Only column 0 and columns 4 to 10 are shown. Columns 1 to 3 and 11 upward stay hidden.
        for (int c = 0; c < G::kColumnCount; ++c)
            if (G::shown(c))
                shown << c;
        QCOMPARE(shown, (QList<int>{0, 4, 5, 6, 7, 8, 9, 10}));
        QCOMPARE(G::width(G::NameColumn), 180);
        QCOMPARE(G::width(G::IncomeColumn), 75);
        QCOMPARE(G::heading(G::TypeColumn), QStringLiteral("İşlem Türü"));
        QCOMPARE(G::heading(G::BookLineColumn), QStringLiteral("İsletme"));
        // alignment() returns flags. The date is compared for exact centring, while the number and
        // text columns are tested with & because other flags may be set alongside.
        QCOMPARE(G::alignment(G::DateColumn), Qt::Alignment(Qt::AlignCenter));
        QVERIFY(G::alignment(G::FlatNumberColumn) & Qt::AlignRight);
        QVERIFY(G::alignment(G::DescriptionColumn) & Qt::AlignLeft);
        // The record and block columns are filled by the flat lookup and are read-only. The number
        // and type columns are typed by the user.
        QVERIFY(!G::editable(G::FlatRecordColumn) && !G::editable(G::BlockColumn));
        QVERIFY(G::editable(G::FlatNumberColumn) && G::editable(G::TypeColumn));

        // Keys: "Kayıt No" digits only, "Gelir" digits and the comma, "Gider" anything.
        QVERIFY(G::acceptsKey(G::FlatNumberColumn, QLatin1Char('7')));
        // A letter is refused in the number column. Income takes the comma but neither '-' nor
        // '.'. The name column takes a non-Latin letter (U+015E). A carriage return passes the
        // number column's filter, so Enter reaches the row navigation.
        QVERIFY(!G::acceptsKey(G::FlatNumberColumn, QLatin1Char('a')));
        QVERIFY(G::acceptsKey(G::IncomeColumn, QLatin1Char(',')));
        QVERIFY(!G::acceptsKey(G::IncomeColumn, QLatin1Char('-')));
        QVERIFY(!G::acceptsKey(G::IncomeColumn, QLatin1Char('.')));
        QVERIFY(G::acceptsKey(G::ExpenseColumn, QLatin1Char('-')));
        QVERIFY(G::acceptsKey(G::NameColumn, QChar(0x015E)));
        QVERIFY(G::acceptsKey(G::FlatNumberColumn, QLatin1Char('\r')));
        // While typing, a whole number gets thousand dots ("1500" becomes "1.500"). Text that
        // already has a decimal comma is left exactly as typed.
        QCOMPARE(G::regroupTyped(QStringLiteral("1500")), QStringLiteral("1.500"));
        QCOMPARE(G::regroupTyped(QStringLiteral("1500,5")), QStringLiteral("1500,5"));

        BankReviewGrid grid;
        // Enter follows a chain: number to name in the same row, description to type, and type to
        // the next row's number column. From a column outside the chain, such as block, it goes to
        // the same row's number column. From type in row 19, the last row of a fresh grid, it
        // stays where it is.
        QCOMPARE(grid.enterTarget(3, G::FlatNumberColumn), qMakePair(3, int(G::NameColumn)));
        QCOMPARE(grid.enterTarget(3, G::DescriptionColumn), qMakePair(3, int(G::TypeColumn)));
        QCOMPARE(grid.enterTarget(3, G::TypeColumn), qMakePair(4, int(G::FlatNumberColumn)));
        QCOMPARE(grid.enterTarget(3, G::BlockColumn), qMakePair(3, int(G::FlatNumberColumn)));
        QCOMPARE(grid.enterTarget(19, G::TypeColumn), qMakePair(19, int(G::TypeColumn)));
    }

    // Each case gives the typed number and name, whether the register holds the flat, whether
    // owner and resident are one person, the expected outcome and the name cell afterwards.
    void flatLookup_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("sameHolders");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("nameAfter");

        const int filled = int(G::FlatLookup::Outcome::Filled);
        // An exact match with the owner, the resident or the former owner keeps the typed name and
        // gives Filled.
        QTest::newRow("owner's name kept")
            << "12"
            << "İsmail Şahin" << true << false << filled << "İsmail Şahin";
        QTest::newRow("resident's name kept")
            << "12"
            << "Ayşe Işık" << true << false << filled << "Ayşe Işık";
        QTest::newRow("former owner's name kept")
            << "12"
            << "Eski Sahip" << true << false << filled << "Eski Sahip";
        // When the name matches no holder and owner and resident differ, the typed name stays
        // until the user answers the question.
        QTest::newRow("other name, holders differ: asked")
            << "12"
            << "HAVALE SAHIN" << true << false << int(G::FlatLookup::Outcome::AskHolder)
            << "HAVALE SAHIN";
        // When owner and resident are the same person there is nothing to ask, so the owner's name
        // replaces the typed one.
        QTest::newRow("other name, one holder: replaced")
            << "12"
            << "HAVALE" << true << true << filled << "İsmail Şahin";
        // Names are compared case-sensitively, so the lower-case form fails to match and the
        // question is asked.
        QTest::newRow("a name differing in case is another name")
            << "12"
            << "ismail şahin" << true << false << int(G::FlatLookup::Outcome::AskHolder)
            << "ismail şahin";
        // An unknown number writes "BULUNAMADI" into the name cell. An empty number performs no
        // lookup and leaves the name unchanged.
        QTest::newRow("not in the register")
            << "99"
            << "Birisi" << false << false << int(G::FlatLookup::Outcome::NotFound) << "BULUNAMADI";
        QTest::newRow("no number: nothing")
            << ""
            << "Birisi" << false << false << int(G::FlatLookup::Outcome::None) << "Birisi";
    }

    void flatLookup()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(bool, sameHolders);
        QFETCH(int, outcome);
        QFETCH(QString, nameAfter);

        BankReviewGrid grid;
        grid.setCell(2, G::FlatNumberColumn, number);
        grid.setCell(2, G::NameColumn, name);
        // Left over from an earlier flat: a lookup replaces or empties them.
        grid.setCell(2, G::BlockColumn, QStringLiteral("Z"));
        grid.setCell(2, G::FlatRecordColumn, QStringLiteral("999"));
        // Asked from the name column, lookupNumber gives the row's number as parseDigits reads it.
        // Asked from the date column, it gives 0.
        QCOMPARE(grid.lookupNumber(2, G::NameColumn), int(parseDigits(number)));
        QCOMPARE(grid.lookupNumber(2, G::DateColumn), 0);

        SingleEntryFlat f = flat12();
        if (sameHolders)
            f.resident = f.owner;
        // The register result is passed into lookUpFlat: either the record or nullopt for a flat
        // that does not exist. The grid works only with what it is given.
        const auto lookup = grid.lookUpFlat(2, found ? std::optional(f) : std::nullopt);
        QCOMPARE(int(lookup.outcome), outcome);
        QCOMPARE(grid.cell(2, G::NameColumn), nameAfter);
        // The question names the owner first and the resident second. Answering false (NO) takes
        // the resident, so the name becomes "Ayşe Işık".
        if (lookup.outcome == G::FlatLookup::Outcome::AskHolder) {
            QCOMPARE(lookup.question,
                     QStringLiteral("Daire Sahibi İsmail Şahin adına işlem yapılacaksa EVET "
                                    "(YES)\n\rDairede oturan Ayşe Işık adına işlem yapılacaksa "
                                    "HAYIR (NO) tuşunu tıklayın."));
            grid.answerHolder(2, f, false);
            QCOMPARE(grid.cell(2, G::NameColumn), QStringLiteral("Ayşe Işık"));
        }
        const QStringList flatCells = rowCells(
            grid, 2, {G::OuterDoorColumn, G::BlockColumn, G::FlatColumn, G::FlatRecordColumn});
        // A found flat overwrites the stale "Z" and "999" with 5, A, 7, 40. NotFound empties all
        // four columns. No lookup leaves the stale values in place.
        if (found)
            QCOMPARE(flatCells, (QStringList{"5", "A", "7", "40"}));
        else if (outcome == int(G::FlatLookup::Outcome::NotFound))
            QCOMPARE(flatCells, (QStringList{"", "", "", ""}));
        else
            QCOMPARE(flatCells, (QStringList{"", "Z", "", "999"}));
    }

    // Each case types a date, an income and an expense into row 0. It then expects the three cells
    // as checkRow leaves them, and its message, which is empty when the row passes.
    void rowCheck_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("expense");
        QTest::addColumn<QString>("dateAfter");
        QTest::addColumn<QString>("incomeAfter");
        QTest::addColumn<QString>("expenseAfter");
        QTest::addColumn<QString>("message");

        // A whole income is regrouped and given two decimals ("1500" becomes "1.500,00"). An
        // expense of "0" is emptied.
        QTest::newRow("full date, income regrouped, zero expense dropped") << "05.03.2024"
                                                                           << "1500"
                                                                           << "0"
                                                                           << "05.03.2024"
                                                                           << "1.500,00"
                                                                           << ""
                                                                           << "";
        // A blank year takes the year passed to checkRow, which is 2023 in rowCheck. "250,5" is
        // padded to two decimals, "250,50".
        QTest::newRow("missing year takes the list's") << "05.03.    "
                                                       << ""
                                                       << "250,5"
                                                       << "05.03.2023"
                                                       << ""
                                                       << "250,50"
                                                       << "";
        // One-digit day and month are padded with zeros, so "5.3.2024" becomes "05.03.2024".
        QTest::newRow("one-digit day and month") << "5.3.2024"
                                                 << "10"
                                                 << ""
                                                 << "05.03.2024"
                                                 << "10,00"
                                                 << ""
                                                 << "";
        // checkRow keeps and formats both amounts. Refusing a row that has both is left to
        // posting.
        QTest::newRow("both amounts stay for posting to refuse") << "05.03.2024"
                                                                 << "100"
                                                                 << "40"
                                                                 << "05.03.2024"
                                                                 << "100,00"
                                                                 << "40,00"
                                                                 << "";
        // 30 February is not a calendar day: the date cell is emptied, the message carries the
        // typed date, and the income stays "100" without formatting.
        QTest::newRow("no calendar day") << "30.02.2024"
                                         << "100"
                                         << ""
                                         << ""
                                         << "100"
                                         << ""
                                         << "30.02.2024 Tarih Girişiniz doğru değil.";
        // Month 13 is refused by the date completion itself, with a quoted message worded
        // differently from the calendar refusal.
        QTest::newRow("month out of range refused by the completion")
            << "05.13.2024"
            << "100"
            << ""
            << ""
            << "100"
            << ""
            << "\"05.13.2024\" tarih girişiniz uygun değil!";
        // A mask holding only its separators counts as no date. It produces no message, and the
        // income again stays unformatted.
        QTest::newRow("an empty mask is an empty date") << "  .  .    "
                                                        << "100"
                                                        << ""
                                                        << ""
                                                        << "100"
                                                        << ""
                                                        << "";
        QTest::newRow("no amount: amounts untouched") << "05.03.2024"
                                                      << ""
                                                      << ""
                                                      << "05.03.2024"
                                                      << ""
                                                      << ""
                                                      << "";
    }

    // checkRow receives the row and the fallback year, writes the corrected date and amounts back
    // into the row, and returns the message.
    void rowCheck()
    {
        QFETCH(QString, date);
        QFETCH(QString, income);
        QFETCH(QString, expense);
        QFETCH(QString, dateAfter);
        QFETCH(QString, incomeAfter);
        QFETCH(QString, expenseAfter);
        QFETCH(QString, message);

        BankReviewGrid grid;
        grid.setCell(0, G::DateColumn, date);
        grid.setCell(0, G::IncomeColumn, income);
        grid.setCell(0, G::ExpenseColumn, expense);
        QCOMPARE(grid.checkRow(0, 2023), message);
        QCOMPARE(rowCells(grid, 0, {G::DateColumn, G::IncomeColumn, G::ExpenseColumn}),
                 (QStringList{dateAfter, incomeAfter, expenseAfter}));
    }

    // copy is a Copy kind, and copied lists the columns that kind fills from the row above.
    void copiesFromAbove_data()
    {
        QTest::addColumn<int>("copy");
        QTest::addColumn<QList<int>>("copied");

        QTest::newRow("F4 description") << int(G::Copy::Description) << QList<int>{9};
        QTest::newRow("F5 date") << int(G::Copy::Date) << QList<int>{6};
        // Member copies columns 1 to 5 and 11. General also copies the date (6) and description
        // (9). All adds column 7 to General's set.
        QTest::newRow("F6 member") << int(G::Copy::Member) << QList<int>{1, 2, 3, 4, 5, 11};
        QTest::newRow("F7 general") << int(G::Copy::General) << QList<int>{1, 2, 3, 4, 5, 6, 9, 11};
        QTest::newRow("F8 all but expense and type")
            << int(G::Copy::All) << QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 11};
    }

    void copiesFromAbove()
    {
        QFETCH(int, copy);
        QFETCH(QList<int>, copied);

        BankReviewGrid grid;
        // Every column from 1 upward gets its own marker "vN", so a copied cell shows which column
        // it came from. Column 0 is skipped because setCell refuses the number column.
        for (int c = 1; c < G::kColumnCount; ++c)
            grid.setCell(0, c, QStringLiteral("v%1").arg(c));
        grid.copyFromAbove(1, G::Copy(copy), QStringLiteral("Liste"), QDate(2024, 3, 31));
        for (int c = 1; c < G::kColumnCount; ++c)
            QCOMPARE(grid.cell(1, c),
                     copied.contains(c) ? QStringLiteral("v%1").arg(c) : QString());

        // The first row has no row above: the list's description and date, or nothing.
        BankReviewGrid first;
        // Row 0 has no row above it. Description then takes the list's name, Date takes the list's
        // date as "31.03.2024", and every other kind writes nothing. The check reads
        // copied.first(), which is column 9 or 6 for those two kinds.
        first.copyFromAbove(0, G::Copy(copy), QStringLiteral("Mart listesi"), QDate(2024, 3, 31));
        const QString expected = copy == int(G::Copy::Description) ? QStringLiteral("Mart listesi")
                                 : copy == int(G::Copy::Date)      ? QStringLiteral("31.03.2024")
                                                                   : QString();
        QCOMPARE(first.cell(0, copied.first()), expected);
        QCOMPARE(first.lastFilledRow(), expected.isEmpty() ? -1 : 0);
    }

    void memberClearedAndTypeApplied()
    {
        BankReviewGrid grid;
        // takeFlat writes the flat record into row 0 along with the name given, here the resident.
        grid.takeFlat(0, flat12(), QStringLiteral("Ayşe Işık"));
        grid.setCell(0, G::DescriptionColumn, QStringLiteral("EFT MART AİDAT"));
        grid.setCell(0, G::IncomeColumn, QStringLiteral("100"));
        QCOMPARE(rowCells(grid, 0,
                          {G::OuterDoorColumn, G::BlockColumn, G::FlatColumn, G::FlatNumberColumn,
                           G::NameColumn, G::FlatRecordColumn}),
                 (QStringList{"5", "A", "7", "12", "Ayşe Işık", "40"}));
        // Row 2 is filled and row 1 left empty, so the type is applied across a gap.
        grid.setCell(2, G::IncomeColumn, QStringLiteral("50"));

        QCOMPARE(G::clearMemberQuestion(QStringLiteral("Ayşe Işık")),
                 QStringLiteral("\"Ayşe Işık\" e ait üye bilgisini istediğinizden eminmisiniz?"));
        // clearMember empties the flat columns and the number, and writes the row's description
        // into the name column. The amount is kept.
        grid.clearMember(0);
        QCOMPARE(rowCells(grid, 0,
                          {G::OuterDoorColumn, G::BlockColumn, G::FlatColumn, G::FlatNumberColumn,
                           G::NameColumn, G::FlatRecordColumn, G::IncomeColumn}),
                 (QStringList{"", "", "", "", "EFT MART AİDAT", "", "100"}));

        // Both confirmation texts are static. Note the spaces inside the quotes around the type
        // name.
        QCOMPARE(G::applyTypeQuestion(QStringLiteral("Aidat")),
                 QStringLiteral("\" Aidat \" İşlem türü tüm hareketlere aktarılacak eminmisiniz?"));
        // applyTypeToAll writes the type only into filled rows, here rows 0 and 2.
        grid.applyTypeToAll(QStringLiteral("Aidat"));
        QCOMPARE(grid.cell(0, G::TypeColumn), QStringLiteral("Aidat"));
        QCOMPARE(grid.cell(2, G::TypeColumn), QStringLiteral("Aidat"));
        // Empty rows between and after stay empty, so posting reads no extra lines.
        QVERIFY(grid.rowEmpty(1));
        QCOMPARE(grid.lastFilledRow(), 2);
        QCOMPARE(grid.lines().size(), 3);
    }

    void importedAndPostedLines()
    {
        QList<BankReviewRow> imported;
        for (int i = 0; i < 25; ++i) {
            BankReviewRow r;
            r.name = QStringLiteral("Satır %1").arg(i + 1);
            r.income = QString::number(10 + i);
            r.date = QStringLiteral("05.03.2024");
            if (i == 3) {
                r.flatNumber = QStringLiteral("12");
                r.hid = 40;
                r.block = QStringLiteral("A");
            }
            imported << r;
        }
        BankReviewGrid grid;
        // Row 30 lies beyond the 20 starting rows. Whatever it adds must not survive load().
        grid.setCell(30, G::NameColumn, QStringLiteral("eski"));
        grid.load(imported);
        QCOMPARE(grid.rowCount(), 26); // 25 lines and the spare row; nothing left from before
        QVERIFY(grid.rowEmpty(25));
        QList<BankListLine> lines = grid.lines();
        QCOMPARE(lines.size(), 25);
        QCOMPARE(lines.at(3).flatNumber, QStringLiteral("12"));
        QCOMPARE(lines.at(3).hid, 40);
        QCOMPARE(lines.at(24).income, QStringLiteral("34"));

        // Posting hands the lines back with their references, which go into columns 12-16.
        lines[3].list = 7;
        lines[3].movement = 501;
        lines[3].bookSide = QStringLiteral("Gelir");
        lines[3].bookLine = 88;
        lines[4].kept = 9;
        grid.putLines(lines);
        QCOMPARE(rowCells(grid, 3,
                          {G::ListColumn, G::MovementColumn, G::KeptColumn, G::BookSideColumn,
                           G::BookLineColumn}),
                 (QStringList{"7", "501", "", "Gelir", "88"}));
        QCOMPARE(grid.cell(4, G::KeptColumn), QStringLiteral("9"));
        // line() reads a row back as a BankListLine, including the references that were just put.
        QCOMPARE(grid.line(3).movement, 501);

        // A saved list loads from the first row, its few lines with the 20 rows kept.
        BankReviewGrid saved;
        // Loading two saved lines fills rows 0 and 1 and keeps the grid at 20 rows rather than
        // shrinking it to lines plus one.
        saved.load(lines.mid(0, 2));
        QCOMPARE(saved.rowCount(), 20);
        QCOMPARE(saved.lines().size(), 2);
        QCOMPARE(saved.cell(1, G::NameColumn), QStringLiteral("Satır 2"));
    }
};

QTEST_GUILESS_MAIN(BankReviewGridTest)
#include "tst_bankreviewgrid.moc"
