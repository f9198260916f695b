// The quick flat entry grid: storing a typed row through the register's rules and checks (one
// number per flat, the identity number warnings), dropping an empty new row, discarding and
// deleting, the cell conversions, and where Enter moves in the entry grids.
#include "../FlatTestSite.h"
#include "flats/FlatRegister.h"
#include "flats/IdentityNumber.h"
#include "flats/import/EntryGridMoves.h"
#include "flats/import/FlatImportSheetModel.h"
#include "flats/import/QuickFlatEntryModel.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

// Registers GridCell with Qt's meta-type system, so QTest data columns in enterMoves_data can hold
// it and QFETCH can read it back.
Q_DECLARE_METATYPE(dalvira::GridCell)

namespace {

// Finds the grid column that edits a database field by scanning gridColumns in order. It returns
// -1 when no column carries the field.
int columnOf(const QString &field)
{
    const auto &columns = QuickFlatEntryModel::gridColumns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].field == field)
            return c;
    return -1;
}

} // namespace

// Each test function, and each data row of a data-driven test, gets a fresh site database from
// init. The one model object lives across all of them. cleanup clears the model and then destroys
// the site, so every test reloads the model from its own database.
class QuickFlatEntryTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typedRowIsStoredWithTheRules();
    void numberTakenOrMissingIsRefused();
    void identityWarnings_data();
    void identityWarnings();
    void emptyNewRowIsDropped();
    void discardAndDelete();
    void cellValues_data();
    void cellValues();
    void enterMoves_data();
    void enterMoves();
    void importSheetModel();

private:
    // Inserts a flat straight into siciltablo, past the model and the register, and returns the
    // new row's hid.
    qint64 addFlat(const ColumnValues &values)
    {
        return insert(m_site->db(), "siciltablo", values);
    }
    // Edits one cell as a user would and fails the test when the model refuses the text. QVERIFY
    // returns from this helper only, so the calling test goes on after recording the failure.
    void type(int row, const QString &field, const QString &text)
    {
        QVERIFY(m_model.setData(m_model.index(row, columnOf(field)), text));
    }
    // Reads a cell's display text, which is how the grid shows a value after storing (1.5 is shown
    // as "1,50").
    QString shown(int row, const QString &field) const
    {
        return m_model.data(m_model.index(row, columnOf(field))).toString();
    }
    // Counts flats in the table itself, independent of how many rows the model holds.
    int flatCount() const
    {
        return scalar(m_site->db(), "SELECT COUNT(*) FROM siciltablo").toInt();
    }
    std::unique_ptr<test::FlatTestSite> m_site;
    // It holds no database of its own; reload, storeRow and removeFlat are each given the site's
    // database.
    QuickFlatEntryModel m_model;
};

void QuickFlatEntryTest::init()
{
    m_site = std::make_unique<test::FlatTestSite>();
    // Nothing in the test can run unless the site's database was set up.
    QVERIFY(m_site->ready());
}

void QuickFlatEntryTest::cleanup()
{
    // The model is cleared first, before the site whose database its rows came from is destroyed.
    m_model.clear();
    m_site.reset();
}

// A row without resident names takes the owner's name, identity number and phones for the
// resident (and the owner's second mobile and e-mail, which the grid does not show), and the
// resident's criterion and fixed dues for the owner.
void QuickFlatEntryTest::typedRowIsStoredWithTheRules()
{
    // Flat 3 is inserted before flat 1, so it has the smaller hid, yet it is the second grid row
    // because the grid orders by flat number. rowOfHid maps the hid back to that row 1.
    const qint64 hid = addFlat({{"sicil_kodu", 3},
                                {"adi", "Eski"},
                                {"soyadi", "Ad"},
                                {"ceptel2", "(533) 000 11 22"},
                                {"email", "ali@ornek.com.tr"},
                                {"oturan_adi", "Eski"},
                                {"oturan_soyadi", "Oturan"}});
    addFlat({{"sicil_kodu", 1}, {"adi", "Bir"}, {"soyadi", "Ad"}});
    QVERIFY(m_model.reload(m_site->db()));
    QCOMPARE(m_model.rowCount(), 2);
    QCOMPARE(shown(0, "sicil_kodu"), QString("1")); // in flat-number order
    const int row = m_model.rowOfHid(hid);
    QCOMPARE(row, 1);

    // The blanks around the owner's name are trimmed on store, as the stored "Ali" shows.
    type(row, "adi", "  Ali ");
    type(row, "soyadi", "Işık");
    // Clearing both resident names leaves the row without a resident, which makes the store copy
    // the owner onto the resident.
    type(row, "oturan_adi", "");
    type(row, "oturan_soyadi", "");
    type(row, "tel1", "(312) 444 55 66");
    // The values typed in bos_number2 and bos_number4 reach the stored bos_number1 and
    // bos_number3. The text is read with a decimal comma and a thousands dot, so "1,5" gives 1.5
    // and "1.250,00" gives 1250.
    type(row, "bos_number2", "1,5");
    type(row, "bos_number4", "1.250,00");
    // Edits only mark the row as pending, and nothing is written until storeRow. pendingRow
    // reports this row as the one with unsaved edits.
    QVERIFY(m_model.isPending(row));
    QCOMPARE(m_model.pendingRow(), row);

    // storeRow gives back a result carrying a message, a list of warnings and a dropped flag. A
    // successful store leaves the row no longer pending.
    const auto outcome = m_model.storeRow(m_site->db(), row);
    QVERIFY2(outcome.result, qPrintable(outcome.result.message()));
    QVERIFY(outcome.warnings.isEmpty());
    QVERIFY(!m_model.isPending(row));

    // The row is read back from the table, not from the model, so the check proves what was
    // written.
    const QVariantMap stored = test::storedRow(m_site->db(), "siciltablo", "hid", hid);
    QCOMPARE(stored["adi"].toString(), QString("Ali"));
    QCOMPARE(stored["oturan_adi"].toString(), QString("Ali"));
    QCOMPARE(stored["oturan_soyadi"].toString(), QString("Işık"));
    QCOMPARE(stored["oturan_tel1"].toString(), QString("(312) 444 55 66"));
    // The owner's second mobile and e-mail were set only in the table and never typed, yet they
    // are copied to the resident too.
    QCOMPARE(stored["oturan_cep2"].toString(), QString("(533) 000 11 22"));
    QCOMPARE(stored["oturan_mail"].toString(), QString("ali@ornek.com.tr"));
    QCOMPARE(stored["bos_number1"].toDouble(), 1.5);
    QCOMPARE(stored["bos_number3"].toDouble(), 1250.0);
    // The grid shows what was stored.
    QCOMPARE(shown(row, "adi"), QString("Ali"));
    QCOMPARE(shown(row, "oturan_adi"), QString("Ali"));
    // Amounts are displayed with a decimal comma and two decimals, so the stored 1.5 shows as
    // "1,50".
    QCOMPARE(shown(row, "bos_number1"), QString("1,50"));

    // A new row is appended and stored as a new flat.
    const int added = m_model.addRow(m_model.rowCount());
    // A new row has no hid until it is stored. isNew stays true and hidAt is not positive until
    // the insert succeeds.
    type(added, "sicil_kodu", "12");
    type(added, "adi", "Gülşen");
    type(added, "soyadi", "Ağaoğlu");
    QVERIFY(m_model.isNew(added));
    QVERIFY(m_model.storeRow(m_site->db(), added).result);
    QVERIFY(!m_model.isNew(added));
    QVERIFY(m_model.hidAt(added) > 0);
    // The count is 3: the two flats inserted at the start plus this new one.
    QCOMPARE(flatCount(), 3);
}

// Two flats with one number would merge their ledgers; a flat needs its number and name.
void QuickFlatEntryTest::numberTakenOrMissingIsRefused()
{
    addFlat({{"sicil_kodu", 1}, {"adi", "Bir"}, {"soyadi", "Ad"}});
    addFlat({{"sicil_kodu", 2}, {"adi", "İki"}, {"soyadi", "Ad"}});
    QVERIFY(m_model.reload(m_site->db()));

    // Inserting at row 0 pushes the two loaded flats down, so flat 1 is now row 1 and flat 2 is
    // row 2.
    const int added = m_model.addRow(0); // Insert on the first row
    QCOMPARE(added, 0);
    type(added, "sicil_kodu", "1");
    type(added, "adi", "Yeni");
    // Number 1 already belongs to a flat, so the store is refused, the message names that number
    // and the flat count stays 2.
    auto outcome = m_model.storeRow(m_site->db(), added);
    QVERIFY(!outcome.result);
    QCOMPARE(outcome.result.message(), FlatRegister::duplicateNumberMessage(1));
    // A refused store keeps everything typed, so the user can correct the row and store it again.
    QVERIFY(m_model.isPending(added)); // what was typed stays
    QCOMPARE(shown(added, "adi"), QString("Yeni"));
    QCOMPARE(flatCount(), 2);

    // A stored flat moved onto another's number is refused the same way.
    type(2, "sicil_kodu", "1");
    // Row 2 holds flat 2 after the insertion at row 0. Renumbering it to 1 is refused with the
    // same message, and the table still holds a flat numbered 2.
    outcome = m_model.storeRow(m_site->db(), 2);
    QCOMPARE(outcome.result.message(), FlatRegister::duplicateNumberMessage(1));
    QCOMPARE(scalar(m_site->db(), "SELECT COUNT(*) FROM siciltablo WHERE sicil_kodu = 2").toInt(),
             1);

    // An emptied number counts as a missing required field, which has its own message.
    type(added, "sicil_kodu", "");
    QCOMPARE(m_model.storeRow(m_site->db(), added).result.message(),
             FlatRegister::requiredFieldsMessage());
    // Number 5 is free, so the same pending row now stores, with the name "Yeni" that was kept
    // through both refusals.
    type(added, "sicil_kodu", "5");
    QVERIFY(m_model.storeRow(m_site->db(), added).result);
    QCOMPARE(flatCount(), 3);
}

// Each data row holds the owner's identity, the resident's identity and the warnings storeRow must
// return, in that order. An empty resident means no resident is typed.
void QuickFlatEntryTest::identityWarnings_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("resident");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("both valid") << "10000000146"
                                << "" << QStringList{};
    QTest::newRow("owner wrong (copied to the resident, warned once)")
        << "10000000147"
        << "" << QStringList{wrongOwnerIdentityMessage()};
    QTest::newRow("resident wrong") << "10000000146"
                                    << "10000000156" << QStringList{wrongResidentIdentityMessage()};
    QTest::newRow("both wrong") << "12345678901"
                                << "10000000156"
                                << QStringList{wrongOwnerIdentityMessage(),
                                               wrongResidentIdentityMessage()};
}

// Warnings only: the row is stored all the same.
void QuickFlatEntryTest::identityWarnings()
{
    QFETCH(QString, owner);
    QFETCH(QString, resident);
    QFETCH(QStringList, warnings);
    // Reloading an empty site gives no rows, so addRow(0) creates row 0.
    QVERIFY(m_model.reload(m_site->db()));
    const int row = m_model.addRow(0);
    type(row, "sicil_kodu", "4");
    type(row, "adi", "Can");
    type(row, "soyadi", "Öz");
    type(row, "tc_kimlik", owner);
    // With no resident typed, the resident's names stay blank, so the owner and the owner's
    // identity are copied onto the resident when the row is stored.
    if (!resident.isEmpty()) {
        type(row, "oturan_adi", "Ece");
        type(row, "oturan_tc_kimlik", resident);
    }
    // The store succeeds in every data row, with the warnings returned beside the success. A flat
    // count of 1 confirms that the write happened.
    const auto outcome = m_model.storeRow(m_site->db(), row);
    QVERIFY(outcome.result);
    QCOMPARE(outcome.warnings, warnings);
    QCOMPARE(flatCount(), 1);
}

void QuickFlatEntryTest::emptyNewRowIsDropped()
{
    addFlat({{"sicil_kodu", 1}, {"adi", "Bir"}, {"soyadi", "Ad"}});
    QVERIFY(m_model.reload(m_site->db()));
    // The new row is appended below the one loaded flat, which makes two rows.
    const int row = m_model.addRow(m_model.rowCount());
    QCOMPARE(m_model.rowCount(), 2);
    // Typing and clearing again leaves nothing to store.
    type(row, "blok", "A");
    type(row, "blok", "");
    // Storing a new row whose cells are all empty removes the row from the grid instead of
    // inserting a flat. dropped tells the caller this happened, and the result still reports
    // success.
    const auto outcome = m_model.storeRow(m_site->db(), row);
    QVERIFY(outcome.result);
    QVERIFY(outcome.dropped);
    QCOMPARE(m_model.rowCount(), 1);
    QCOMPARE(flatCount(), 1);
}

void QuickFlatEntryTest::discardAndDelete()
{
    const qint64 hid = addFlat({{"sicil_kodu", 1}, {"adi", "Bir"}, {"soyadi", "Ad"}});
    // This is a ledger row for flat 1, used to show that deleting the flat leaves its movements in
    // sicilcarihar.
    insert(m_site->db(), "sicilcarihar",
           {{"sicil_kodu", 1}, {"adi_soyadi", "Bir Ad"}, {"borc", 10.0}});
    QVERIFY(m_model.reload(m_site->db()));
    type(0, "adi", "Değişti");
    // Discarding a stored row restores the values it was loaded with and clears its pending mark.
    m_model.discardRow(0);
    QVERIFY(!m_model.isPending(0));
    QCOMPARE(shown(0, "adi"), QString("Bir"));
    // Storing the untouched stored row does not drop it from the grid, and the table keeps the
    // name "Bir".
    QVERIFY(!m_model.storeRow(m_site->db(), 0).dropped);
    QCOMPARE(test::storedRow(m_site->db(), "siciltablo", "hid", hid)["adi"].toString(),
             QString("Bir"));

    const int added = m_model.addRow(1);
    type(added, "adi", "Yarım");
    // Discarding a row that was never stored removes it from the grid altogether.
    m_model.discardRow(added);
    QCOMPARE(m_model.rowCount(), 1);

    // removeFlat deletes the flat from both the table and the grid, and the sicilcarihar row is
    // left in place.
    QVERIFY(m_model.removeFlat(m_site->db(), 0));
    QCOMPARE(m_model.rowCount(), 0);
    QCOMPARE(flatCount(), 0);
    QCOMPARE(scalar(m_site->db(), "SELECT COUNT(*) FROM sicilcarihar").toInt(), 1);
}

// cellValue returns an optional QVariant. An empty optional means the text is refused, and a null
// QVariant means the cell is emptied.
void QuickFlatEntryTest::cellValues_data()
{
    using Kind = QuickFlatEntryModel::Kind;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("number") << int(Kind::Number) << " 12 " << QVariant(12) << true;
    QTest::newRow("number empty") << int(Kind::Number) << "" << QVariant() << true;
    // Eleven nines do not fit a Number cell, so the text is refused and no value comes back.
    QTest::newRow("number too large") << int(Kind::Number) << "99999999999" << QVariant() << false;
    QTest::newRow("amount") << int(Kind::Amount) << "1.234,5" << QVariant(1234.5) << true;
    QTest::newRow("amount empty") << int(Kind::Amount) << " " << QVariant() << true;
    // Only the digits are kept and they are cut at 11, so the 12 digits typed give the first 11.
    QTest::newRow("identity: digits, at most 11")
        << int(Kind::Identity) << "100 000 001 46 9" << QVariant(QString("10000000146")) << true;
    QTest::newRow("phone") << int(Kind::Phone) << "(532) 123 45 67"
                           << QVariant(QString("(532) 123 45 67")) << true;
    // A phone mask with no digits in it yields an empty string.
    QTest::newRow("phone mask only") << int(Kind::Phone) << "()    " << QVariant(QString()) << true;
    // Text cells are taken exactly as typed, with no trimming and with the apostrophe kept.
    QTest::newRow("text as typed")
        << int(Kind::Text) << " Ali'nin " << QVariant(QString(" Ali'nin ")) << true;
}

void QuickFlatEntryTest::cellValues()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    const auto converted = QuickFlatEntryModel::cellValue(QuickFlatEntryModel::Kind(kind), text);
    QCOMPARE(converted.has_value(), accepted);
    if (!accepted)
        return;
    // Null-ness is compared first, and values are compared only when a non-null value is expected.
    QCOMPARE(converted->isNull(), value.isNull());
    if (!value.isNull())
        QCOMPARE(*converted, value);
}

// A GridCell is written {row, column}. In quick entry, moving forward past the last column goes to
// column 0 of the next row, and at the end of the last row it returns to column 0 of that same
// row. Moving backward from column 0 goes to the last column of the previous row, or of row 0 at
// the very start. The import grid moves only forward and stops on its last cell.
void QuickFlatEntryTest::enterMoves_data()
{
    QTest::addColumn<bool>("quickEntry");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<GridCell>("from");
    QTest::addColumn<GridCell>("to");
    // A grid of 3 rows and 4 columns.
    QTest::newRow("quick: next column") << true << false << GridCell{0, 1} << GridCell{0, 2};
    QTest::newRow("quick: last column to next row")
        << true << false << GridCell{0, 3} << GridCell{1, 0};
    QTest::newRow("quick: end of last row stays on it")
        << true << false << GridCell{2, 3} << GridCell{2, 0};
    QTest::newRow("quick back: previous column")
        << true << true << GridCell{1, 2} << GridCell{1, 1};
    QTest::newRow("quick back: first column to previous row")
        << true << true << GridCell{1, 0} << GridCell{0, 3};
    QTest::newRow("quick back: start of first row")
        << true << true << GridCell{0, 0} << GridCell{0, 3};
    QTest::newRow("import: next column") << false << false << GridCell{1, 0} << GridCell{1, 1};
    QTest::newRow("import: last column to next row")
        << false << false << GridCell{1, 3} << GridCell{2, 0};
    QTest::newRow("import: end stays") << false << false << GridCell{2, 3} << GridCell{2, 3};
}

void QuickFlatEntryTest::enterMoves()
{
    QFETCH(bool, quickEntry);
    QFETCH(bool, backwards);
    QFETCH(GridCell, from);
    QFETCH(GridCell, to);
    // Both moves are given the grid size as 3 rows and 4 columns; only the quick-entry move takes
    // a direction.
    const GridCell moved =
        quickEntry ? quickEntryEnterMove(from, 3, 4, backwards) : importGridEnterMove(from, 3, 4);
    QCOMPARE(moved.row, to.row);
    QCOMPARE(moved.column, to.column);
}

void QuickFlatEntryTest::importSheetModel()
{
    FlatImportSheetModel model;
    QCOMPARE(model.rowCount(), FlatImportSheetModel::kInitialRows);
    QCOMPARE(model.columnCount(), FlatImportSheetModel::kInitialColumns);
    // SheetGrid cells are numbered from 1, and the model's indexes from 0. Sheet cell (2,1) is
    // shown at index(1,0), and the headers show the 1-based numbers.
    SheetGrid sheet(3, 2);
    sheet.setCell(1, 1, "No");
    sheet.setCell(2, 1, "5");
    model.setSheet(sheet);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toInt(), 1);
    QCOMPARE(model.headerData(2, Qt::Vertical).toInt(), 3);
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString("5"));
    // Row 0 is shown as row 1, so it takes the odd-row colour.
    QCOMPARE(model.data(model.index(0, 0), Qt::BackgroundRole).value<QColor>(),
             FlatImportSheetModel::kOddRowColor);
    QCOMPARE(model.data(model.index(1, 0), Qt::BackgroundRole).value<QColor>(),
             FlatImportSheetModel::kEvenRowColor);
    // A correction in the grid is what the transfer reads.
    QVERIFY(model.setData(model.index(1, 1), "Ayşe Kaya"));
    // The edit at index(1,1) lands in sheet cell (2,2), which the transfer reads.
    QCOMPARE(model.sheet().cell(2, 2), QString("Ayşe Kaya"));
    // resetEmpty replaces the sheet with an empty one of the given size. The row count follows it,
    // and the "5" that was in cell (2,1) is gone.
    model.resetEmpty(2, 2);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.sheet().cell(2, 1), QString());
}

QTEST_GUILESS_MAIN(QuickFlatEntryTest)
#include "tst_quickflatentry.moc"
