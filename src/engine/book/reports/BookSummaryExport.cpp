/*
 * Turns a BookSummary into a spreadsheet and a print report. bookSummaryExportSheet builds a
 * three-column sheet: the carried amounts first, then one row per type name merged from both
 * sides, then the period, total and result rows; writeBookSummaryExport writes it to a file.
 * bookSummaryReport prints the income and expense type lists side by side in four columns. Bold
 * total rows follow, and how many depends on printCarried.
 */
#include "book/reports/BookSummaryExport.h"

#include "storage/TurkishCollation.h"

#include <QMap>
#include <algorithm>

namespace dalvira {

namespace {

QString sheetDate(const QDate &date)
{
    // Dotted dates are used in the sheet's title, while bookPeriodText uses slashes for the
    // printed titles.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A line of the sheet: its caption, the expense amount and the income amount (either empty).
QList<ExportValue> sheetLine(const QString &caption, std::optional<Money> expense,
                             std::optional<Money> income)
{
    // A side without an amount gets an empty value, so its cell stays blank instead of showing
    // zero.
    return {caption, expense ? ExportValue(*expense) : ExportValue(),
            income ? ExportValue(*income) : ExportValue()};
}

// A result put on the side that balances it: a profit under income, a loss under expense.
QList<ExportValue> resultLine(const QString &profit, const QString &loss, Money result)
{
    // Example: a result of -250 gives the loss caption with 250 in the expense column; a result of
    // 0 or more goes under income with the profit caption.
    if (result < Money())
        return sheetLine(loss, -result, std::nullopt);
    return sheetLine(profit, std::nullopt, result);
}

} // namespace

QString bookPeriodText(const BookSummary &summary)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    return summary.settings.from.toString(format) + QStringLiteral(" - ") +
           summary.settings.to.toString(format);
}

ExportSheet bookSummaryExportSheet(const BookSummary &summary, const SiteLetterhead &site)
{
    ExportSheet sheet;
    sheet.siteName = site.name;
    sheet.siteAddress = site.addressLine();
    sheet.sitePhone = site.phone;
    sheet.title = sheetDate(summary.settings.from) + QLatin1Char('-') +
                  sheetDate(summary.settings.to) +
                  QStringLiteral(" Tarihleri Arası Gelir-Gider Özet Tablosu");
    sheet.layout.numbered = false;
    sheet.columns = {{QStringLiteral("GİDER/GELİR ADI"), ExportKind::Text, 30, false},
                     {QStringLiteral("GİDER TUTARI"), ExportKind::Amount, 16, false},
                     {QStringLiteral("GELİR TUTARI"), ExportKind::Amount, 16, false}};

    // The first data row carries both sides' amounts from before the period.
    sheet.rows << sheetLine(QStringLiteral("NAKLİ YEKÜN"), summary.carriedExpense,
                            summary.carriedIncome);
    struct Sides
    {
        std::optional<Money> expense, income;
    };
    // A type name found on both sides shares one row; a type found on only one side leaves the
    // other column empty.
    QMap<QString, Sides> byType;
    for (const BookTypeTotal &line : summary.expense)
        byType[line.type].expense = line.amount;
    for (const BookTypeTotal &line : summary.income)
        byType[line.type].income = line.amount;
    QStringList types = byType.keys();
    // Rows are ordered by Turkish collation, not by the map's own key order.
    std::sort(types.begin(), types.end(),
              [](const QString &a, const QString &b) { return compareTurkish(a, b) < 0; });
    for (const QString &type : std::as_const(types))
        sheet.rows << sheetLine(type, byType[type].expense, byType[type].income);

    // An empty row separates the type rows from the closing rows.
    sheet.rows << QList<ExportValue>{};
    sheet.rows << sheetLine(QStringLiteral("DÖNEM GİDER TUTARI"), summary.periodExpense,
                            std::nullopt);
    sheet.rows << sheetLine(QStringLiteral("DÖNEM GELİR TUTARI"), std::nullopt,
                            summary.periodIncome);
    // Each total adds the carried amount to the period amount on its own side; these are the same
    // sums the printed report's Toplam rows show.
    sheet.rows << sheetLine(QStringLiteral("TOPLAM GİDER TUTARI"),
                            summary.carriedExpense + summary.periodExpense, std::nullopt);
    sheet.rows << sheetLine(QStringLiteral("TOPLAM GELİR TUTARI"), std::nullopt,
                            summary.carriedIncome + summary.periodIncome);
    sheet.rows << resultLine(QStringLiteral("DÖNEM KARI"), QStringLiteral("DÖNEM ZARARI"),
                             summary.periodResult());
    sheet.rows << resultLine(QStringLiteral("TOPLAM KAR"), QStringLiteral("TOPLAM ZARAR"),
                             summary.totalResult());
    return sheet;
}

Result writeBookSummaryExport(const QString &path, const BookSummary &summary,
                              const SiteLetterhead &site)
{
    return writeExportFile(path, bookSummaryExportSheet(summary, site));
}

Report bookSummaryReport(const BookSummary &summary, const SiteLetterhead &site,
                         const QDateTime &printedAt, bool printCarried)
{
    Report report;
    report.previewTitle = QStringLiteral("Tolvek Rapor Önizleme - Gelir/Gider Özet Tablosu");
    report.addTitleText(QStringLiteral("SiteName"), site.name, 12, true);
    report.addTitleText(QStringLiteral("SiteAddress"), site.addressAndPhoneLine());
    const QString period = QStringLiteral(" ( ") + bookPeriodText(summary) + QStringLiteral(" )");
    report.addTitleText(QStringLiteral("IncomeTitle"), QStringLiteral("GELİRLER") + period, 11,
                        true);
    // addTitleText returns the added item, so sameLine is set on the expense title, which then
    // sits right-aligned on the income title's line.
    report
        .addTitleText(QStringLiteral("ExpenseTitle"), QStringLiteral("GİDERLER") + period, 11, true,
                      Qt::AlignRight)
        .sameLine = true;
    report.footerText = printedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    report.alternateShading = true;
    report.addColumn(QStringLiteral("Gelir Adı"), 2.0);
    report.addColumn(QStringLiteral("Gelir Tutarı"), 1.2, ColumnKind::Amount);
    report.addColumn(QStringLiteral("Gider Adı"), 2.0);
    report.addColumn(QStringLiteral("Gider Tutarı"), 1.2, ColumnKind::Amount);

    // Rows run to the longer list: 5 income types and 3 expense types give 5 rows, the last two
    // with blank expense cells. Row i pairs the i-th income type with the i-th expense type, and
    // the two need not match.
    const qsizetype lines = std::max(summary.income.size(), summary.expense.size());
    for (qsizetype i = 0; i < lines; ++i) {
        QList<ReportValue> values;
        // Income values go first, so each row fills the four columns in the order they were added.
        for (const QList<BookTypeTotal> *side : {&summary.income, &summary.expense}) {
            if (i < side->size())
                values << ReportValue(side->at(i).type) << ReportValue(side->at(i).amount);
            else
                values << ReportValue() << ReportValue();
        }
        report.addRow(values);
    }

    // With the caption cleared, only the rows added below close the report.
    report.summary.totalsCaption.clear();
    const auto summaryRow = [&](QList<ReportValue> values) {
        ReportRow row;
        row.total = true;
        row.bold = true;
        row.values = std::move(values);
        report.summary.rows << row;
    };
    summaryRow({QStringLiteral("Dönem Gelirleri"), summary.periodIncome,
                QStringLiteral("Dönem Giderleri"), summary.periodExpense});
    // With printCarried there are five rows, and the last holds only the total result in the first
    // two columns. Without it there are two rows: the period totals and the period result.
    if (printCarried) {
        summaryRow({QStringLiteral("Devir Gelir"), summary.carriedIncome,
                    QStringLiteral("Devir Gider"), summary.carriedExpense});
        summaryRow({QStringLiteral("Toplam Gelir"), summary.carriedIncome + summary.periodIncome,
                    QStringLiteral("Toplam Gider"),
                    summary.carriedExpense + summary.periodExpense});
        summaryRow({QStringLiteral("Dönem Kar (Zarar)"), summary.periodResult(),
                    QStringLiteral("Devir K/Z"), summary.carriedResult()});
        summaryRow({QStringLiteral("Toplam Kar (Zarar)"), summary.totalResult()});
    } else {
        summaryRow({QStringLiteral("Dönem Kar (Zarar)"), summary.periodResult()});
    }
    return report;
}

} // namespace dalvira
