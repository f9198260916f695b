/*
 * Writes the monthly interest table's summary and detail to a spreadsheet through a SheetWriter,
 * using the same grid rows the screen shows. writeTop fills rows 1 and 2, and writeBlock lays down
 * a title, the headings and the grid rows and returns the next free row. The sheet writers then
 * put number formats on the amount and day columns. Each export opens a writer on the path, fills
 * the sheet and returns what close() gives back.
 */
#include "interest/table/InterestTableExport.h"

#include "interest/table/InterestTableGrid.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// Formats on the summary and on a single-account detail reach down to this row, past the data,
// instead of stopping at the last written row.
constexpr int kLastFormattedRow = 15000;
const QString kAmountFormat = QStringLiteral("#,##0.00");
const QString kDaysFormat = QStringLiteral("#,##0");

// Rows 1 and 2: the site and the date with the rate.
void writeTop(SheetWriter &writer, const InterestTable &table, const QString &siteName)
{
    writer.writeText(1, 1, siteName);
    writer.writeText(2, 1, interestTableHeading(table.settings));
    writer.formatRows(1, 2, CellStyle::makeBold(14));
}

// A title, the headings and the grid rows from `row` on; gives the row after the last one.
int writeBlock(SheetWriter &writer, int row, const QString &title, const QStringList &captions,
               const QList<InterestGridRow> &rows)
{
    writer.writeText(row, 1, title, CellStyle::makeBold(14));
    ++row;
    for (int c = 0; c < captions.size(); ++c)
        writer.writeText(row, c + 1, captions.at(c), CellStyle::makeBold(12));
    ++row;
    for (const InterestGridRow &r : rows) {
        const CellStyle style =
            r.kind == InterestGridRow::Kind::Total ? CellStyle::makeBold() : CellStyle();
        for (int c = 0; c < r.cells.size(); ++c) {
            // A column listed in numbers is written as a number and any other column as text; a
            // number of 0 writes nothing, so the cell stays empty instead of showing the ',00' of
            // the grid text.
            const auto number = r.numbers.constFind(c);
            if (number == r.numbers.constEnd())
                writer.writeText(row, c + 1, r.cells.at(c), style);
            else if (*number != 0)
                writer.writeNumber(row, c + 1, *number, style);
        }
        ++row;
    }
    return row;
}

} // namespace

void writeInterestSummarySheet(SheetWriter &writer, const InterestTable &table,
                               const QString &siteName)
{
    writeTop(writer, table, siteName);
    writeBlock(writer, 3, QStringLiteral("Aylık Faiz Hesaplama Tablosu"),
               interestSummaryGridCaptions(), interestSummaryRows(table));
    // Data start at row 5, below the title (3) and the headings (4). The enum counts from 0 while
    // sheet columns count from 1, and Principal, Interest and Total are adjacent, so one range
    // covers all three.
    writer.formatRange(5, SummaryColumn::Principal + 1, kLastFormattedRow, SummaryColumn::Total + 1,
                       CellStyle::withFormat(kAmountFormat));
    writer.fitColumnWidths(4);
}

Result exportInterestSummary(const QString &path, const InterestTable &table,
                             const QString &siteName)
{
    SheetWriter writer(path);
    writeInterestSummarySheet(writer, table, siteName);
    return writer.close();
}

void writeInterestDetailSheet(SheetWriter &writer, const InterestTable &table,
                              const QList<int> &accounts, const QString &siteName)
{
    writeTop(writer, table, siteName);
    int row = 3;
    for (int i = 0; i < accounts.size(); ++i) {
        const InterestAccount &a = table.accounts.at(accounts.at(i));
        if (i > 0)
            ++row; // a blank row between two accounts
        // Data start two rows below the title. Example: an account with two debits that starts at
        // row 3 has data in rows 5 and 6, the blank row in 7 and the total in 8, and writeBlock
        // returns 9; the next account, after blank row 9, has its title in 10 and data from 12.
        const int first = row + 2;
        row = writeBlock(writer, row, interestDetailTitle(a), interestDetailGridCaptions(),
                         interestDetailRows(a));
        // With several blocks, each block's formats stop at its own last row so they don't reach
        // the next block's title and headings.
        const int last = accounts.size() == 1 ? kLastFormattedRow : row - 1;
        writer.formatRange(first, DetailColumn::Principal + 1, last, DetailColumn::Principal + 1,
                           CellStyle::withFormat(kAmountFormat));
        writer.formatRange(first, DetailColumn::Days + 1, last, DetailColumn::Days + 1,
                           CellStyle::withFormat(kDaysFormat));
        // Interest through GrandSum are five adjacent columns: the interest, the total and the
        // three running sums.
        writer.formatRange(first, DetailColumn::Interest + 1, last, DetailColumn::GrandSum + 1,
                           CellStyle::withFormat(kAmountFormat));
    }
    writer.fitColumnWidths(4);
}

Result exportInterestDetail(const QString &path, const InterestTable &table,
                            const QList<int> &accounts, const QString &siteName)
{
    SheetWriter writer(path);
    writeInterestDetailSheet(writer, table, accounts, siteName);
    return writer.close();
}

} // namespace dalvira
