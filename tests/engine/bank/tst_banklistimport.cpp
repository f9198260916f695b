// Reading a bank's list into the review lines: each matching mode as it compares names and
// numbers (Turkish letters, the vacant flat that must not catch every line, the last holder of
// several named in one text), the amount columns, the rows taken, the missing-column messages
// and the settings file.
#include "TestSupport.h"
#include "bank/BankListImport.h"
#include "common/TextHelpers.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace dalvira;
using Mode = BankImportSettings::Mode;

namespace {

// Builds a register flat in block A, outer door 5, whose flat text is its number. Each full name
// is split at its last blank, so "Mehmet Ali Yılmaz" gives "Mehmet Ali" and "Yılmaz". A single
// word becomes only the surname, and an empty name gives two empty strings.
BankFlat flat(qint64 hid, int number, const QString &owner, const QString &resident,
              const QString &formerOwner = {}, const QString &formerResident = {})
{
    const auto split = [](const QString &name) {
        const int blank = int(name.lastIndexOf(QLatin1Char(' ')));
        return blank < 0 ? std::pair<QString, QString>(QString(), name)
                         : std::pair<QString, QString>(name.left(blank), name.mid(blank + 1));
    };
    BankFlat f;
    f.hid = hid;
    f.number = number;
    f.block = QStringLiteral("A");
    f.flat = QString::number(number);
    f.outerDoor = QStringLiteral("5");
    std::tie(f.ownerFirst, f.ownerLast) = split(owner);
    std::tie(f.residentFirst, f.residentLast) = split(resident);
    std::tie(f.formerOwnerFirst, f.formerOwnerLast) = split(formerOwner);
    std::tie(f.formerResidentFirst, f.formerResidentLast) = split(formerResident);
    return f;
}

// A vacant flat first, as registers often have: its empty names must catch nothing.
QList<BankFlat> registerFlats()
{
    // Only hid and number are set, so all of the flat's names are empty strings.
    BankFlat vacant;
    vacant.hid = 1;
    vacant.number = 1;
    // Flat 12 has all four holders, flat 14 has the same person as owner and resident, and flat
    // 15's owner has three words. Flat hids 2 to 4 differ from flat numbers 12 to 15.
    return {vacant,
            flat(2, 12, QStringLiteral("İsmail Şahin"), QStringLiteral("Ayşe Işık"),
                 QStringLiteral("Eski Sahip"), QStringLiteral("Eski Kiracı")),
            flat(3, 14, QStringLiteral("Ali Can"), QStringLiteral("Ali Can")),
            flat(4, 15, QStringLiteral("Mehmet Ali Yılmaz"), QStringLiteral("Zeynep Kaya"))};
}

// The grid is as wide as the longest row, and its cells are numbered from 1. Shorter rows leave
// their trailing cells unset.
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

} // namespace

class BankListImportTest : public QObject
{
    Q_OBJECT

private slots:

    // A bank's list as banks export it, in each file format: a title and headings above the
    // data, an empty line between payments, Turkish numbers, dates with a time, one signed
    // amount column. Every format gives the same review lines.
    void bankFiles_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"bank_list.xlsx", "bank_list.xls", "bank_list.ods",
                                 "bank_list_semicolon_cp1254.csv", "bank_list_comma_utf8.csv"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // The column numbers follow the fixtures' shared layout, with the signed amount in column 3
    // and the data starting at sheet row 5.
    void bankFiles()
    {
        QFETCH(QString, file);
        SheetGrid sheet;
        const Result read = SheetReader::read(test::fixturePath(file), sheet);
        QVERIFY2(read.ok(), qPrintable(read.message()));
        BankImportSettings settings;
        settings.dateColumn = 1;
        settings.descriptionColumn = 2;
        settings.incomeColumn = 3;
        settings.numberColumn = 5;
        settings.nameColumn = 6;
        settings.firstRow = 5;
        settings.lastRow = 50; // cut to the sheet
        settings.amountInOneColumn = true;
        const auto review = buildBankReview(sheet, settings, registerFlats());
        QVERIFY2(review.ok(), qPrintable(review.message()));
        const QList<BankReviewRow> &rows = review.value();
        // Rows 5-9 and the sheet's empty last row.
        QCOMPARE(rows.size(), 6);
        struct Expected
        {
            const char *date, *flat, *name;
            double income, expense;
        };
        const Expected expected[] = {
            {"05.03.2024", "12", "İsmail Şahin", 1250, 0}, {"", "", "", 0, 0},
            {"06.03.2024", "12", "Ayşe Işık", 750.5, 0},   {"07.03.2024", "", "", 0, 3000},
            {"08.03.2024", "", "Şükrü İnce", 1234.56, 0},
        };
        // The row with no date is the empty line between payments and keeps every field empty.
        // "Şükrü İnce" matches no flat, so the sheet's name stays and the flat stays empty. The
        // 3000 row shows that a single signed amount can land in the expense column.
        for (int i = 0; i < 5; ++i) {
            const BankReviewRow &row = rows.at(i);
            const Expected &e = expected[i];
            QCOMPARE(row.date, QString::fromUtf8(e.date));
            QCOMPARE(row.flatNumber, QString::fromUtf8(e.flat));
            QCOMPARE(row.name, QString::fromUtf8(e.name));
            // Amounts are compared as numbers, not text, so the check does not depend on how each
            // file format writes them.
            QCOMPARE(parseAmount(row.income), e.income);
            QCOMPARE(parseAmount(row.expense), e.expense);
        }
        // The description is kept as the sheet gives it, Turkish capitals included.
        QCOMPARE(rows.at(0).description, QStringLiteral("EFT İSMAİL ŞAHİN MART AİDATI"));
    }
    void matching_data()
    {
        // The mode is BankImportSettings::Mode as an int. number, name and surname fill sheet
        // columns 1 to 3. flatNumber, holder and match are what the review line must show. In
        // modes 1 and later with two name columns, the name and surname are prefixes matched
        // without regard to case, as "ismail" and "ŞAH" find İsmail Şahin.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("oneName");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("flatNumber");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<int>("match");

        const int none = int(BankMatch::None);
        // Mode 0: the holder's name inside the text, after Turkish lower-casing.
        QTest::newRow("text: owner, Turkish capitals")
            << 0 << true << ""
            << "HAVALE İSMAİL ŞAHİN AİDAT"
            << ""
            << "12"
            << "İsmail Şahin" << int(BankMatch::DescriptionOwner);
        QTest::newRow("text: resident wins in the same flat")
            << 0 << true << ""
            << "ismail şahin ve ayşe ışık"
            << ""
            << "12"
            << "Ayşe Işık" << int(BankMatch::DescriptionResident);
        // Zeynep Kaya comes first in the text yet wins over Ali Can. Her flat 15 comes after flat
        // 14 in registerFlats, so the register's order decides, not the position in the text.
        QTest::newRow("text: the later flat of two wins")
            << 0 << true << ""
            << "Zeynep Kaya için Ali Can ödedi"
            << ""
            << "15"
            << "Zeynep Kaya" << int(BankMatch::DescriptionResident);
        // "AYSE ISIK" has no Turkish letters, so it does not match Ayşe Işık. With no match, the
        // holder shown is the name column's text, which in mode 0 is also the description.
        QTest::newRow("text: a dotted i is not a dotless one") << 0 << true << ""
                                                               << "AYSE ISIK"
                                                               << ""
                                                               << ""
                                                               << "AYSE ISIK" << none;
        // If the vacant flat's empty names counted as contained in any text, this line would be
        // booked on flat 1.
        QTest::newRow("text: nobody named, the vacant flat catches nothing")
            << 0 << true << ""
            << "EFT ODEME MART"
            << ""
            << ""
            << "EFT ODEME MART" << none;

        // Mode 1: names beginning with the line's, owners before residents.
        QTest::newRow("name: two columns, owner") << 1 << false << ""
                                                  << "ismail"
                                                  << "ŞAH"
                                                  << "12"
                                                  << "İsmail Şahin" << int(BankMatch::NameOwner);
        QTest::newRow("name: one column, resident")
            << 1 << true << ""
            << "Zeynep Kaya"
            << ""
            << "15"
            << "Zeynep Kaya" << int(BankMatch::NameResident);
        // The blanks around the name are trimmed, and the name is split like the flat helper's,
        // "Mehmet Ali" plus "Yılmaz".
        QTest::newRow("name: three words split after the second")
            << 1 << true << ""
            << " Mehmet Ali Yılmaz "
            << ""
            << "15"
            << "Mehmet Ali Yılmaz" << int(BankMatch::NameOwner);
        // One word is taken as the surname, "Can". Flat 14's owner and resident are both Ali Can,
        // and the owner is checked first.
        QTest::newRow("name: one word is the surname") << 1 << true << ""
                                                       << "Can"
                                                       << ""
                                                       << "14"
                                                       << "Ali Can" << int(BankMatch::NameOwner);
        // With no match, the holder is the sheet's name and surname joined by a blank. Two empty
        // cells give " ".
        QTest::newRow("name: empty, no flat") << 1 << false << ""
                                              << ""
                                              << ""
                                              << ""
                                              << " " << none;
        QTest::newRow("name: unknown keeps the sheet's") << 1 << false << ""
                                                         << "Veli"
                                                         << "Demir"
                                                         << ""
                                                         << "Veli Demir" << none;

        // Modes 2 to 5: the number, booked on the mode's holder.
        QTest::newRow("number: owner") << 2 << false << "12"
                                       << "x"
                                       << "y"
                                       << "12"
                                       << "İsmail Şahin" << int(BankMatch::Number);
        QTest::newRow("number: resident") << 3 << false << "12"
                                          << "x"
                                          << "y"
                                          << "12"
                                          << "Ayşe Işık" << int(BankMatch::Number);
        QTest::newRow("number: former owner") << 4 << false << "12"
                                              << "x"
                                              << "y"
                                              << "12"
                                              << "Eski Sahip" << int(BankMatch::Number);
        QTest::newRow("number: former resident") << 5 << false << "12"
                                                 << "x"
                                                 << "y"
                                                 << "12"
                                                 << "Eski Kiracı" << int(BankMatch::Number);
        // In a number mode, an unknown number ends the search: Ali Can is not looked up by name,
        // though he would match flat 14.
        QTest::newRow("number: unknown, no name search") << 2 << false << "99"
                                                         << "Ali"
                                                         << "Can"
                                                         << ""
                                                         << "Ali Can" << none;
        // An empty number falls back to matching by name, which then reports a name match, not a
        // number match.
        QTest::newRow("number: empty, the name decides") << 2 << false << ""
                                                         << "Ali"
                                                         << "Can"
                                                         << "14"
                                                         << "Ali Can" << int(BankMatch::NameOwner);
    }
    // The single sheet row carries a date with a time, and the review line keeps only
    // "05.03.2024". The income text "1.250,50" is passed through unchanged. A nonzero hid must go
    // together with a found flat.
    void matching()
    {
        QFETCH(int, mode);
        QFETCH(bool, oneName);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(QString, flatNumber);
        QFETCH(QString, holder);
        QFETCH(int, match);

        const SheetGrid sheet = sheetOf({{number, name, surname, QStringLiteral("05.03.2024 10:42"),
                                          QStringLiteral("1.250,50"), QStringLiteral("açıklama")}});
        BankImportSettings s;
        s.mode = Mode(mode);
        s.nameInOneColumn = oneName;
        s.numberColumn = 1;
        s.nameColumn = 2;
        // 0 means the column is not given.
        s.surnameColumn = oneName ? 0 : 3;
        s.dateColumn = 4;
        s.incomeColumn = 5;
        // In mode 0 the name column also serves as the description column, so the text search runs
        // over the name cell.
        s.descriptionColumn = mode == 0 ? 2 : 6;
        s.firstRow = 1;
        s.lastRow = 1;
        const ResultOf<QList<BankReviewRow>> review = buildBankReview(sheet, s, registerFlats());
        QVERIFY(review.ok());
        QCOMPARE(review->size(), 1);
        const BankReviewRow &row = review->first();
        QCOMPARE(row.flatNumber, flatNumber);
        QCOMPARE(row.name, holder);
        QCOMPARE(int(row.match), match);
        QCOMPARE(row.hid != 0, !flatNumber.isEmpty());
        QCOMPARE(row.date, QStringLiteral("05.03.2024"));
        QCOMPARE(row.income, QStringLiteral("1.250,50"));
    }

    // Name mode with separate income and expense columns, and the heading row skipped by firstRow
    // 2. lastRow 50 is cut to the sheet's five rows, which leaves four lines. Traced here: "-150"
    // with no expense becomes expense "150", and two empty cells give expense "0". 90 and 90 give
    // only income "90", and 200 and 75 stay as they are.
    void amountsAndRows()
    {
        const SheetGrid sheet = sheetOf({{"Ad", "Tutar", "İkinci"},
                                         {"Ali Can", "-150", ""},
                                         {"Ali Can", "200", "75"},
                                         {"Ali Can", "", ""},
                                         {"Ali Can", "90", "90"}});
        BankImportSettings s;
        s.mode = Mode::Name;
        s.nameInOneColumn = true;
        s.nameColumn = 1;
        s.incomeColumn = 2;
        s.expenseColumn = 3;
        s.firstRow = 2;
        s.lastRow = 50; // cut to the sheet
        ResultOf<QList<BankReviewRow>> review = buildBankReview(sheet, s, registerFlats());
        QVERIFY(review.ok());
        QCOMPARE(review->size(), 4);
        const QList<std::pair<QString, QString>> amounts{
            {"", "150"}, {"200", "75"}, {"", "0"}, {"90", ""}};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(review->at(i).income, amounts[i].first);
            QCOMPARE(review->at(i).expense, amounts[i].second);
        }

        // Mode 0 with one signed column; without it the second column always fills "Gider".
        s.mode = Mode::Description;
        // With one signed column the second column is ignored, so row 3's "75" does not reach the
        // expense.
        s.amountInOneColumn = true;
        review = buildBankReview(sheet, s, registerFlats());
        QCOMPARE(review->at(1).expense, QString());
        // Without it, row 3 keeps "75". In this mode row 2's "-150" leaves its expense at "0", not
        // "150" as in Name mode.
        s.amountInOneColumn = false;
        review = buildBankReview(sheet, s, registerFlats());
        QCOMPARE(review->at(1).expense, QStringLiteral("75"));
        QCOMPARE(review->at(0).expense, QStringLiteral("0"));

        // No first row given: from the first sheet row, never the numbering row. A last row
        // before the first takes nothing.
        s.firstRow = 0;
        // firstRow 0 starts at sheet row 1, so the heading row itself becomes a line with "Ad" as
        // the name.
        s.lastRow = 1;
        review = buildBankReview(sheet, s, registerFlats());
        QCOMPARE(review->size(), 1);
        QCOMPARE(review->first().name, QStringLiteral("Ad"));
        // A last row before the first gives an empty list, not an error.
        s.firstRow = 3;
        s.lastRow = 2;
        QCOMPARE(buildBankReview(sheet, s, registerFlats())->size(), 0);
    }

    // An empty message means the build must succeed. Otherwise it must fail with exactly that
    // message, before any row is read.
    void missingColumns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("oneName");
        QTest::addColumn<int>("nameColumn");
        QTest::addColumn<int>("descriptionColumn");
        QTest::addColumn<QString>("message");
        QTest::newRow("text without name or description")
            << 0 << false << 0 << 0 << bankMissingDescriptionMessage();
        // A column past the sheet's two columns counts as missing, the same as column 0.
        QTest::newRow("text, a description beyond the sheet")
            << 0 << false << 0 << 9 << bankMissingDescriptionMessage();
        QTest::newRow("one name column not given")
            << 1 << true << 0 << 1 << bankMissingNameMessage();
        // In a number mode with two name columns, giving neither the name nor the surname column
        // is refused.
        QTest::newRow("neither name nor surname")
            << 2 << false << 0 << 1 << bankMissingNameAndSurnameMessage();
        QTest::newRow("text with the description only") << 0 << false << 0 << 1 << QString();
    }
    void missingColumns()
    {
        QFETCH(int, mode);
        QFETCH(bool, oneName);
        QFETCH(int, nameColumn);
        QFETCH(int, descriptionColumn);
        QFETCH(QString, message);
        // The sheet has two columns, with the text in column 1 and the amount in column 2.
        const SheetGrid sheet = sheetOf({{"Havale Ali Can", "100"}});
        BankImportSettings s;
        s.mode = Mode(mode);
        s.nameInOneColumn = oneName;
        s.nameColumn = nameColumn;
        s.descriptionColumn = descriptionColumn;
        s.incomeColumn = 2;
        s.firstRow = 1;
        s.lastRow = 1;
        const ResultOf<QList<BankReviewRow>> review = buildBankReview(sheet, s, registerFlats());
        if (message.isEmpty()) {
            QVERIFY(review.ok());
            // The description column serves as the name: Ali Can is found in it.
            QCOMPARE(review->first().flatNumber, QStringLiteral("14"));
            QCOMPARE(review->first().description, QStringLiteral("Havale Ali Can"));
        } else {
            QVERIFY(!review.ok());
            QCOMPARE(review.message(), message);
        }
    }

    // Checks the file itself, not only the round trip. A renamed key or changed stored value fails
    // here even if loading still agreed with saving.
    void settingsSurviveARestart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("BankaAyar.ini"));
        // A file that does not exist yet loads as the default settings.
        QCOMPARE(loadBankImportSettings(path), BankImportSettings());
        BankImportSettings s;
        s.numberColumn = 1;
        s.descriptionColumn = 7;
        s.incomeColumn = 4;
        s.dateColumn = 2;
        s.nameColumn = 3;
        s.firstRow = 5;
        s.lastRow = 120;
        s.amountInOneColumn = true;
        QVERIFY(saveBankImportSettings(path, s));
        QCOMPARE(loadBankImportSettings(path), s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("[ExcelAyar]")));
        QVERIFY(text.contains(QStringLiteral("adsoyadCheck=2")));
        // amountInOneColumn set to true is stored as 1.
        QVERIFY(text.contains(QStringLiteral("tutarCheck=1")));
    }
};

QTEST_GUILESS_MAIN(BankListImportTest)
#include "tst_banklistimport.moc"
