// Reading a debit/credit sheet into the batch sheet's lines: the matching modes (with the vacant
// flat and Turkish letters), signed and two-column amounts, skipped rows, the row range, the
// required columns, and the same lines from each kind of file a spreadsheet program writes.
#include "TestSupport.h"
#include "common/BatchProgress.h"
#include "ledger/batch/BatchSheetImport.h"
#include "spreadsheet/SheetReader.h"

#include <QtTest>

using namespace dalvira;
using Mode = SheetImportSettings::Mode;

namespace {

// Sheet columns of the tests' sheets.
enum : int { cNumber = 1, cName, cSurname, cDate, cDebit, cCredit, cDescription, cColumns };

// Builds a register flat whose block, flat and outer door are derived from its number, so flat 3
// gets "B3", "3" and "D3", which is the pattern matching() checks on a found line. Names are read
// by position: owner first and last, resident, former owner, former resident. QStringList::value
// gives an empty string for any position not passed, so a short or empty list leaves those holders
// unnamed.
BankFlat flat(qint64 hid, int number, const QStringList &names)
{
    BankFlat f;
    f.hid = hid;
    f.number = number;
    f.block = QStringLiteral("B%1").arg(number);
    f.flat = QString::number(number);
    f.outerDoor = QStringLiteral("D%1").arg(number);
    f.ownerFirst = names.value(0);
    f.ownerLast = names.value(1);
    f.residentFirst = names.value(2);
    f.residentLast = names.value(3);
    f.formerOwnerFirst = names.value(4);
    f.formerOwnerLast = names.value(5);
    f.formerResidentFirst = names.value(6);
    f.formerResidentLast = names.value(7);
    return f;
}

// The register, in its order. Flat 2 stands empty: none of its holders has a name.
QList<BankFlat> registerFlats()
{
    // Shared names test which match wins. Can Öz is resident of flat 3 and owner of flat 4. Şule
    // Ilgaz is resident of flats 1 and 4. Oya Er is only a former owner and Ümit Çelik only a
    // former resident, so they show which holders each mode searches. The ids 11 to 14 are what a
    // found line carries as its flat record.
    return {
        flat(11, 1, {"Ali", "İnce", "Şule", "Ilgaz", "Oya", "Er"}),
        flat(12, 2, {}),
        flat(13, 3, {"Işıl", "Şahin", "Can", "Öz", "", "", "Ümit", "Çelik"}),
        flat(14, 4, {"Can", "Öz", "Şule", "Ilgaz"}),
    };
}

// Writes the rows at 1-based positions (r + 1, c + 1), so each enum column is the sheet column the
// settings name. The grid is cColumns wide, which leaves column 8 empty. For the six rows in
// rowRange() it holds 7 rows, as that test checks.
SheetGrid grid(const QList<QStringList> &rows)
{
    // One empty row and column beyond the data, as the reader gives a sheet.
    SheetGrid sheet(int(rows.size()) + 1, cColumns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            sheet.setCell(r + 1, c + 1, rows.at(r).at(c));
    return sheet;
}

// Parameters run number, name, debit, description, credit, surname and date, so most rows need
// only the first three or four. The list is reordered into the enum's column order. Its debit and
// description sit at cDebit - 1 and cDescription - 1.
QStringList row(const QString &number, const QString &name, const QString &debit,
                const QString &description = {}, const QString &credit = {},
                const QString &surname = {}, const QString &date = QStringLiteral("05.03.2026"))
{
    return {number, name, surname, date, debit, credit, description};
}

// Maps every field to its enum column and takes rows 1 to 100. Each test then changes only what it
// is about, such as one column, the row range or how the amount is read.
SheetImportSettings allColumns(Mode mode)
{
    SheetImportSettings s;
    s.numberColumn = cNumber;
    s.nameColumn = cName;
    s.surnameColumn = cSurname;
    s.dateColumn = cDate;
    s.debitColumn = cDebit;
    s.creditColumn = cCredit;
    s.descriptionColumn = cDescription;
    s.firstRow = 1;
    s.lastRow = 100;
    s.mode = mode;
    return s;
}

// Progress sink that keeps the status, counter and end texts, the row total passed to start, and
// one position per step. It never asks to cancel, so the import always walks its whole range.
class RecordedProgress : public BatchProgress
{
public:
    void start(const QString &status, const QString &counter, int rows, bool) override
    {
        texts << status << counter;
        total = rows;
    }
    void step(int position, int, int) override { positions << position; }
    bool cancelRequested() const override { return false; }
    void finish(const QString &endText) override { texts << endText; }

    QStringList texts;
    int total = -1;
    QList<int> positions;
};

} // namespace

// Each data-driven slot pairs with a _data slot whose rows QtTest runs one at a time through the
// QFETCH calls.
class BatchSheetImportTest : public QObject
{
    Q_OBJECT

private slots:
    void matching_data();
    void matching();
    void amounts_data();
    void amounts();
    void rowRange_data();
    void rowRange();
    void missingColumns_data();
    void missingColumns();
    void emptiedSheetKeepsTypeAndCurrency();
    void filesOfEachKind_data();
    void filesOfEachKind();
};

// Each row gives the mode, one sheet row and whether the name sits in one column. It then gives
// the expected flat number text, holder and flat record. A record of 0 means no flat was found,
// and the block, flat and outer door must then stay empty.
void BatchSheetImportTest::matching_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("sheetRow");
    QTest::addColumn<bool>("nameInOneColumn");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<qint64>("record");

    // The mode travels as an int column, so each Mode is cast when the row is added and cast back
    // in matching().
    const auto m = [](Mode mode) { return int(mode); };
    const Mode text = Mode::Description;
    QTest::newRow("description: owner")
        << m(text) << row("", "", "100", "Mart aidatı Ali İnce") << true << "1"
        << "Ali İnce" << qint64(11);
    // The sheet's name "x" is replaced by the holder found in the description.
    QTest::newRow("description: resident")
        << m(text) << row("", "x", "100", "Şule Ilgaz ödedi") << true << "4"
        << "Şule Ilgaz" << qint64(14);
    // Both flat 3 (resident) and flat 4 (owner) hold Can Öz; the line is expected to take flat 4,
    // the later one in the register.
    QTest::newRow("description: later flat replaces")
        << m(text) << row("", "", "1", "Can Öz") << true << "4"
        << "Can Öz" << qint64(14);
    // Matching is case-sensitive: "ALİ İNCE" does not find Ali İnce. With no match the holder
    // keeps the sheet's name "Ali" and the number stays empty.
    QTest::newRow("description: other case")
        << m(text) << row("", "Ali", "1", "ALİ İNCE aidat") << true << ""
        << "Ali" << qint64(0);
    QTest::newRow("description: lower case")
        << m(text) << row("", "", "1", "ali ince") << true << ""
        << "" << qint64(0);
    QTest::newRow("description: dotted and dotless I")
        << m(text) << row("", "", "1", "Ali Ince, Isil Sahin") << true << ""
        << "" << qint64(0);
    QTest::newRow("description: decomposed İ")
        << m(text) << row("", "", "1", "Ali I\u0307nce Mart") << true << "1"
        << "Ali İnce" << qint64(11);
    // Flat 2's holders are all empty. A description with no register name must still find no flat
    // rather than match the empty names.
    QTest::newRow("description: vacant flat takes nothing")
        << m(text) << row("", "", "1", "Havale ile ödeme") << true << ""
        << "" << qint64(0);
    // Oya Er is only a former owner of flat 1, and description mode leaves former holders out.
    QTest::newRow("description: former owners not searched")
        << m(text) << row("", "", "1", "Oya Er") << true << ""
        << "" << qint64(0);

    // Name mode compares the whole name cell and also looks at former owners and residents.
    const Mode name = Mode::Name;
    QTest::newRow("name: owner") << m(name) << row("", "Ali İnce", "1") << true << "1"
                                 << "Ali İnce" << qint64(11);
    QTest::newRow("name: former owner") << m(name) << row("", "Oya Er", "1") << true << "1"
                                        << "Oya Er" << qint64(11);
    QTest::newRow("name: former resident") << m(name) << row("", "Ümit Çelik", "1") << true << "3"
                                           << "Ümit Çelik" << qint64(13);
    // With the name in two columns, name and surname are joined with one space: "Işıl" and "Şahin"
    // give "Işıl Şahin".
    QTest::newRow("name: two columns")
        << m(name) << row("", "Işıl", "1", "", "", "Şahin") << false << "3"
        << "Işıl Şahin" << qint64(13);
    QTest::newRow("name: other case kept") << m(name) << row("", "IŞIL ŞAHİN", "1") << true << ""
                                           << "IŞIL ŞAHİN" << qint64(0);
    QTest::newRow("name: vacant flat takes nothing")
        << m(name) << row("", "Mehmet Yılmaz", "1") << true << ""
        << "Mehmet Yılmaz" << qint64(0);

    // Plain number mode keeps the sheet's number and name and sets no flat record. The line then
    // has no block, flat or outer door.
    QTest::newRow("number: the sheet's name stays")
        << m(Mode::Number) << row("3", "Kim Se", "1") << true << "3"
        << "Kim Se" << qint64(0);
    // The number-with-holder modes replace the sheet's name with the register's holder of that
    // role for flat 3 or flat 1, and set its record.
    QTest::newRow("number: owner") << m(Mode::NumberOwner) << row("3", "Kim Se", "1") << true << "3"
                                   << "Işıl Şahin" << qint64(13);
    QTest::newRow("number: resident")
        << m(Mode::NumberResident) << row("3", "Kim Se", "1") << true << "3"
        << "Can Öz" << qint64(13);
    QTest::newRow("number: former owner")
        << m(Mode::NumberFormerOwner) << row("1", "", "1") << true << "1"
        << "Oya Er" << qint64(11);
    QTest::newRow("number: former resident")
        << m(Mode::NumberFormerResident) << row("3", "", "1") << true << "3"
        << "Ümit Çelik" << qint64(13);
    // A number not in the register is cleared from the line, while the sheet's name stays as the
    // holder.
    QTest::newRow("number: not in the register")
        << m(Mode::NumberOwner) << row("99", "Kim Se", "1") << true << ""
        << "Kim Se" << qint64(0);
}

// Reads one sheet row against the register, then checks the matched flat and that the row's other
// cells reach the line unchanged.
void BatchSheetImportTest::matching()
{
    QFETCH(int, mode);
    QFETCH(QStringList, sheetRow);
    QFETCH(bool, nameInOneColumn);
    QFETCH(QString, number);
    QFETCH(QString, holder);
    QFETCH(qint64, record);

    SheetImportSettings settings = allColumns(Mode(mode));
    settings.nameInOneColumn = nameInOneColumn;
    const ResultOf<QList<SheetLine>> lines =
        buildSheetImport(grid({sheetRow}), settings, registerFlats());
    QVERIFY2(lines, qPrintable(lines.message()));
    // value(0) gives a default line if the list is empty, so a missing line fails the comparisons
    // below instead of reading out of range.
    const SheetLine line = lines->value(0);
    QCOMPARE(line.flatNumberText, number);
    QCOMPARE(line.holder, holder);
    QCOMPARE(line.flatRecord, record);
    // A found flat copies block, flat and outer door from the register. For flat 4 they are "B4",
    // "4" and "D4".
    if (record > 0) {
        QCOMPARE(line.block, QStringLiteral("B") + number);
        QCOMPARE(line.flat, number);
        QCOMPARE(line.outerDoor, QStringLiteral("D") + number);
    } else {
        QVERIFY(line.block.isEmpty() && line.flat.isEmpty() && line.outerDoor.isEmpty());
    }
    // The rest of the row goes onto the line whether a flat was found or not.
    QCOMPARE(line.dateText, QStringLiteral("05.03.2026"));
    QCOMPARE(line.debitText, sheetRow.at(cDebit - 1));
    QCOMPARE(line.description, sheetRow.at(cDescription - 1));
}

// One column means the debit cell holds a signed amount: negative goes to credit without its sign.
// Two columns read debit and credit separately. Zero, empty or non-numeric amounts take no line.
// Amount texts keep their own format, such as "1.234,56".
void BatchSheetImportTest::amounts_data()
{
    QTest::addColumn<bool>("oneColumn");
    QTest::addColumn<QString>("debitCell");
    QTest::addColumn<QString>("creditCell");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");

    QTest::newRow("signed: positive is a debit") << true << "250"
                                                 << "" << true << "250"
                                                 << "";
    QTest::newRow("signed: negative is a credit") << true << "-250"
                                                  << "" << true << ""
                                                  << "250";
    QTest::newRow("signed: negative with decimals") << true << "-1.234,56"
                                                    << "" << true << ""
                                                    << "1.234,56";
    QTest::newRow("signed: zero") << true << "0"
                                  << "" << false << ""
                                  << "";
    QTest::newRow("signed: empty") << true << ""
                                   << "" << false << ""
                                   << "";
    QTest::newRow("signed: text") << true << "Tutar"
                                  << "" << false << ""
                                  << "";
    QTest::newRow("two columns: credit") << false << ""
                                         << "75,5" << true << ""
                                         << "75,5";
    QTest::newRow("two columns: debit, zero credit") << false << "1.500"
                                                     << "0,00" << true << "1.500"
                                                     << "";
    QTest::newRow("two columns: both zero") << false << "0"
                                            << "0,00" << false << ""
                                            << "";
}

// Number mode keeps the sheet's number and needs no name match, so only the amount decides whether
// the first row takes a line.
void BatchSheetImportTest::amounts()
{
    QFETCH(bool, oneColumn);
    QFETCH(QString, debitCell);
    QFETCH(QString, creditCell);
    QFETCH(bool, taken);
    QFETCH(QString, debit);
    QFETCH(QString, credit);

    SheetImportSettings settings = allColumns(Mode::Number);
    settings.amountInOneColumn = oneColumn;
    // The line after it shows whether this row took a line.
    const SheetGrid sheet =
        grid({row("1", "A", debitCell, "first", creditCell), row("2", "B", "9", "second")});
    const ResultOf<QList<SheetLine>> lines = buildSheetImport(sheet, settings, registerFlats());
    QVERIFY2(lines, qPrintable(lines.message()));
    const SheetLine first = lines->value(0);
    QCOMPARE(first.description, taken ? QStringLiteral("first") : QStringLiteral("second"));
    if (taken) {
        QCOMPARE(first.debitText, debit);
        QCOMPARE(first.creditText, credit);
        QCOMPARE(lines->value(1).description, QStringLiteral("second"));
    }
}

// Sheet rows: 1 header, 2 "a", 3 zero amount, 4 "b", 5 empty, 6 "c", 7 past the data. Lines come
// out as last - first + 2, with a first row of 0 read as 1 and at least one line. For 3 to 5 that
// is 4 lines. Rows walked stop at the sheet's end: 2 to 30 walks rows 2 to 7, so 6 rows.
void BatchSheetImportTest::rowRange_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QStringList>("descriptions"); // of the lines, in order
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("rowsWalked");

    // The sheet: a header, three rows with amounts around a row of zero and an empty row.
    QTest::newRow("whole sheet") << 1 << 7 << QStringList{"a", "b", "c"} << 8 << 7;
    // The header row is walked but takes no line, since "Borç" and "Alacak" are not amounts.
    QTest::newRow("start row 0 is row 1") << 0 << 7 << QStringList{"a", "b", "c"} << 8 << 7;
    QTest::newRow("part of it") << 3 << 5 << QStringList{"b"} << 4 << 3;
    QTest::newRow("end row past the sheet") << 2 << 30 << QStringList{"a", "b", "c"} << 30 << 6;
    // When the range holds no row, nothing is walked and a single blank line remains.
    QTest::newRow("end before start") << 5 << 2 << QStringList{} << 1 << 0;
    QTest::newRow("no end row") << 1 << 0 << QStringList{} << 1 << 0;
}

// Imports part of a small sheet and checks the line count, the order of filled lines, the trailing
// blank lines and what the progress sink saw.
void BatchSheetImportTest::rowRange()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(QStringList, descriptions);
    QFETCH(int, lineCount);
    QFETCH(int, rowsWalked);

    const SheetGrid sheet = grid({
        {"No", "Adı", "Soyadı", "Tarih", "Borç", "Alacak", "Açıklama"},
        row("1", "Ali İnce", "100", "a"),
        row("2", "Boş", "0", "zero"),
        row("3", "Işıl Şahin", "-50", "b", "", "", "06.03.2026 14:35:00"),
        {},
        row("1", "Ali İnce", "", "c", "10"),
    });
    QCOMPARE(sheet.rowCount(), 7);
    SheetImportSettings settings = allColumns(Mode::NumberOwner);
    settings.amountInOneColumn = false;
    settings.firstRow = firstRow;
    settings.lastRow = lastRow;
    RecordedProgress progress;
    const ResultOf<QList<SheetLine>> lines =
        buildSheetImport(sheet, settings, registerFlats(), &progress);
    QVERIFY2(lines, qPrintable(lines.message()));

    QCOMPARE(lines->size(), lineCount);
    // sheetImportLineCount gives the same count from the settings alone, without reading the
    // sheet.
    QCOMPARE(sheetImportLineCount(settings), lineCount);
    QStringList taken;
    // Only non-blank lines count, so the zero row and the empty row must leave no filled line
    // between a, b and c.
    for (const SheetLine &line : *lines) {
        if (!line.isBlank())
            taken << line.description;
    }
    QCOMPARE(taken, descriptions);
    // Filled lines first, nothing but empty lines after them.
    for (int i = int(descriptions.size()); i < lines->size(); ++i)
        QVERIFY(lines->at(i).isBlank());
    // Row "b" holds -50 in the debit column while amounts are read in two columns; it still takes
    // a line, as "b" is among the descriptions.
    if (descriptions.contains(QStringLiteral("b"))) {
        const int at = int(descriptions.indexOf(QStringLiteral("b")));
        // Two columns: a negative debit is no credit. The time after the date is left out.
        QCOMPARE(lines->at(at).debitText, QString());
        QCOMPARE(lines->at(at).dateText, QStringLiteral("06.03.2026"));
    }

    // One step per walked row, not per line. For the whole sheet that is 7 steps against 8 lines.
    QCOMPARE(progress.total, rowsWalked);
    QCOMPARE(progress.positions.size(), rowsWalked);
    QCOMPARE(progress.texts,
             (QStringList{QStringLiteral("Aktarma yapılıyor..."),
                          QStringLiteral("Aktarılan kayıt :"), QStringLiteral("Aktarma bitti.")}));
}

// Mode 0 needs the description column, mode 1 the name column, and modes 2 to 6 the number column.
// Column 0 means not given. A column past the sheet's 8 columns, such as 9 or 99, is rejected the
// same way. An empty message means the import must succeed.
void BatchSheetImportTest::missingColumns_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("column"); // of the field the mode needs; the others are all given
    QTest::addColumn<QString>("message");

    const QString tail =
        QStringLiteral(" sütunu\n\rgirmeniz gerekmektedir. İşlem iptal edilecektir!");
    const QString description =
        QStringLiteral("Aktarma için \"Açıklamadan Ara Bul Aktar\" seçtiğiniz için AÇIKLAMA") +
        tail;
    const QString name =
        QStringLiteral("Aktarma için \"Adı ve Soyadından Aktar\" seçtiğiniz için ÜYE ADI") + tail;
    const QString number =
        QStringLiteral("Aktarma için \"Üye Numarasından Aktar\" seçtiğiniz için ÜYE NUMARASI") +
        tail;
    QTest::newRow("description, not given") << 0 << 0 << description;
    QTest::newRow("description, beyond the sheet") << 0 << cColumns + 1 << description;
    QTest::newRow("description, given") << 0 << int(cDescription) << QString();
    QTest::newRow("name, not given") << 1 << 0 << name;
    QTest::newRow("name, given") << 1 << int(cName) << QString();
    for (int mode = 2; mode <= 6; ++mode)
        QTest::addRow("number, mode %d", mode) << mode << 0 << number;
    QTest::newRow("number, beyond the sheet") << 4 << 99 << number;
    QTest::newRow("number, given") << 6 << int(cNumber) << QString();
}

// Only the column the mode needs is changed; all other columns keep their allColumns values.
void BatchSheetImportTest::missingColumns()
{
    QFETCH(int, mode);
    QFETCH(int, column);
    QFETCH(QString, message);

    SheetImportSettings settings = allColumns(Mode(mode));
    if (mode == 0)
        settings.descriptionColumn = column;
    else if (mode == 1)
        settings.nameColumn = column;
    else
        settings.numberColumn = column;
    const ResultOf<QList<SheetLine>> lines =
        buildSheetImport(grid({row("1", "Ali İnce", "5", "Ali İnce")}), settings, registerFlats());
    // On failure the result's message must equal the expected text exactly, including its line
    // breaks.
    if (message.isEmpty()) {
        QVERIFY2(lines, qPrintable(lines.message()));
    } else {
        QVERIFY(!lines);
        QCOMPARE(lines.message(), message);
    }
}

// Fills an existing sheet from two imported lines, a filled one and a blank one. The current sheet
// has id 7, its own date and description, USD, a type, interest, and three lines.
void BatchSheetImportTest::emptiedSheetKeepsTypeAndCurrency()
{
    BatchSheet current;
    current.id = 7;
    current.date = QDate(2024, 1, 2);
    current.description = QStringLiteral("Eski sayfa");
    current.currency = QStringLiteral("USD");
    current.type = QStringLiteral("Yakıt");
    current.interest = true;
    current.fromInterestAccrual = true;
    current.lines.resize(3);
    SheetLine line;
    line.flatNumberText = QStringLiteral("1");
    // The given date replaces the sheet's date and the description is cleared. Currency, type and
    // interest carry over.
    const SheetFill fill = sheetImportFill({line, SheetLine()}, current, QDate(2026, 3, 10));
    QCOMPARE(fill.date, QDate(2026, 3, 10));
    QVERIFY(fill.description.isEmpty());
    QCOMPARE(fill.currency, QStringLiteral("USD"));
    QCOMPARE(fill.type, QStringLiteral("Yakıt"));
    QVERIFY(fill.interest);
    // Saving an imported sheet must not record an interest accrual date.
    QVERIFY(!fill.fromInterestAccrual);
    // The imported lines replace the sheet's three lines, and the blank line is kept, so there are
    // 2.
    QCOMPARE(fill.lines.size(), 2);
    // The sheet built from the fill has id 0, not the current sheet's 7.
    QCOMPARE(filledSheet(fill).id, 0);
}

// Three files with the same content, one per format, must give the same lines.
void BatchSheetImportTest::filesOfEachKind_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "debitcredit.xlsx";
    QTest::newRow("ods") << "debitcredit.ods";
    QTest::newRow("xls") << "debitcredit.xls";
}

void BatchSheetImportTest::filesOfEachKind()
{
    QFETCH(QString, file);
    SheetGrid sheet;
    // Reads the fixture into a grid; a failed read stops the test with the reader's message.
    const Result read = SheetReader::read(test::fixturePath(file), sheet, 30000);
    QVERIFY2(read, qPrintable(read.message()));

    // Number, name, date, signed amount, description; the header row has no amount.
    SheetImportSettings settings;
    settings.numberColumn = 1;
    settings.nameColumn = 2;
    settings.dateColumn = 3;
    settings.debitColumn = 4;
    settings.descriptionColumn = 5;
    // First row 0 counts as row 1, so rows 1 to 9 give 9 - 1 + 2 = 10 lines.
    settings.firstRow = 0;
    settings.lastRow = 9;
    settings.mode = Mode::NumberOwner;
    const ResultOf<QList<SheetLine>> lines = buildSheetImport(sheet, settings, registerFlats());
    QVERIFY2(lines, qPrintable(lines.message()));
    QCOMPARE(lines->size(), 10);

    struct Expected
    {
        QString number, holder, date, debit, credit, description;
    };
    // Amounts are signed in one column: a negative 250 becomes credit "250". Flat 4's owner Can Öz
    // is found by number, whatever the description says. Number 9 is not in the register, so its
    // number is cleared and the sheet's name Kim Se stays.
    const QList<Expected> expected = {
        {"1", "Ali İnce", "05.03.2026", "1250,5", "", "Mart aidatı Ali İnce"},
        {"3", "Işıl Şahin", "06.03.2026", "", "250", "Ödeme Işıl Şahin"},
        {"4", "Can Öz", "08.03.2026", "300", "", "Yakıt şule ılgaz"},
        {"", "Kim Se", "09.03.2026", "", "75,25", "Bilinmeyen ödeme"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const SheetLine &line = lines->at(i);
        const Expected &e = expected.at(i);
        QCOMPARE(line.flatNumberText, e.number);
        QCOMPARE(line.holder, e.holder);
        QCOMPARE(line.dateText, e.date);
        QCOMPARE(line.debitText, e.debit);
        QCOMPARE(line.creditText, e.credit);
        QCOMPARE(line.description, e.description);
    }
    // After the four data rows every remaining line is blank.
    for (int i = int(expected.size()); i < lines->size(); ++i)
        QVERIFY(lines->at(i).isBlank());
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(BatchSheetImportTest)
#include "tst_batchsheetimport.moc"
