/*
 * Writes a batch sheet to a spreadsheet. The description goes in row 1 and the grid's column
 * titles in row 3. Each line except the last spare one fills a row from row 4, followed by a bold
 * Toplam row. Its SUM formulas over the debit and credit columns are stored with results summed
 * here from the same rows.
 */
#include "ledger/batch/BatchSheetExport.h"

#include "ledger/batch/SheetRowCheck.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

constexpr int kHeadingRow = 3;
constexpr int kFirstDataRow = 4;
constexpr int kDebitColumn = 7;  // G
constexpr int kCreditColumn = 8; // H

} // namespace

void writeBatchSheet(SheetWriter &writer, const BatchSheet &sheet)
{
    writer.writeText(1, 1, sheet.description, CellStyle::makeBold());
    writer.formatRows(1, 2, CellStyle{std::nullopt, 14.0, {}});

    // The grid's titles of the numbering column to the description.
    for (int i = 0; i <= sheetcolumn::Description; ++i)
        writer.writeText(kHeadingRow, i + 1, sheetColumnTitle(i), CellStyle::makeBold());

    // For example, a sheet of 5 lines exports 4, and an empty sheet exports none rather than -1.
    const int exported = qMax(0, int(sheet.lines.size()) - 1); // the spare last line stays
    Money debit;
    Money credit;
    for (int i = 0; i < exported; ++i) {
        const SheetLine &line = sheet.lines.at(i);
        const int row = kFirstDataRow + i;
        writer.writeText(row, 1, QString::number(i + 1));
        writer.writeText(row, 2, line.block);
        writer.writeText(row, 3, line.flat);
        writer.writeText(row, 4, line.flatNumberText);
        writer.writeText(row, 5, line.holder);
        writer.writeText(row, 6, line.dateText);
        // Zero or negative amounts leave the cell empty, and qMax below keeps them out of the
        // stored sums. That way the stored results match the SUM over the written cells.
        if (line.debit() > Money())
            writer.writeNumber(row, kDebitColumn, line.debit().toDouble());
        if (line.credit() > Money())
            writer.writeNumber(row, kCreditColumn, line.credit().toDouble());
        writer.writeText(row, 9, line.description);
        debit += qMax(line.debit(), Money());
        credit += qMax(line.credit(), Money());
    }
    // Rows 4 to 5000 of the debit and credit columns get the amount format up front. The total
    // cells are then written with their own bold amount style.
    writer.formatRange(kFirstDataRow, kDebitColumn, 5000, kCreditColumn,
                       CellStyle::withFormat(QStringLiteral("#,##0.00")));

    // The total row follows the last exported row directly. For example, 4 exported lines fill
    // rows 4-7, so the total lands on row 8 and the SUM ranges end at row 7.
    const int totalRow = kFirstDataRow + exported;
    const int lastDataRow = qMax(kFirstDataRow, totalRow - 1);
    const CellStyle bold = CellStyle::makeBold();
    writer.writeText(totalRow, 3, QStringLiteral("Toplam"), bold);
    // The same loop writes both totals, turning each column number into its letter for the formula
    // text.
    for (const auto &[column, sum] : {std::pair{kDebitColumn, debit}, {kCreditColumn, credit}}) {
        const QString letter = SheetWriter::columnName(column);
        writer.writeFormula(
            totalRow, column,
            QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(kFirstDataRow).arg(lastDataRow),
            sum.toDouble(), CellStyle::withFormat(QStringLiteral("#,##0.00"), true));
    }
    writer.formatRange(totalRow, 1, totalRow, 9, bold);
    writer.fitColumnWidths();
}

Result exportBatchSheet(const QString &path, const BatchSheet &sheet)
{
    SheetWriter writer(path);
    writeBatchSheet(writer, sheet);
    return writer.close();
}

} // namespace dalvira
