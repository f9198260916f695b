/*
 * Lays a twelve-month report out on a spreadsheet: three letterhead rows, a title row built from
 * the window's carry-over date, account date and the kind's title, a heading row, one numbered row
 * per report row, then the total rows. Sheet column 1 holds the running "Sıra No", so report
 * column c lands in sheet column c + 2. Amount cells are written as numbers. Each total cell is a
 * SUM, or a SUMIF per currency, with the value computed in code passed along.
 * writeTwelveMonthExport opens a writer at a path, fills it and returns the writer's close result.
 */
#include "balances/twelve/TwelveMonthSheet.h"

#include "common/Formats.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// A currency name inside a formula's string: its quotes doubled.
QString formulaText(const QString &text)
{
    // Doubling the quotes keeps the text one string literal inside the formula, e.g. a"b becomes
    // "a""b".
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A throwaway row that carries only the totals' amounts, so twelveMonthAmount picks a total's
// figure for a column exactly as it does for a data row, month index included.
Money totalAmount(const TwelveMonthTotals &t, const TwelveMonthColumn &column)
{
    TwelveMonthRow row;
    row.carryDebit = t.carryDebit;
    row.carryCredit = t.carryCredit;
    row.debits = t.debits;
    row.credits = t.credits;
    return twelveMonthAmount(row, column);
}

} // namespace

QString twelveMonthSheetTitle(const TwelveMonthReport &report)
{
    return QStringLiteral("Devir Tarihi:") + formatDate(report.window.carryOverDate) +
           QStringLiteral(", Raporlama Tarihi:") + formatDate(report.window.accountDate) +
           twelveMonthKindTitle(report.kind);
}

void writeTwelveMonthSheet(SheetWriter &writer, const TwelveMonthReport &report,
                           const SiteLetterhead &site)
{
    writer.writeText(1, 1, site.name);
    writer.writeText(2, 1, site.address);
    writer.writeText(3, 1, QStringLiteral("Tel: ") + site.phone);
    writer.writeText(kTwelveMonthTitleRow, 1, twelveMonthSheetTitle(report));
    CellStyle siteName;
    siteName.fontSize = 14;
    CellStyle lines;
    lines.fontSize = 11;
    writer.formatRows(1, 1, siteName);
    writer.formatRows(2, kTwelveMonthTitleRow, lines);

    // Sheet columns: "Sıra No", then the report's columns ("Kayıt" as "Kayıt No").
    const QList<TwelveMonthColumn> columns = twelveMonthColumns(report.kind, report.window);
    const CellStyle bold = CellStyle::makeBold();
    writer.writeText(kTwelveMonthHeadingRow, 1, QStringLiteral("Sıra No"), bold);
    // Both stay 0 when the kind has no such column; once set they are sheet columns (1-based,
    // after "Sıra No").
    int currencyColumn = 0;
    int firstAmountColumn = 0;
    for (int c = 0; c < columns.size(); ++c) {
        const TwelveMonthColumn &column = columns.at(c);
        const QString caption =
            column.field == TwelveMonthField::Number ? QStringLiteral("Kayıt No") : column.caption;
        writer.writeText(kTwelveMonthHeadingRow, c + 2, caption, bold);
        if (column.field == TwelveMonthField::Currency)
            currencyColumn = c + 2;
        if (isTwelveMonthAmount(column.field) && firstAmountColumn == 0)
            firstAmountColumn = c + 2;
    }
    // The report's columns occupy sheet columns 2 to size + 1.
    const int lastColumn = int(columns.size()) + 1;

    const CellStyle amount = CellStyle::withFormat(QString::fromLatin1(kAmountFormat));
    int row = kTwelveMonthFirstDataRow;
    for (const TwelveMonthRow &r : report.rows) {
        // The running number restarts from 1 at the first data row: row 7 gets 1, row 8 gets 2.
        writer.writeInteger(row, 1, row - kTwelveMonthFirstDataRow + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const TwelveMonthColumn &column = columns.at(c);
            if (column.field == TwelveMonthField::Number)
                writer.writeInteger(row, c + 2, r.flatNumber);
            else if (isTwelveMonthAmount(column.field))
                writer.writeNumber(row, c + 2, twelveMonthAmount(r, column).toDouble(), amount);
            else
                writer.writeText(row, c + 2, twelveMonthCellText(r, column));
        }
        ++row;
    }
    // With no rows this is 6, one above the first data row, which the totals loop checks for.
    const int lastDataRow = row - 1;

    // The totals two rows below the data, one line per currency when there are several.
    QList<TwelveMonthTotals> totals = report.totals();
    // Decided before the padding below, so an empty report gets a single total row with no
    // currency label.
    const bool several = totals.size() > 1;
    // An empty report still shows "TOPLAM TUTARLAR", with zero amounts.
    if (totals.isEmpty())
        totals << TwelveMonthTotals{};
    const CellStyle boldAmount = amount.mergedWith(bold);
    // One blank row between data and totals: data in rows 7 to 9 puts the first total in row 11.
    row = lastDataRow + 2;
    for (const TwelveMonthTotals &t : std::as_const(totals)) {
        // Under the first name column, clear of the currency written beside the amounts.
        writer.writeText(row, 3, QStringLiteral("TOPLAM TUTARLAR"), bold);
        if (several)
            writer.writeText(row, currencyColumn, t.currency, bold);
        for (int c = 0; c < columns.size(); ++c) {
            const TwelveMonthColumn &column = columns.at(c);
            if (!isTwelveMonthAmount(column.field))
                continue;
            const int sheetColumn = c + 2;
            const double value = totalAmount(t, column).toDouble();
            // Without data rows a range would run from row 7 back to row 6, so the computed value
            // is written as a plain number.
            if (lastDataRow < kTwelveMonthFirstDataRow) {
                writer.writeNumber(row, sheetColumn, value, boldAmount);
                continue;
            }
            const auto range = [lastDataRow](int col) {
                return SheetWriter::cellName(kTwelveMonthFirstDataRow, col) + QLatin1Char(':') +
                       SheetWriter::cellName(lastDataRow, col);
            };
            // With several currencies each total sums only the rows whose currency cell equals
            // this total's currency; otherwise the whole data range of the column is summed.
            const QString formula =
                several ? QStringLiteral("=SUMIF(") + range(currencyColumn) + QLatin1Char(',') +
                              formulaText(t.currency) + QLatin1Char(',') + range(sheetColumn) +
                              QLatin1Char(')')
                        : QStringLiteral("=SUM(") + range(sheetColumn) + QLatin1Char(')');
            // The computed value goes with the formula, so the cell's figure matches the report's
            // own totals.
            writer.writeFormula(row, sheetColumn, formula, value, boldAmount);
        }
        ++row;
    }
    writer.formatRange(kTwelveMonthFirstDataRow, firstAmountColumn, row, lastColumn, amount);
    writer.fitColumnWidths(kTwelveMonthHeadingRow);
}

Result writeTwelveMonthExport(const QString &path, const TwelveMonthReport &report,
                              const SiteLetterhead &site)
{
    // The writer targets path; close's result is what the caller sees.
    SheetWriter writer(path);
    writeTwelveMonthSheet(writer, report, site);
    return writer.close();
}

} // namespace dalvira
