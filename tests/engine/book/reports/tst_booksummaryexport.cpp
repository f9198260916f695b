// The summary's spreadsheet and printout built from a summary: where each line and result
// goes, and what the printout leaves out without the carried amounts.
#include "book/reports/BookSummaryExport.h"

#include <QtTest>

using namespace dalvira;

namespace {

// Checks how one hand-built summary, lossInPeriod, is laid out in the spreadsheet export and in
// the printout, with and without carried amounts. The summary's numbers come only from its own
// fields: income 100 and expense 150 in the period, and 80 carried income. cellText and rowText
// reduce each exported cell to text so that whole rows compare as lists of strings.
Money tl(qint64 lira)
{
    return Money::fromKurus(lira * 100);
}

// A period lost 50 while the carried profit of 80 keeps the whole a profit of 30; "Aidat" was
// booked on both sides.
BookSummary lossInPeriod()
{
    // carriedExpense is left unset, which the sheet shows as 0,00.
    BookSummary s;
    s.settings.from = QDate(2024, 1, 1);
    s.settings.to = QDate(2024, 6, 30);
    s.income = {{QStringLiteral("Aidat"), tl(100)}};
    s.expense = {{QStringLiteral("Aidat"), tl(20)}, {QStringLiteral("Elektrik"), tl(130)}};
    s.periodIncome = tl(100);
    s.periodExpense = tl(150);
    s.carriedIncome = tl(80);
    return s;
}

QString cellText(const ExportValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *money = std::get_if<Money>(&value))
        return money->toText();
    // A cell that holds neither text nor Money compares as empty text.
    return {};
}

QStringList rowText(const QList<ExportValue> &row)
{
    QStringList cells;
    for (const ExportValue &value : row)
        cells << cellText(value);
    return cells;
}

} // namespace

class BookSummaryExportTest : public QObject
{
    Q_OBJECT

private slots:
    void sheetLines()
    {
        const ExportSheet sheet = bookSummaryExportSheet(lossInPeriod(), SiteLetterhead{});
        QCOMPARE(sheet.title,
                 QStringLiteral("01.01.2024-30.06.2024 Tarihleri Arası Gelir-Gider Özet Tablosu"));
        QList<QStringList> rows;
        for (const QList<ExportValue> &row : sheet.rows)
            rows << rowText(row);
        // Columns are caption, expense, income, and Aidat from both sides shares one row. Total
        // income adds the carried 80: 100 + 80 = 180. A loss goes in the expense column (150 - 100
        // = 50) and a profit in the income column (180 - 150 = 30).
        const QList<QStringList> expected = {
            {"NAKLİ YEKÜN", "0,00", "80,00"},
            {"Aidat", "20,00", "100,00"},
            {"Elektrik", "130,00", ""},
            {},
            {"DÖNEM GİDER TUTARI", "150,00", ""},
            {"DÖNEM GELİR TUTARI", "", "100,00"},
            {"TOPLAM GİDER TUTARI", "150,00", ""},
            {"TOPLAM GELİR TUTARI", "", "180,00"},
            {"DÖNEM ZARARI", "50,00", ""},
            {"TOPLAM KAR", "", "30,00"},
        };
        QCOMPARE(rows, expected);
    }

    void printoutCarriedLines_data()
    {
        QTest::addColumn<bool>("printCarried");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("with carried amounts")
            << true
            << QStringList{"Dönem Gelirleri", "Devir Gelir", "Toplam Gelir", "Dönem Kar (Zarar)",
                           "Toplam Kar (Zarar)"};
        QTest::newRow("period only")
            << false << QStringList{"Dönem Gelirleri", "Dönem Kar (Zarar)"};
    }
    void printoutCarriedLines()
    {
        QFETCH(bool, printCarried);
        QFETCH(QStringList, captions);
        const Report report =
            bookSummaryReport(lossInPeriod(), SiteLetterhead{}, QDateTime(), printCarried);
        QCOMPARE(report.rows.size(), 2); // the longer side's lines, side by side
        // Expense captions sit in the third column, and Elektrik is the expense side's second
        // line.
        QCOMPARE(report.rows.at(1).values.at(2).text(), QStringLiteral("Elektrik"));
        QStringList shown;
        for (const ReportRow &row : report.summary.rows)
            shown << row.values.first().text();
        QCOMPARE(shown, captions);
        // The last result is 180 - 150 = 30 with carried amounts and 100 - 150 = -50 without them,
        // given as a negative amount.
        QCOMPARE(report.summary.rows.last().values.at(1).amount(), printCarried ? tl(30) : -tl(50));
    }
};

QTEST_GUILESS_MAIN(BookSummaryExportTest)
#include "tst_booksummaryexport.moc"
