// The flat import: the settings file, the cell rules (name split, telephone, date), the sheet
// files a spreadsheet program writes, which rows are taken, what an update keeps, and that a
// failed or cancelled transfer leaves the register as it was.
#include "../FlatTestSite.h"
#include "FlatListFixture.h"
#include "common/BatchProgress.h"
#include "flats/FlatRegister.h"
#include "flats/import/FlatImport.h"
#include "flats/import/FlatImportSettings.h"
#include "storage/IniFile.h"
#include "storage/Sql.h"

#include <QtTest>

using namespace dalvira;

namespace {

// Test double for BatchProgress that records what the import reports: the start texts and row
// total, every step position, and the end text. It can also ask for a cancel after a set number of
// steps.
class RecordingProgress : public BatchProgress
{
public:
    // Keeps the status and counter texts and the row total so that sheetFiles can compare them;
    // the trailing bool is ignored.
    void start(const QString &status, const QString &counter, int rows, bool) override
    {
        startText = status;
        counterText = counter;
        total = rows;
    }
    // Only the position is kept; the other two step arguments are not checked by any test here.
    void step(int position, int, int) override { positions.append(position); }
    // A cancelAt of 0 never cancels. With cancelAt 2 this returns false after the first step and
    // true from the second step on.
    bool cancelRequested() const override { return cancelAt > 0 && positions.size() >= cancelAt; }
    void finish(const QString &text) override
    {
        // The end text is kept so that sheetFiles can check the closing message.
        endText = text;
        // Lets the failure and cancel tests prove that finish is still called when the import does
        // not complete.
        finished = true;
    }

    QString startText, counterText, endText;
    int total = 0;
    // Number of steps after which a cancel is requested; 0, the default, turns cancelling off.
    int cancelAt = 0;
    bool finished = false;
    // One entry per step call, in call order; its size drives cancelRequested.
    QList<int> positions;
};

// Builds a SheetGrid from rows of text with 1-based cells, so rows[0][0] lands in cell (1,1). The
// grid is as wide as the widest row, so shorter rows leave their trailing cells unset:
// {{"1","A"},{"2"}} gives a 2 by 2 grid with cell (2,2) never set.
SheetGrid sheetOf(const QList<QStringList> &rows)
{
    int columns = 0;
    for (const QStringList &row : rows)
        columns = std::max(columns, int(row.size()));
    SheetGrid grid(int(rows.size()), columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setCell(r + 1, c + 1, rows[r][c]);
    return grid;
}

// Number, first name, surname in the first three columns.
FlatImportSettings threeColumns()
{
    // Columns are 1-based; every column not set here keeps its default, which missingNumberColumn
    // treats as "not given" when it is 0.
    FlatImportSettings s;
    s.numberColumn = 1;
    s.ownerFirstColumn = 2;
    s.ownerLastColumn = 3;
    return s;
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and each _data function feeds one
// row at a time into the test of the same name.
class FlatImportTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void settingsFile();
    void nameSplit_data();
    void nameSplit();
    void phoneAndDateCells_data();
    void phoneAndDateCells();
    void sheetFiles_data();
    void sheetFiles();
    void rowRange_data();
    void rowRange();
    void updateWithoutNameColumns();
    void sameNumberTwiceIsOneFlat();
    void failureLeavesEverything_data();
    void failureLeavesEverything();
    void cancelLeavesEverything();
    void dryRunWritesNothing();
    void missingNumberColumn_data();
    void missingNumberColumn();

private:
    // Writes a flat straight into siciltablo, bypassing the import, so that a test can seed a flat
    // that already exists.
    qint64 addFlat(const ColumnValues &values)
    {
        return insert(m_site->db(), "siciltablo", values);
    }
    QVariantMap flat(int number) const;
    int flatCount() const;
    std::unique_ptr<test::FlatTestSite> m_site;
};

void FlatImportTest::init()
{
    // A new site for every test function, so counts such as the zero in cancelLeavesEverything
    // only see what that test stored.
    m_site = std::make_unique<test::FlatTestSite>();
    QVERIFY(m_site->ready());
}

void FlatImportTest::cleanup()
{
    // Drops the site after each test so that the next init starts from a new one.
    m_site.reset();
}

QVariantMap FlatImportTest::flat(int number) const
{
    // Looks up the row id by the flat number, then reads the whole row. sheetFiles relies on a
    // number with no flat giving an empty map.
    const qint64 hid =
        scalar(m_site->db(), "SELECT hid FROM siciltablo WHERE sicil_kodu = ?", {number})
            .toLongLong();
    return test::storedRow(m_site->db(), "siciltablo", "hid", hid);
}

int FlatImportTest::flatCount() const
{
    return scalar(m_site->db(), "SELECT COUNT(*) FROM siciltablo").toInt();
}

void FlatImportTest::settingsFile()
{
    // The settings file sits in the site folder, so each test starts without it.
    const QString path = m_site->folder() + "ExcelAAyar.ini";
    // A file that does not exist yet gives an empty mapping.
    QCOMPARE(loadFlatImportSettings(path), FlatImportSettings());

    FlatImportSettings s;
    // Gives the 20 listed fields the values 1 to 20 in list order, so every key is distinct.
    // numberColumn becomes 1 and lastRow becomes 20, which is what the "numara" and "bitsatirE"
    // checks below read back.
    int n = 1;
    for (int *field : {&s.numberColumn,
                       &s.ownerFirstColumn,
                       &s.ownerLastColumn,
                       &s.entryDateColumn,
                       &s.outerDoorColumn,
                       &s.blockColumn,
                       &s.flatColumn,
                       &s.phoneColumn,
                       &s.mobileColumn,
                       &s.residentPhoneColumn,
                       &s.residentMobileColumn,
                       &s.residentFirstColumn,
                       &s.residentLastColumn,
                       &s.residentEntryDateColumn,
                       &s.criterionColumn,
                       &s.ownerFixedDuesColumn,
                       &s.residentFixedDuesColumn,
                       &s.addressColumn,
                       &s.firstRow,
                       &s.lastRow})
        *field = n++;
    s.nameInOneColumn = true;
    // Values outside 1 to 20 that must not come back from the file.
    s.ownerIdentityColumn = 30;
    s.residentIdentityColumn = 31;

    // What else the file holds stays.
    IniFile other(path);
    // A foreign section is written first; saving the settings must keep it.
    other.setValue("Baska", "anahtar", "değer");
    QVERIFY(other.save());

    QVERIFY(saveFlatImportSettings(path, s));
    FlatImportSettings expected = s;
    expected.ownerIdentityColumn = 0; // the identity columns last for the run only
    expected.residentIdentityColumn = 0;
    QCOMPARE(loadFlatImportSettings(path), expected);

    IniFile ini(path);
    QVERIFY(ini.load());
    QCOMPARE(ini.value("Baska", "anahtar"), QString("değer"));
    QCOMPARE(ini.value("ExcelAyar", "numara"), QString("1"));
    QCOMPARE(ini.value("ExcelAyar", "bitsatirE"), QString("20"));
    QCOMPARE(ini.value("ExcelAyar", "adsoyadCheck"), QString("1"));
    // 20 integer keys plus adsoyadCheck; the identity columns add no key.
    QCOMPARE(ini.keys("ExcelAyar").size(), 21);

    // Checks how false and 0 are written: nameInOneColumn false is stored as "2", not "0".
    s.nameInOneColumn = false;
    s.numberColumn = 0;
    QVERIFY(saveFlatImportSettings(path, s));
    QVERIFY(ini.load());
    QCOMPARE(ini.value("ExcelAyar", "adsoyadCheck"), QString("2"));
    // A column of 0 reads back as an empty value rather than "0".
    QCOMPARE(ini.value("ExcelAyar", "numara"), QString());
    // Loading maps "2" back to false.
    QCOMPARE(loadFlatImportSettings(path).nameInOneColumn, false);
}

// Rule shown by the rows: two or three words keep the last word as the surname, four words split
// two and two, a single word becomes the surname, and outer blanks are trimmed.
void FlatImportTest::nameSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("two words") << "Şükrü Öztürk"
                               << "Şükrü"
                               << "Öztürk";
    QTest::newRow("three words: two given names") << "Ayşe Nur Çağlar"
                                                  << "Ayşe Nur"
                                                  << "Çağlar";
    QTest::newRow("four words") << "Ali Rıza Can Işık"
                                << "Ali Rıza"
                                << "Can Işık";
    QTest::newRow("one word: no first name") << "Ümit"
                                             << ""
                                             << "Ümit";
    QTest::newRow("outer blanks") << "  İsmail Işık  "
                                  << "İsmail"
                                  << "Işık";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void FlatImportTest::nameSplit()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const SplitName name = splitFullName(text);
    QCOMPARE(name.first, first);
    QCOMPARE(name.last, last);
}

void FlatImportTest::phoneAndDateCells_data()
{
    QTest::addColumn<QString>("phoneCell");
    QTest::addColumn<QString>("phone");
    // Phones are grouped as 3, 3, 2 and 2 digits after dropping a leading 0.
    QTest::newRow("typed with a leading 0") << "0532 123 45 67"
                                            << "(532) 123 45 67";
    QTest::newRow("a number cell") << "5441112233"
                                   << "(544) 111 22 33";
    // Six digits fill only the first two groups; the missing groups leave blanks, giving "(212)
    // 555" followed by two spaces.
    QTest::newRow("short") << "212555"
                           << "(212) 555  ";
    // Text without digits gives an empty phone, the same as an empty cell.
    QTest::newRow("no number") << "yok"
                               << "";
    QTest::newRow("empty") << ""
                           << "";
}

void FlatImportTest::phoneAndDateCells()
{
    QFETCH(QString, phoneCell);
    QFETCH(QString, phone);
    QCOMPARE(importedPhoneText(phoneCell), phone);

    // Dates: only a text of exactly 10 characters counts; one that is no calendar date is
    // told apart from a text that is simply not a date.
    QCOMPARE(importedDate("05.03.2024"), std::optional<QDate>(QDate(2024, 3, 5)));
    // A slash separator is accepted as well as a dot.
    QCOMPARE(importedDate("29/02/2024"), std::optional<QDate>(QDate(2024, 2, 29)));
    // Only 8 characters long, so it is not taken as a date at all.
    QVERIFY(importedDate("5.3.2024") == std::nullopt);
    // 16 characters: a time after the date makes it no date.
    QVERIFY(importedDate("05.03.2024 10:30") == std::nullopt);
    // Exactly 10 characters, so a value comes back, but it holds an invalid QDate.
    // failureLeavesEverything shows that such a value aborts the import.
    QVERIFY(importedDate("31.02.2024").has_value());
    QVERIFY(!importedDate("31.02.2024")->isValid());
    // Even letters of the right length give a value holding an invalid date, not nullopt.
    QVERIFY(!importedDate("ab.cd.efgh")->isValid());
}

void FlatImportTest::sheetFiles_data()
{
    // The same list saved in five formats; each one must give every result checked in sheetFiles.
    // SheetReader::read gets only the path, so it has to handle the CSV separator and encoding
    // without help.
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "flats_list.xlsx";
    QTest::newRow("xls") << "flats_list.xls";
    QTest::newRow("ods") << "flats_list.ods";
    QTest::newRow("csv ; windows-1254") << "flats_list_semicolon_cp1254.csv";
    QTest::newRow("csv , utf-8") << "flats_list_comma_utf8.csv";
}

// The list has a title row and a header row above the flats, an empty line between them, full
// names in one column, Turkish letters, a flat with a one-word name, and flat 2 already in the
// register with data the sheet does not give.
void FlatImportTest::sheetFiles()
{
    QFETCH(QString, file);
    SheetGrid sheet;
    QVERIFY(SheetReader::read(test::fixturePath(file), sheet));

    // Flat 2 is seeded with fields the mapping never touches (tel1, email) and with values the
    // sheet leaves empty for it (bos_number3 99, aciklama1). That is why these must survive the
    // update below.
    addFlat({{"sicil_kodu", 2},
             {"adi", "Eski"},
             {"soyadi", "Sahip"},
             {"blok", "Z"},
             {"tel1", "(312) 000 00 00"},
             {"email", "ayse@ornek.com.tr"},
             {"bos_number3", 99.0},
             {"aciklama1", "eski açıklama"},
             {"oturan_adi", "Eski"},
             {"oturan_soyadi", "Oturan"}});

    // First and last row left empty: the whole sheet.
    const FlatImportSettings s = test::flatListFixtureSettings();

    RecordingProgress progress;
    FlatImportOutcome outcome;
    // The progress pointer is optional; later tests pass nothing or nullptr.
    QVERIFY(importFlats(m_site->db(), sheet, s, outcome, &progress));
    QCOMPARE(progress.startText, QString("Aktarma yapılıyor..."));
    QCOMPARE(progress.counterText, QString("Aktarılan kayıt :"));
    // The total is the full row count of the sheet, title and header rows included, not the number
    // of flats.
    QCOMPARE(progress.total, sheet.rowCount());
    QCOMPARE(progress.endText, QString("Aktarma bitti."));

    // Dropped rows are given as 1-based sheet rows: row 6 holds "Ümit", whose split leaves the
    // first name empty.
    QCOMPARE(outcome.droppedRows, QList<int>{6}); // "Ümit": no first name
    QCOMPARE(outcome.flats.size(), 3);
    // Rows 1 and 2 are the title and the header, so the first flat comes from row 3 and is new.
    QCOMPARE(outcome.flats[0].sheetRow, 3);
    QVERIFY(outcome.flats[0].added);
    // The second flat is flat 2, which already existed, so it is updated, not added.
    QVERIFY(!outcome.flats[1].added);
    // Flats 1 and 4 are added and flat 2 is updated, which makes three.
    QCOMPARE(flatCount(), 3);
    QVERIFY(flat(3).isEmpty());

    const QVariantMap one = flat(1);
    QCOMPARE(one["adi"].toString(), QString("Şükrü"));
    QCOMPARE(one["soyadi"].toString(), QString("Öztürk"));
    // The resident's name matches the owner's for flat 1.
    QCOMPARE(one["oturan_adi"].toString(), QString("Şükrü"));
    QCOMPARE(one["oturan_soyadi"].toString(), QString("Öztürk"));
    QCOMPARE(one["blok"].toString(), QString("A"));
    QCOMPARE(one["dairesi"].toString(), QString("1"));
    QCOMPARE(one["ceptel"].toString(), QString("(532) 123 45 67"));
    QCOMPARE(one["bos_number1"].toDouble(), 1.5);
    QCOMPARE(one["bos_number2"].toDouble(), 1.5); // the criterion goes to both
    QCOMPARE(one["bos_number3"].toDouble(), 250.0);
    // Dates are stored in ISO form, whatever separator the sheet used.
    QCOMPARE(one["giris_tarihi"].toString(), QString("2024-03-05"));
    QCOMPARE(one["aciklama1"].toString(), QString("Çiçek Sokak No: 3"));

    // The existing flat takes the row's non-empty cells and keeps everything else.
    const QVariantMap two = flat(2);
    QCOMPARE(two["adi"].toString(), QString("Ayşe Nur"));
    QCOMPARE(two["soyadi"].toString(), QString("Çağlar"));
    // A resident name in the row replaces the stored "Eski Oturan".
    QCOMPARE(two["oturan_adi"].toString(), QString("İsmail"));
    QCOMPARE(two["oturan_soyadi"].toString(), QString("Işık"));
    QCOMPARE(two["blok"].toString(), QString("A"));
    QCOMPARE(two["ceptel"].toString(), QString("(544) 111 22 33"));
    QCOMPARE(two["tel1"].toString(), QString("(312) 000 00 00"));
    QCOMPARE(two["email"].toString(), QString("ayse@ornek.com.tr"));
    QCOMPARE(two["bos_number3"].toDouble(), 99.0);
    QCOMPARE(two["aciklama1"].toString(), QString("eski açıklama"));
    QCOMPARE(two["giris_tarihi"].toString(), QString("2024-02-29"));

    const QVariantMap four = flat(4);
    QCOMPARE(four["adi"].toString(), QString("Gülşen"));
    QCOMPARE(four["soyadi"].toString(), QString("Ağaoğlu"));
    QCOMPARE(four["oturan_adi"].toString(), QString("Çağrı"));
    QCOMPARE(four["oturan_soyadi"].toString(), QString("Öz"));
    QCOMPARE(four["ceptel"].toString(), QString("(216) 555 66 77"));
    QCOMPARE(four["bos_number3"].toDouble(), 300.5);
    // With no date in the row the column stays null, not an empty string.
    QVERIFY(four["giris_tarihi"].isNull());
}

void FlatImportTest::rowRange_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QList<int>>("numbers");
    // Row n holds flat n, so the numbers stored are exactly the sheet rows taken: first row 0
    // means row 1, last row 0 means to the end, a last row past the sheet is cut to the sheet, and
    // first after last takes nothing.
    QTest::newRow("both given") << 2 << 4 << QList<int>{2, 3, 4};
    QTest::newRow("first row 0 is row 1") << 0 << 2 << QList<int>{1, 2};
    QTest::newRow("last row beyond the sheet") << 5 << 999 << QList<int>{5, 6};
    QTest::newRow("no last row: to the end") << 4 << 0 << QList<int>{4, 5, 6};
    QTest::newRow("first after last") << 5 << 3 << QList<int>{};
}

void FlatImportTest::rowRange()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(QList<int>, numbers);
    QList<QStringList> rows;
    for (int n = 1; n <= 6; ++n)
        rows << QStringList{QString::number(n), "Ad" + QString::number(n), "Soyad"};
    FlatImportSettings s = threeColumns();
    s.firstRow = firstRow;
    s.lastRow = lastRow;
    FlatImportOutcome outcome;
    QVERIFY(importFlats(m_site->db(), sheetOf(rows), s, outcome));
    QList<int> stored;
    for (const QVariantList &row :
         test::readRows(m_site->db(), "SELECT sicil_kodu FROM siciltablo ORDER BY sicil_kodu"))
        stored << row[0].toInt();
    QCOMPARE(stored, numbers);
    // rangeRows counts the rows in range, for example 5 to 999 over 6 rows gives 2.
    QCOMPARE(outcome.rangeRows, numbers.size());
}

// Without name columns an import can still bring the phones of the flats there are; a new
// flat without names is not added, and a row whose name cell is empty is left out.
void FlatImportTest::updateWithoutNameColumns()
{
    // The apostrophe checks that stored text with a quote is left as it is.
    addFlat({{"sicil_kodu", 1}, {"adi", "Ali'nin"}, {"soyadi", "Kaya"}});
    // Flat 2 is not in the register and the row has no names, so it is not added and its row is
    // dropped.
    const SheetGrid sheet = sheetOf({{"1", "0505 111 22 33"}, {"2", "0505 444 55 66"}});
    FlatImportSettings s;
    s.numberColumn = 1;
    s.mobileColumn = 2;
    FlatImportOutcome outcome;
    QVERIFY(importFlats(m_site->db(), sheet, s, outcome));
    QCOMPARE(flatCount(), 1);
    QCOMPARE(flat(1)["adi"].toString(), QString("Ali'nin"));
    QCOMPARE(flat(1)["ceptel"].toString(), QString("(505) 111 22 33"));
    // Row 2 is the one dropped, the flat that would be new.
    QCOMPARE(outcome.droppedRows, QList<int>{2});

    // Mapped but empty: the row is left out and the stored names stay.
    QVERIFY(importFlats(m_site->db(), sheetOf({{"1", " ", "Yeni"}}), threeColumns(), outcome));
    // The blank first name cell does not overwrite the stored name.
    QCOMPARE(flat(1)["adi"].toString(), QString("Ali'nin"));
    // Only row 1 is listed although the same outcome was used before, so each call starts the
    // outcome afresh.
    QCOMPARE(outcome.droppedRows, QList<int>{1});
}

void FlatImportTest::sameNumberTwiceIsOneFlat()
{
    // Both rows carry number 7: the first adds the flat, the second updates it, so the last row
    // wins.
    const SheetGrid sheet = sheetOf({{"7", "Ahmet", "Kaya"}, {"7", "Mehmet", "Kaya"}});
    FlatImportOutcome outcome;
    QVERIFY(importFlats(m_site->db(), sheet, threeColumns(), outcome));
    QCOMPARE(flatCount(), 1);
    QCOMPARE(flat(7)["adi"].toString(), QString("Mehmet"));
    QVERIFY(outcome.flats[0].added);
    QVERIFY(!outcome.flats[1].added);
}

void FlatImportTest::failureLeavesEverything_data()
{
    QTest::addColumn<QStringList>("badRow");
    QTest::addColumn<QString>("message");
    QTest::newRow("no calendar date") << QStringList{"3", "Can", "Işık", "31.02.2024"}
                                      << invalidImportDateMessage(2, "31.02.2024");
    QTest::newRow("number beyond the register") << QStringList{"99999999999", "Can", "Işık"}
                                                << invalidImportNumberMessage(2, "99999999999");
}

// The flats before the bad row are not stored either, and the existing flat keeps its data.
void FlatImportTest::failureLeavesEverything()
{
    QFETCH(QStringList, badRow);
    QFETCH(QString, message);
    addFlat({{"sicil_kodu", 1}, {"adi", "Eski"}, {"soyadi", "Ad"}});
    FlatImportSettings s = threeColumns();
    s.entryDateColumn = 4;
    RecordingProgress progress;
    FlatImportOutcome outcome;
    // Row 1 would update flat 1 and set its date, row 2 fails, and row 3 is never reached.
    const Result result = importFlats(
        m_site->db(), sheetOf({{"1", "Yeni", "Ad", "01.01.2024"}, badRow, {"4", "Son", "Ad"}}), s,
        outcome, &progress);
    QVERIFY(!result);
    QCOMPARE(result.message(), message);
    QVERIFY(progress.finished);
    // Flat 1 keeps its name and gets no date, so the change from row 1 is not kept after the
    // failure.
    QCOMPARE(flatCount(), 1);
    QCOMPARE(flat(1)["adi"].toString(), QString("Eski"));
    QVERIFY(flat(1)["giris_tarihi"].isNull());
    // The outcome is emptied on failure, even for rows handled before the bad one.
    QVERIFY(outcome.flats.isEmpty());
}

void FlatImportTest::cancelLeavesEverything()
{
    RecordingProgress progress;
    // Cancels after the second step of three rows.
    progress.cancelAt = 2;
    FlatImportOutcome outcome;
    const Result result =
        importFlats(m_site->db(), sheetOf({{"1", "A", "B"}, {"2", "C", "D"}, {"3", "E", "F"}}),
                    threeColumns(), outcome, &progress);
    // A cancel is reported apart from a failure, and even the rows before it are not stored.
    QVERIFY(result.wasCancelled());
    QVERIFY(progress.finished);
    QCOMPARE(flatCount(), 0);
}

void FlatImportTest::dryRunWritesNothing()
{
    addFlat({{"sicil_kodu", 1}, {"adi", "Eski"}, {"soyadi", "Ad"}});
    FlatImportOutcome outcome;
    // The last argument, true, asks for a dry run; the outcome still says what each row would do.
    QVERIFY(importFlats(m_site->db(), sheetOf({{"1", "Yeni", "Ad"}, {"2", " Ayşe ", "Kaya"}}),
                        threeColumns(), outcome, nullptr, true));
    QCOMPARE(outcome.flats.size(), 2);
    QVERIFY(!outcome.flats[0].added);
    // Row 1 would update flat 1 and row 2 would add flat 2.
    QVERIFY(outcome.flats[1].added);
    // What would be stored, the before-store rules applied.
    QCOMPARE(outcome.flats[1].flat.text("adi"), QString("Ayşe"));
    // The name is trimmed, and the owner's name is copied to the resident when no resident column
    // is mapped.
    QCOMPARE(outcome.flats[1].flat.text("oturan_adi"), QString("Ayşe"));
    QCOMPARE(flatCount(), 1);
    // The stored flat 1 still holds its old name.
    QCOMPARE(flat(1)["adi"].toString(), QString("Eski"));
}

void FlatImportTest::missingNumberColumn_data()
{
    // Column 0 means not given; column 4 lies past the three-column sheet. Both give the same
    // message and store nothing.
    QTest::addColumn<int>("numberColumn");
    QTest::newRow("not given") << 0;
    QTest::newRow("beyond the sheet") << 4;
}

void FlatImportTest::missingNumberColumn()
{
    QFETCH(int, numberColumn);
    FlatImportSettings s = threeColumns();
    s.numberColumn = numberColumn;
    FlatImportOutcome outcome;
    const Result result = importFlats(m_site->db(), sheetOf({{"1", "A", "B"}}), s, outcome);
    QVERIFY(!result);
    QCOMPARE(result.message(), missingNumberColumnMessage());
    QCOMPARE(flatCount(), 0);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(FlatImportTest)
#include "tst_flatimport.moc"
