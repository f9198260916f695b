/*
 * Writes a statement to a spreadsheet through SheetWriter. writeStatementExport calls the heading
 * helper first, then writes the carry-over row and the movement rows. It follows with a total row
 * holding SUM formulas with stored results, then applies the amount format and column widths, and
 * returns the writer's close result. The heading, line and finishing helpers are also declared in
 * the header, so other sheets can build the same layout from them.
 */
#include "ledger/StatementExport.h"

#include "common/Formats.h"
#include "spreadsheet/SheetWriter.h"

namespace dalvira {

namespace {

// Column numbers are 1-based: A is 1 and K is 11, one per heading written in row 6.
enum Col { A = 1, B, C, D, E, F, G, H, I, J, K };

const char *kAmountCellFormat = "#,##0.00";

} // namespace

int statementExportTotalRow(const Statement &statement)
{
    // Carry-over row 7 plus one row per line gives the last movement row, and the extra row leaves
    // one blank row before the total. For example, 3 lines fill rows 8-10 and the total lands on
    // row 12. With no lines the total is row 9.
    return kStatementCarryOverRow + int(statement.lines.size()) + 2;
}

void writeStatementSheetHeading(SheetWriter &sheet, const Statement &statement,
                                const SiteLetterhead &site)
{
    sheet.writeText(1, A, site.name, CellStyle::makeBold(14));
    sheet.writeText(2, A, site.address + QStringLiteral(" Tel: ") + site.phone,
                    CellStyle::makeBold(11));
    sheet.writeText(3, A, statement.title(), CellStyle::makeBold(14));
    sheet.writeText(4, A,
                    formatDate(statement.filter.firstDay) + QLatin1Char('-') +
                        formatDate(statement.filter.reportDate) +
                        QStringLiteral(" Tarihleri Arası Hesap Hareketleri"),
                    CellStyle::makeBold(11));

    const CellStyle bold = CellStyle::makeBold();
    const QStringList headings = {
        QStringLiteral("Sıra No"),  QStringLiteral("Dış Kapı"),     QStringLiteral("Blok"),
        QStringLiteral("Daire"),    QStringLiteral("İşlem Tarihi"), QStringLiteral("Adı Soyadı"),
        QStringLiteral("Açıklama"), QStringLiteral("Borç"),         QStringLiteral("Alacak"),
        QStringLiteral("PB"),       QStringLiteral("Bakiye")};
    // headings has eleven entries, so A + c runs from column A through K.
    for (int c = 0; c < headings.size(); ++c)
        sheet.writeText(kStatementHeadingRow, A + c, headings.at(c), bold);
}

int writeStatementSheetLines(SheetWriter &sheet, const Statement &statement, int firstRow)
{
    int row = firstRow;
    // Numbering restarts at 1 on every call, whatever firstRow is.
    int number = 1;
    for (const StatementLine &line : statement.lines) {
        sheet.writeInteger(row, A, number++);
        // Empty door, block, flat and currency texts leave their cells unwritten. Date, holder,
        // description and the three amounts are written on every row, even when an amount is zero.
        if (!line.outerDoor.isEmpty())
            sheet.writeText(row, B, line.outerDoor);
        if (!line.block.isEmpty())
            sheet.writeText(row, C, line.block);
        if (!line.flat.isEmpty())
            sheet.writeText(row, D, line.flat);
        sheet.writeDate(row, E, line.date);
        sheet.writeText(row, F, line.holder);
        sheet.writeText(row, G, line.description);
        sheet.writeNumber(row, H, line.debit.toDouble());
        sheet.writeNumber(row, I, line.credit.toDouble());
        if (!line.currency.isEmpty())
            sheet.writeText(row, J, line.currency);
        sheet.writeNumber(row, K, line.balance.toDouble());
        ++row;
    }
    return row;
}

void finishStatementSheet(SheetWriter &sheet)
{
    // Rows 6 to 5000, from column G to column 14, get the amount format. That covers the amount
    // and balance columns H-K however many lines were written.
    sheet.formatRange(6, G, 5000, 14,
                      CellStyle::withFormat(QString::fromLatin1(kAmountCellFormat)));
    sheet.fitColumnWidths(5);
}

Result writeStatementExport(const QString &path, const Statement &statement,
                            const SiteLetterhead &site)
{
    SheetWriter sheet(path);
    const CellStyle bold = CellStyle::makeBold();
    const QString currency = statement.filter.currency;
    writeStatementSheetHeading(sheet, statement, site);

    const int row7 = kStatementCarryOverRow;
    sheet.writeText(row7, G, QStringLiteral("NAKLİ YEKÜN"), bold);
    sheet.writeNumber(row7, H, statement.carryOver.debit.toDouble());
    sheet.writeNumber(row7, I, statement.carryOver.credit.toDouble());
    sheet.writeText(row7, J, currency);
    sheet.writeNumber(row7, K, statement.carryOver.balance().toDouble());

    // The helper returns the row after the last movement, so subtracting one gives the last
    // written row. With no lines this is 7, and the SUM ranges then cover only the carry-over row.
    const int lastRow = writeStatementSheetLines(sheet, statement, kStatementFirstLineRow) - 1;
    const int totalRow = statementExportTotalRow(statement);
    // The formulas run from the carry-over row, so their results are the totals.
    sheet.writeText(totalRow, G, QStringLiteral("TOPLAM TUTARLAR"));
    // Each formula is stored with statement.totals as its result, which is what readers that do
    // not recalculate will show.
    sheet.writeFormula(totalRow, H, QStringLiteral("=SUM(H7:H%1)").arg(lastRow),
                       statement.totals.debit.toDouble());
    sheet.writeFormula(totalRow, I, QStringLiteral("=SUM(I7:I%1)").arg(lastRow),
                       statement.totals.credit.toDouble());
    sheet.writeText(totalRow, J, currency);
    // The final balance is a plain number, not a formula.
    sheet.writeNumber(totalRow, K, statement.finalBalance().toDouble());
    // Bolds the whole A-K total row after it is written, including the TOPLAM TUTARLAR label
    // written without a style.
    sheet.formatRange(totalRow, A, totalRow, K, bold);

    finishStatementSheet(sheet);
    return sheet.close();
}

} // namespace dalvira
