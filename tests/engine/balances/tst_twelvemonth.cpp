// The twelve-month dues report: its window, the month a movement falls in, the four kinds and
// the currency restriction on a small site, the search, and the export's totals per currency.
#include "LibreOfficeSheets.h"
#include "balances/twelve/TwelveMonthReport.h"
#include "balances/twelve/TwelveMonthSheet.h"
#include "spreadsheet/SheetReader.h"
#include "storage/Sql.h"
#include "tst_twelvemonth_site.h"

#include <QtTest>
#include <memory>

using namespace dalvira;

namespace {

QDate d(int day, int month, int year)
{
    // Takes the day first, so test dates read the way the reports print them: d(15, 3, 2025) is
    // 15.03.2025.
    return QDate(year, month, day);
}

// "flat|name|currency|type|carry-over|balance" of every row, names as the row's label shows.
QStringList describe(const TwelveMonthReport &report)
{
    QStringList lines;
    for (const TwelveMonthRow &r : report.rows) {
        QString name = r.holder;
        // Holder kinds show the movement's account-holder name; flat kinds show owner and resident
        // joined by "/".
        if (!isTwelveMonthHolderKind(report.kind))
            name = r.owner + QLatin1Char('/') + r.resident;
        lines << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(r.flatNumber)
                     .arg(name, r.currency, r.type, r.carryOver().toText(), r.balance().toText());
    }
    return lines;
}

} // namespace

class TwelveMonthTest : public QObject
{
    Q_OBJECT

private:
    // Built in initTestCase and shared by every slot.
    std::unique_ptr<test::TwelveMonthSite> m_site;

    // Builds a report of the given kind at the given date; an empty currency means all currencies.
    TwelveMonthReport build(TwelveMonthKind kind, const QDate &date, const QString &currency = {})
    {
        return m_site->report(kind, date, currency);
    }

private slots:
    void initTestCase();
    void period_data();
    void period();
    void periodMatchesThe360DayRule();
    void monthOfAMovement();
    void kindsAndCurrency_data();
    void kindsAndCurrency();
    void captionsFollowTheWindow();
    void search_data();
    void search();
    void exportTotalsPerCurrency();
    void exportSingleCurrency();
    void kindFromText();
};

void TwelveMonthTest::initTestCase()
{
    m_site = std::make_unique<test::TwelveMonthSite>();
    QVERIFY(m_site->ready());
    m_site->flat(1, QStringLiteral("Ali"), QStringLiteral("Veli"), QStringLiteral("Can"),
                 QStringLiteral("Işık"));
    m_site->flat(2, QStringLiteral("Ayşe"), QStringLiteral("Öz"), QString(), QString());
    // Flat 1: the owner's dues and the resident's water, in TL; flat 2 in USD.
    const QString ali = QStringLiteral("Ali Veli");
    // At report date 15 March 2025 the window runs April 2024 to March 2025, and carry-over ends
    // 31 March 2024, so this 100 is carry-over only.
    m_site->move(1, ali, d(31, 3, 2024), 100, 0);   // the day before month 1
    m_site->move(1, ali, d(1, 4, 2024), 200, 0);    // on the first day of month 1
    // 0,125 is 12,5 kuruş. Each movement is rounded on its own, half to even, to 12 kuruş, so
    // May's debit is 24 kuruş rather than 25.
    m_site->move(1, ali, d(10, 5, 2024), 0.125, 0); // halves to even: 0,12
    m_site->move(1, ali, d(20, 5, 2024), 0.125, 0); // and 0,12 again
    m_site->move(1, ali, d(15, 6, 2024), 0, 50);    // month 3
    // The window ends on the account date, the last day of the report month, so a movement after
    // the report date but inside that month still counts.
    m_site->move(1, ali, d(31, 3, 2025), 0, 30);    // after 15 March, still month 12
    m_site->move(1, ali, d(1, 4, 2025), 999, 0);    // after the window
    // Same flat, but a different holder and income type "Su". This gives separate rows in the
    // holder and typed kinds and is merged in the plain flat kind.
    m_site->move(1, QStringLiteral("Can Işık"), d(2, 1, 2025), 40, 10, QStringLiteral("TL"),
                 QStringLiteral("Su"));
    // Dated before the window, so all of flat 2's 300 USD is carry-over.
    m_site->move(2, QStringLiteral("Ayşe Öz"), d(1, 1, 2024), 300, 0, QStringLiteral("USD"));
    m_site->move(2, QStringLiteral("Ayşe Öz"), d(28, 2, 2025), 0, 100, QStringLiteral("USD"));
    // A movement of a flat the register does not know: only the holder kinds list it.
    m_site->move(9, QStringLiteral("Eski Üye"), d(1, 6, 2024), 5, 0);
}

void TwelveMonthTest::period_data()
{
    QTest::addColumn<QDate>("reportDate");
    QTest::addColumn<QDate>("accountDate");
    QTest::addColumn<QDate>("firstDay");
    QTest::addColumn<QDate>("carryOver");

    // The account date is the report month's last day. The window starts on the first of the month
    // eleven months earlier, and carry-over ends the day before that. Mid March 2025 gives
    // 31.03.2025, 01.04.2024 and 31.03.2024.
    QTest::newRow("mid March") << d(15, 3, 2025) << d(31, 3, 2025) << d(1, 4, 2024)
                               << d(31, 3, 2024);
    // In a leap February the account date is the 29th. A year later, the carry-over date is that
    // 29th.
    QTest::newRow("February of a leap year")
        << d(10, 2, 2024) << d(29, 2, 2024) << d(1, 3, 2023) << d(28, 2, 2023);
    QTest::newRow("February after a leap year")
        << d(15, 2, 2025) << d(28, 2, 2025) << d(1, 3, 2024) << d(29, 2, 2024);
    QTest::newRow("last day of December")
        << d(31, 12, 2024) << d(31, 12, 2024) << d(1, 1, 2024) << d(31, 12, 2023);
    QTest::newRow("first day of January")
        << d(1, 1, 2025) << d(31, 1, 2025) << d(1, 2, 2024) << d(31, 1, 2024);
}

void TwelveMonthTest::period()
{
    QFETCH(QDate, reportDate);
    QFETCH(QDate, accountDate);
    QFETCH(QDate, firstDay);
    QFETCH(QDate, carryOver);
    const TwelveMonthPeriod w = twelveMonthPeriod(reportDate);
    QCOMPARE(w.accountDate, accountDate);
    QCOMPARE(w.firstDay, firstDay);
    QCOMPARE(w.carryOverDate, carryOver);
    // Month 12 is the report's own month.
    QCOMPARE(w.monthStart(11), QDate(reportDate.year(), reportDate.month(), 1));
}

// Month 1 is the month holding the day 360 days before the 28th of the report's month.
void TwelveMonthTest::periodMatchesThe360DayRule()
{
    // Tries each month from January 1999 to December 2040, with its last day as the report date.
    // For March 2025: 28.03.2025 less 360 days is 02.04.2024, so month 1 is April 2024, as in the
    // "mid March" row.
    for (QDate month = d(1, 1, 1999); month < d(1, 1, 2041); month = month.addMonths(1)) {
        const QDate back = QDate(month.year(), month.month(), 28).addDays(-360);
        const TwelveMonthPeriod w = twelveMonthPeriod(month.addDays(month.daysInMonth() - 1));
        QCOMPARE(w.firstDay, QDate(back.year(), back.month(), 1));
    }
}

void TwelveMonthTest::monthOfAMovement()
{
    const TwelveMonthReport report = build(TwelveMonthKind::TypedDetail, d(15, 3, 2025));
    // Only one TypedDetail row has holder "Ali Veli", because the water belongs to Can Işık's row,
    // so the loop finds that row.
    const TwelveMonthRow *ali = nullptr;
    for (const TwelveMonthRow &r : report.rows)
        if (r.holder == QStringLiteral("Ali Veli"))
            ali = &r;
    QVERIFY(ali);
    QCOMPARE(ali->carryDebit, Money::fromKurus(10000)); // 31 March 2024 only
    // Indexes start at 0 for April 2024, so June's payment is at 2 and March 2025's at 11.
    QCOMPARE(ali->debits[0], Money::fromKurus(20000));  // dated on the first day
    QCOMPARE(ali->debits[1], Money::fromKurus(24));     // each amount to its kuruş, then added
    QCOMPARE(ali->credits[2], Money::fromKurus(5000));
    QCOMPARE(ali->credits[11], Money::fromKurus(3000)); // 31 March 2025 > report date
    for (int i = 3; i < 11; ++i) {
        QCOMPARE(ali->debits[size_t(i)], Money());
        QCOMPARE(ali->credits[size_t(i)], Money());
    }
    QCOMPARE(ali->debits[11], Money()); // 1 April 2025 is after the window
    // 100 + 200 + 0,24 − 50 − 30 = 220,24, the figure the holder rows show. The 999 of April 2025
    // is not included.
    QCOMPARE(ali->balance(), Money::fromKurus(10000 + 20000 + 24 - 5000 - 3000));
}

void TwelveMonthTest::kindsAndCurrency_data()
{
    QTest::addColumn<TwelveMonthKind>("kind");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QStringList>("rows");

    const QString aliTl = QStringLiteral("1|Ali Veli|TL|");
    // Can Işık's water is 40 − 10 = 30,00. Ayşe Öz's 300 USD carry-over, less the 100 paid in
    // February, leaves 200,00. Flat 9 appears with 5,00 even though the register has no such flat.
    QTest::newRow("holders") << TwelveMonthKind::GeneralDetail << QString()
                             << QStringList{aliTl + QStringLiteral("|100,00|220,24"),
                                            QStringLiteral("1|Can Işık|TL||0,00|30,00"),
                                            QStringLiteral("2|Ayşe Öz|USD||300,00|200,00"),
                                            QStringLiteral("9|Eski Üye|TL||0,00|5,00")};
    QTest::newRow("holders and types")
        << TwelveMonthKind::TypedDetail << QString()
        << QStringList{aliTl + QStringLiteral("Aidat|100,00|220,24"),
                       QStringLiteral("1|Can Işık|TL|Su|0,00|30,00"),
                       QStringLiteral("2|Ayşe Öz|USD|Aidat|300,00|200,00"),
                       QStringLiteral("9|Eski Üye|TL|Aidat|0,00|5,00")};
    // Flat rows add up a flat's holders in one currency (220,24 + 30 = 250,24) and leave flat 9
    // out. Flat 2's missing resident shows as a single space after the slash.
    QTest::newRow("flats") << TwelveMonthKind::GeneralFlat << QString()
                           << QStringList{QStringLiteral("1|Ali Veli/Can Işık|TL||100,00|250,24"),
                                          QStringLiteral("2|Ayşe Öz/ |USD||300,00|200,00")};
    // Typed flat rows split flat 1 again by income type, Aidat first and then Su.
    QTest::newRow("flats and types")
        << TwelveMonthKind::TypedFlat << QString()
        << QStringList{QStringLiteral("1|Ali Veli/Can Işık|TL|Aidat|100,00|220,24"),
                       QStringLiteral("1|Ali Veli/Can Işık|TL|Su|0,00|30,00"),
                       QStringLiteral("2|Ayşe Öz/ |USD|Aidat|300,00|200,00")};
    // Restricting to USD leaves only flat 2 under every kind; the name form and the type column
    // follow the kind, as in the rows above.
    for (TwelveMonthKind kind : kAllTwelveMonthKinds) {
        const bool holder = isTwelveMonthHolderKind(kind);
        const QString type = isTwelveMonthTypedKind(kind) ? QStringLiteral("Aidat") : QString();
        const QString name = holder ? QStringLiteral("Ayşe Öz") : QStringLiteral("Ayşe Öz/ ");
        QTest::addRow("USD only, %s", qPrintable(twelveMonthKindCaption(kind)))
            << kind << QStringLiteral("USD")
            << QStringList{QStringLiteral("2|%1|USD|%2|300,00|200,00").arg(name, type)};
    }
    // A currency no movement uses gives an empty list.
    QTest::newRow("a currency without movements")
        << TwelveMonthKind::GeneralFlat << QStringLiteral("EURO") << QStringList{};
}

void TwelveMonthTest::kindsAndCurrency()
{
    QFETCH(TwelveMonthKind, kind);
    QFETCH(QString, currency);
    QFETCH(QStringList, rows);
    const TwelveMonthReport report = build(kind, d(15, 3, 2025), currency);
    QCOMPARE(describe(report), rows);
}

void TwelveMonthTest::captionsFollowTheWindow()
{
    const TwelveMonthReport report = build(TwelveMonthKind::GeneralFlat, d(15, 3, 2025));
    // GeneralFlat columns: seven leading ones, an "Aidat" and an "Ödeme" caption for each window
    // month from Nis.24 to Mar.25, then "Bakiye".
    const QList<TwelveMonthColumn> columns = twelveMonthColumns(report.kind, report.window);
    QStringList captions;
    for (const TwelveMonthColumn &c : columns)
        captions << c.caption;
    QCOMPARE(captions.mid(0, 8),
             (QStringList{"Kayıt", "Daire Sahibi", "Dairede Oturan", "PB", "Devir Borç",
                          "Devir Alacak", "Devir-31.03.2024", "Nis.24 Aidat"}));
    QCOMPARE(captions.mid(8, 3), (QStringList{"Nis.24 Ödeme", "May.24 Aidat", "May.24 Ödeme"}));
    QCOMPARE(captions.mid(captions.size() - 3),
             (QStringList{"Mar.25 Aidat", "Mar.25 Ödeme", "Bakiye"}));
    // Each month caption appears exactly once.
    QCOMPARE(captions.filter(QStringLiteral("Şub.25 Aidat")).size(), 1);

    // The carry-over columns and the odd positions after them are coloured.
    QCOMPARE(twelveMonthColumnColor(columns, 4), QColor(166, 202, 240));
    QCOMPARE(twelveMonthColumnColor(columns, 5), QColor(0, 128, 128));
    QVERIFY(!twelveMonthColumnColor(columns, 3).isValid());
    QVERIFY(!twelveMonthColumnColor(columns, 6).isValid());
    QCOMPARE(twelveMonthColumnColor(columns, 7), QColor(192, 220, 192));
    QCOMPARE(twelveMonthColumnColor(columns, 1), QColor());
}

void TwelveMonthTest::search_data()
{
    QTest::addColumn<TwelveMonthKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    // findTwelveMonthRow searches from the row after current and wraps past the end. It compares
    // case-insensitively under Turkish rules and returns the found index, or −1. Starting at −1
    // begins with row 0.
    QTest::addColumn<int>("found");

    // Rows: Ali Veli, Can Işık, Ayşe Öz, Eski Üye (holders); flats 1 and 2.
    QTest::newRow("next match") << TwelveMonthKind::GeneralDetail << "ay" << -1 << 2;
    QTest::newRow("Turkish capitals") << TwelveMonthKind::GeneralDetail << "IŞIK" << 0 << 1;
    QTest::newRow("wraps to the first") << TwelveMonthKind::GeneralDetail << "veli" << 1 << 0;
    // When only the current row matches, it is found again after a full circle.
    QTest::newRow("the current row last") << TwelveMonthKind::GeneralDetail << "veli" << 0 << 0;
    QTest::newRow("no match") << TwelveMonthKind::GeneralDetail << "zeki" << 0 << -1;
    QTest::newRow("empty text") << TwelveMonthKind::GeneralDetail << "" << 0 << -1;
    // Flat rows match on the resident too: "ışık" searched from row 1 wraps round to flat 1.
    QTest::newRow("resident of a flat") << TwelveMonthKind::GeneralFlat << "ışık" << 1 << 0;
    QTest::newRow("owner of a flat") << TwelveMonthKind::GeneralFlat << "öz" << 0 << 1;
}

void TwelveMonthTest::search()
{
    QFETCH(TwelveMonthKind, kind);
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, found);
    const TwelveMonthReport report = build(kind, d(15, 3, 2025));
    QCOMPARE(findTwelveMonthRow(report, text, current), found);
}

void TwelveMonthTest::exportTotalsPerCurrency()
{
    // Holder rows fill rows 7–10 (Ali Veli, Can Işık, Ayşe Öz, flat 9), row 11 is blank, and the
    // TL and USD totals are in rows 12 and 13.
    const TwelveMonthReport report = build(TwelveMonthKind::GeneralDetail, d(15, 3, 2025));
    SiteLetterhead site;
    site.name = QStringLiteral("Menekşe Sitesi");
    site.address = QStringLiteral("Gül Sokak 1");
    site.phone = QStringLiteral("0212 555 00 00");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aylik.xlsx"));
    QVERIFY(test::succeeded(writeTwelveMonthExport(path, report, site)));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));

    QCOMPARE(grid.cell(1, 1), site.name);
    QCOMPARE(grid.cell(3, 1), QStringLiteral("Tel: 0212 555 00 00"));
    // The title names the carry-over date and the account date 31.03.2025, not the report date
    // 15.03.2025.
    QCOMPARE(grid.cell(4, 1), QStringLiteral("Devir Tarihi:31.03.2024, Raporlama "
                                             "Tarihi:31.03.2025 Aylık Aidat ve Ödeme Raporu "));
    const QStringList headings = grid.row(6).mid(0, 8);
    QCOMPARE(headings, (QStringList{"Sıra No", "Kayıt No", "Adı Soyadı", "PB", "Devir Borç",
                                    "Devir Alacak", "Devir-31.03.2024", "Nis.24 Aidat"}));
    // Seven leading columns plus 24 month columns put Bakiye in column 32.
    QCOMPARE(grid.cell(6, 32), QStringLiteral("Bakiye"));
    QCOMPARE(grid.cell(7, 1), QStringLiteral("1"));
    QCOMPARE(grid.cell(7, 3), QStringLiteral("Ali Veli"));
    QCOMPARE(grid.cell(7, 32), QStringLiteral("220,24"));
    QCOMPARE(grid.cell(10, 2), QStringLiteral("9"));

    // Two rows below the data, one total line per currency: TL and USD never added together.
    QVERIFY(grid.cell(11, 3).isEmpty());
    QCOMPARE(grid.cell(12, 3), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(12, 4), QStringLiteral("TL"));
    // The TL carry-over total is Ali Veli's 100 alone; Can Işık and flat 9 carry nothing over.
    QCOMPARE(grid.cell(12, 5), QStringLiteral("100"));     // Devir Borç
    QCOMPARE(grid.cell(12, 32), QStringLiteral("255,24")); // 220,24 + 30 + 5
    QCOMPARE(grid.cell(13, 3), QStringLiteral("TOPLAM TUTARLAR"));
    QCOMPARE(grid.cell(13, 4), QStringLiteral("USD"));
    QCOMPARE(grid.cell(13, 5), QStringLiteral("300"));
    QCOMPARE(grid.cell(13, 32), QStringLiteral("200"));
    QVERIFY(grid.cell(14, 3).isEmpty());

    // The SUMIF formulas themselves, recalculated by LibreOffice, give the same per-currency sums.
    if (sheettest::sofficeProgram().isEmpty())
        QSKIP("LibreOffice is not installed");
    QString error;
    QList<QStringList> lines;
    QVERIFY2(sheettest::recalculatedRows(path, dir.path(), &lines, &error), qPrintable(error));
    QVERIFY(lines.size() >= 13);
    // lines is 0-based, so row 12 is lines.at(11) and column 32 is index 31.
    const auto cells = [&](int row) { return lines.at(row - 1); };
    QCOMPARE(cells(12).mid(3, 2), (QStringList{"TL", "100"}));
    QCOMPARE(cells(12).at(31), QStringLiteral("255,24"));
    QCOMPARE(cells(13).mid(3, 2), (QStringList{"USD", "300"}));
    QCOMPARE(cells(13).at(31), QStringLiteral("200"));
}

void TwelveMonthTest::exportSingleCurrency()
{
    // TypedFlat adds the resident and income type columns, which moves Bakiye to column 34. With
    // TL only, flat 2 drops out, and flat 1's Aidat and Su rows fill rows 7 and 8.
    const TwelveMonthReport report =
        build(TwelveMonthKind::TypedFlat, d(15, 3, 2025), QStringLiteral("TL"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("aylik.xlsx"));
    QVERIFY(test::succeeded(writeTwelveMonthExport(path, report, SiteLetterhead{})));
    SheetGrid grid;
    QVERIFY(test::succeeded(SheetReader::read(path, grid)));
    QVERIFY(grid.cell(4, 1).endsWith(QStringLiteral(" Gelir Türlü Daire Aylık Aidat ve Ödeme "
                                                    "Raporu ")));
    QCOMPARE(grid.row(6).mid(0, 7),
             (QStringList{"Sıra No", "Kayıt No", "Daire Sahibi", "Dairede Oturan", "PB",
                          "Gelir Türü", "Devir Borç"}));
    // Two TL rows, then one total line without a currency.
    QCOMPARE(grid.cell(8, 6), QStringLiteral("Su"));
    QCOMPARE(grid.cell(10, 3), QStringLiteral("TOPLAM TUTARLAR"));
    QVERIFY(grid.cell(10, 5).isEmpty());
    // 220,24 + 30 = 250,24, the same flat 1 total the plain flat kind shows.
    QCOMPARE(grid.cell(10, 34), QStringLiteral("250,24"));
    QVERIFY(grid.cell(11, 3).isEmpty());
}

void TwelveMonthTest::kindFromText()
{
    // A kind is found by its number as text, or by its caption in any letter case under Turkish
    // rules, as "DAİRE" with its dotted capital shows. "0", "5" and the single word "Genel" give
    // nothing.
    QVERIFY(twelveMonthKindFrom(QStringLiteral("3")) == TwelveMonthKind::GeneralFlat);
    QVERIFY(twelveMonthKindFrom(QStringLiteral("gelir türlü detay raporu")) ==
            TwelveMonthKind::TypedDetail);
    QVERIFY(twelveMonthKindFrom(QStringLiteral("GELİR TÜRLÜ DAİRE RAPORU")) ==
            TwelveMonthKind::TypedFlat);
    QVERIFY(!twelveMonthKindFrom(QStringLiteral("5")));
    QVERIFY(!twelveMonthKindFrom(QStringLiteral("0")));
    QVERIFY(!twelveMonthKindFrom(QStringLiteral("Genel")));
}

QTEST_GUILESS_MAIN(TwelveMonthTest)
#include "tst_twelvemonth.moc"
