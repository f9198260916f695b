#include "common/TextHelpers.h"

#include <QTest>
#include <cmath>

using namespace dalvira;

// Lets QTest::addColumn and QFETCH carry the outcome enum.
Q_DECLARE_METATYPE(DateCompletion::Outcome)

class TextHelpersTest : public QObject
{
    Q_OBJECT

private slots:
    void parseAmount_data();
    void parseAmount();
    void parseAmountOtherSeparator();
    void parseDigits_data();
    void parseDigits();
    void isDateText_data();
    void isDateText();
    void turkishLower_data();
    void turkishLower();
    void turkishLowerSearch();
    void completeDateText_data();
    void completeDateText();
    void findChoice_data();
    void findChoice();
};

// Exact comparison: the helpers convert the kept digits exactly, so no tolerance is needed,
// and a negative zero must be told apart from zero.
static void compareExact(double actual, double expected)
{
    // The == check alone treats -0 and +0 as equal, so the sign bits are compared as well.
    QVERIFY2(actual == expected && std::signbit(actual) == std::signbit(expected),
             qPrintable(QStringLiteral("actual %1, expected %2")
                            .arg(actual, 0, 'g', 17)
                            .arg(expected, 0, 'g', 17)));
}

void TextHelpersTest::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Only digits count, and a comma is the default decimal separator; dots, blanks and letters
    // are dropped.
    QTest::newRow("thousands and currency") << "1.234,56 TL" << 1234.56;
    QTest::newRow("negative") << "-12,5" << -12.5;
    QTest::newRow("plus sign") << "+7,25" << 7.25;
    // A sign counts only as the very first character: "12-5" reads 125, and " -5" reads 5.
    QTest::newRow("minus inside is dropped") << "12-5" << 125.0;
    QTest::newRow("sign after a blank is dropped") << " -5" << 5.0;
    // Text with no digits reads as 0, whatever signs or separators it holds.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    QTest::newRow("lone plus") << "+" << 0.0;
    QTest::newRow("lone separator") << "," << 0.0;
    QTest::newRow("sign and separator") << "-," << 0.0;
    QTest::newRow("letters only") << "TL" << 0.0;
    // "-0,00" must give a positive zero, not -0.
    QTest::newRow("negative zero reads zero") << "-0,00" << 0.0;
    QTest::newRow("leading separator") << ",5" << 0.5;
    QTest::newRow("trailing separator") << "12," << 12.0;
    // Only the first separator marks the decimals, and later ones are dropped: "1,2,3" gives 1.23,
    // and "-1.000,25,7" gives -1000.257.
    QTest::newRow("later separators dropped") << "1,2,3" << 1.23;
    QTest::newRow("later separators dropped, negative") << "-1.000,25,7" << -1000.257;
    QTest::newRow("more than two decimals kept") << "12,345" << 12.345;
    QTest::newRow("blanks as groups") << "1 234 567,89" << 1234567.89;
    // A dot is ignored like any other non-digit, so "1.5" reads as 15.
    QTest::newRow("dot is no decimal point") << "1.5" << 15.0;
    QTest::newRow("large") << "123.456.789.012,34" << 123456789012.34;
}

void TextHelpersTest::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    compareExact(dalvira::parseAmount(text), expected);
}

void TextHelpersTest::parseAmountOtherSeparator()
{
    // Passing '.' as the separator swaps the roles, and commas are then dropped like any other
    // non-digit.
    compareExact(dalvira::parseAmount(QStringLiteral("1,234.56"), QLatin1Char('.')), 1234.56);
    compareExact(dalvira::parseAmount(QStringLiteral("."), QLatin1Char('.')), 0.0);
    compareExact(dalvira::parseAmount(QStringLiteral("-3.5.1"), QLatin1Char('.')), -3.51);
}

void TextHelpersTest::parseDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    // Every non-digit, separators included, is dropped, and the remaining digits are read as one
    // whole number.
    QTest::newRow("date text") << "05.03.2024" << 5032024.0;
    QTest::newRow("separator dropped too") << "12,50" << 1250.0;
    QTest::newRow("negative") << "-12" << -12.0;
    QTest::newRow("minus inside dropped") << "1-2" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("lone minus") << "-" << 0.0;
    // A minus sign before zero still gives a positive zero.
    QTest::newRow("minus zero") << "-0" << 0.0;
    QTest::newRow("beyond int") << "9999999999" << 9999999999.0;
    // Fifteen digits still convert exactly.
    QTest::newRow("fifteen digits exact") << "123456789012345" << 123456789012345.0;
    QTest::newRow("fifteen nines exact") << "999.999.999.999.999" << 999999999999999.0;
}

void TextHelpersTest::parseDigits()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    compareExact(dalvira::parseDigits(text), expected);
}

void TextHelpersTest::isDateText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");

    // Needs exactly two digits for the day, two for the month and four for the year, with dots
    // between them, and the date must exist in the calendar, leap days included.
    QTest::newRow("plain") << "05.03.2024" << true;
    QTest::newRow("leap day") << "29.02.2024" << true;
    QTest::newRow("no leap day") << "29.02.2023" << false;
    QTest::newRow("31st of April") << "31.04.2024" << false;
    QTest::newRow("31st of February") << "31.02.2024" << false;
    QTest::newRow("day zero") << "00.01.2024" << false;
    QTest::newRow("month thirteen") << "01.13.2024" << false;
    QTest::newRow("year zero") << "01.01.0000" << false;
    // Text after the ten date characters is allowed, so a time may follow.
    QTest::newRow("time after the date") << "05.03.2024 10:00" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("short") << "05.03.202" << false;
    QTest::newRow("letters") << "ab.cd.efgh" << false;
    // Blanks, underscores or a sign inside the ten characters make the text no date.
    QTest::newRow("blank in the day") << " 5.03.2024" << false;
    QTest::newRow("mask blanks") << "__.__.____" << false;
    QTest::newRow("sign in the year") << "05.03.+024" << false;
}

void TextHelpersTest::isDateText()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(dalvira::isDateText(text), expected);
}

void TextHelpersTest::turkishLower_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("dotless and dotted I, trimmed") << "  IŞIK İNCE  "
                                                   << "ışık ince";
    QTest::newRow("Turkish capitals") << "ÇĞÖŞÜ"
                                      << "çğöşü";
    QTest::newRow("ASCII capitals") << "ABC xyz 12"
                                    << "abc xyz 12";
    // Capitals other than ASCII and the Turkish ones are left as they are.
    QTest::newRow("other letters unchanged") << "ÄÉÑ"
                                             << "ÄÉÑ";
    QTest::newRow("small letters unchanged") << "ı i ç"
                                             << "ı i ç";
    QTest::newRow("tabs and line breaks trimmed") << "\tAli\n"
                                                  << "ali";
    QTest::newRow("empty") << ""
                           << "";
}

void TextHelpersTest::turkishLower()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(dalvira::turkishLower(text), expected);
}

// A name search compares the folded forms: "ışık" finds "IŞIK" but "isik" does not, because
// the capital I is dotless in Turkish.
void TextHelpersTest::turkishLowerSearch()
{
    const QString name = dalvira::turkishLower(QStringLiteral("Ahmet IŞIKLI"));
    QVERIFY(name.contains(dalvira::turkishLower(QStringLiteral("ışık"))));
    QVERIFY(name.contains(dalvira::turkishLower(QStringLiteral(" IŞIK "))));
    QVERIFY(!name.contains(dalvira::turkishLower(QStringLiteral("isik"))));
    // İ folds to the dotted i, so "ince" is found.
    QVERIFY(dalvira::turkishLower(QStringLiteral("İNCE")).contains(QStringLiteral("ince")));
}

void TextHelpersTest::completeDateText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("defaultYear");
    QTest::addColumn<DateCompletion::Outcome>("outcome");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    using O = DateCompletion::Outcome;
    const QString bad = QStringLiteral(" tarih girişiniz uygun değil!");

    // Blanks, whether spaces or underscores, count as empty. Day and month are padded to two
    // digits, and a two-digit year 24 becomes 2024.
    QTest::newRow("space blanks") << "5 .3 .24  " << 2023 << O::Completed << "05.03.2024"
                                  << "";
    QTest::newRow("underscore blanks") << "5_.3_.24__" << 2023 << O::Completed << "05.03.2024"
                                       << "";
    QTest::newRow("blanks left out") << "5.3.24" << 2023 << O::Completed << "05.03.2024"
                                     << "";
    QTest::newRow("complete already") << "05.03.2024" << 2023 << O::Completed << "05.03.2024"
                                      << "";
    // A blank before a digit is dropped, and the digit is padded.
    QTest::newRow("blank before the digit") << " 5. 3.2024" << 2023 << O::Completed << "05.03.2024"
                                            << "";
    // An empty year takes defaultYear.
    QTest::newRow("no year takes the default")
        << "05.03.    " << 2023 << O::Completed << "05.03.2023"
        << "";
    QTest::newRow("no year, blanks left out") << "5.3." << 2031 << O::Completed << "05.03.2031"
                                              << "";
    // A one-digit year 7 gives 2007, and a three-digit 999 gives 1999.
    QTest::newRow("one-digit year") << "05.03.7   " << 2023 << O::Completed << "05.03.2007"
                                    << "";
    QTest::newRow("three-digit year") << "05.03.999 " << 2023 << O::Completed << "05.03.1999"
                                      << "";
    // Years from 1905 through 2999 are accepted.
    QTest::newRow("first accepted year") << "01.01.1905" << 2023 << O::Completed << "01.01.1905"
                                         << "";
    QTest::newRow("last accepted year") << "31.12.2999" << 2023 << O::Completed << "31.12.2999"
                                        << "";
    // Day and month are checked apart; the calendar check is isDateText's business.
    QTest::newRow("31st of February passes") << "31.02.2024" << 2023 << O::Completed << "31.02.2024"
                                             << "";

    // A field with no digits comes back as it was, with no message.
    QTest::newRow("empty mask") << "  .  .    " << 2023 << O::Unchanged << "  .  .    "
                                << "";
    QTest::newRow("empty underscore mask") << "__.__.____" << 2023 << O::Unchanged << "__.__.____"
                                           << "";
    QTest::newRow("empty text") << "" << 2023 << O::Unchanged << ""
                                << "";
    QTest::newRow("only the dots") << ".." << 2023 << O::Unchanged << ".."
                                   << "";

    // A refused field keeps its text as typed, and the message quotes the date followed by the
    // fixed suffix.
    QTest::newRow("month thirteen") << "31.13.2024" << 2023 << O::Refused << "31.13.2024"
                                    << "\"31.13.2024\"" + bad;
    QTest::newRow("day thirty-two") << "32.01.2024" << 2023 << O::Refused << "32.01.2024"
                                    << "\"32.01.2024\"" + bad;
    QTest::newRow("day zero") << "00.01.2024" << 2023 << O::Refused << "00.01.2024"
                              << "\"00.01.2024\"" + bad;
    QTest::newRow("year before 1905") << "01.01.1904" << 2023 << O::Refused << "01.01.1904"
                                      << "\"01.01.1904\"" + bad;
    QTest::newRow("year 3000") << "01.01.3000" << 2023 << O::Refused << "01.01.3000"
                               << "\"01.01.3000\"" + bad;
    // The quoted date shows the parts as completed: "5 .13.24" is quoted as "05.13.2024".
    QTest::newRow("completed parts in the message")
        << "5 .13.24  " << 2023 << O::Refused << "5 .13.24  "
        << "\"05.13.2024\"" + bad;
    // A missing day or month is refused rather than filled in, and the quote leaves that part
    // empty.
    QTest::newRow("day only") << "05.  .    " << 2023 << O::Refused << "05.  .    "
                              << "\"05..\"" + bad;
    QTest::newRow("no day") << "  .03.2024" << 2023 << O::Refused << "  .03.2024"
                            << "\".03.2024\"" + bad;
    QTest::newRow("letters") << "ab.03.2024" << 2023 << O::Refused << "ab.03.2024"
                             << "\"ab.03.2024\"" + bad;
    // A three-digit day is refused and quoted unpadded, while the month is still padded.
    QTest::newRow("three-digit day") << "005.3.2024" << 2023 << O::Refused << "005.3.2024"
                                     << "\"005.03.2024\"" + bad;
    // The default year is range-checked too: 1800 is refused.
    QTest::newRow("bad default year") << "05.03." << 1800 << O::Refused << "05.03."
                                      << "\"05.03.1800\"" + bad;
}

void TextHelpersTest::completeDateText()
{
    QFETCH(QString, field);
    QFETCH(int, defaultYear);
    QFETCH(DateCompletion::Outcome, outcome);
    QFETCH(QString, text);
    QFETCH(QString, message);

    // The outcome, the text and the message must all match the row.
    const DateCompletion c = dalvira::completeDateText(field, defaultYear);
    QCOMPARE(c.outcome, outcome);
    QCOMPARE(c.text, text);
    QCOMPARE(c.message, message);
}

void TextHelpersTest::findChoice_data()
{
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // empty: no entry
    const auto row = [](const char *name, const QStringList &choices, const char *typed,
                        const char *found) {
        QTest::newRow(name) << choices << QString::fromUtf8(typed) << QString::fromUtf8(found);
    };
    const QStringList currencies = {"TL", "USD", "EURO", "Hepsi"};
    const QStringList types = {"Hepsi", "Aidat", "Isıtma", "İkmal", "Yakıt", "Çevre Düzeni"};

    // An entry matches only when the whole trimmed text agrees with it, ignoring case; a prefix
    // never matches.
    row("exact", currencies, "USD", "USD");
    row("ASCII lower case", currencies, "usd", "USD");
    row("blanks around", currencies, " Euro ", "EURO");
    row("Hepsi in capitals, Turkish İ", currencies, "HEPSİ", "Hepsi");
    row("Hepsi in capitals, ASCII I", currencies, "HEPSI", "Hepsi");
    row("a prefix is not an entry", currencies, "EUR", "");
    row("empty", currencies, "", "");
    row("Turkish capital İ for i", types, "AİDAT", "Aidat");
    row("ASCII capital I for i", types, "AIDAT", "Aidat");
    // Unlike turkishLower, any of I, ı, İ and i stands for any other, so "aıdat" and "AIDAT" both
    // find Aidat.
    row("dotless ı for i", types, "aıdat", "Aidat");
    row("ASCII I for ı", types, "ISITMA", "Isıtma");
    row("ASCII i for ı", types, "isitma", "Isıtma");
    row("i for İ", types, "ikmal", "İkmal");
    row("ASCII I for İ", types, "IKMAL", "İkmal");
    row("Turkish capitals", types, "ÇEVRE DÜZENİ", "Çevre Düzeni");
    row("ı in capitals", types, "YAKIT", "Yakıt");
    // Folding stops at case: another letter is another word.
    row("s is not ş", types, "Cevre Duzeni", "");
    row("unknown", types, "Su", "");
    const QStringList twins = {"usd", "USD"};
    // When several entries fold to the same text, an exact match picks one; otherwise none is
    // returned.
    row("twins, one typed exactly", twins, "usd", "usd");
    row("twins, neither typed exactly", twins, "Usd", "");
}

void TextHelpersTest::findChoice()
{
    QFETCH(QStringList, choices);
    QFETCH(QString, typed);
    QFETCH(QString, found);
    // value_or turns "no entry" into the empty string that the table uses for it.
    QCOMPARE(dalvira::findChoice(choices, typed).value_or(QString()), found);
}

QTEST_APPLESS_MAIN(TextHelpersTest)
#include "tst_texthelpers.moc"
