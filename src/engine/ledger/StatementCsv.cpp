/*
 * Builds the statement's CSV text. The lines are loaded into a StatementModel so each grid cell
 * carries the model's display text, and the running balance is added after them. A blank line then
 * separates the three figure lines, which are produced by figureLine from the carry-over, the
 * totals and the period sums.
 */
#include "ledger/StatementCsv.h"

#include "common/Formats.h"
#include "ledger/StatementModel.h"
#include "spreadsheet/CsvText.h"

namespace dalvira {

namespace {

// One figure line holds the caption, then debit, credit and their balance, each converted to
// double and formatted with the given format.
QStringList figureLine(const QString &caption, const LedgerSums &sums, const char *format)
{
    return {caption, formatAmount(sums.debit.toDouble(), format),
            formatAmount(sums.credit.toDouble(), format),
            formatAmount(sums.balance().toDouble(), format)};
}

} // namespace

QString statementCsv(const Statement &statement)
{
    StatementModel model;
    model.setLines(statement.lines);
    QStringList captions;
    for (int c = 0; c < StatementModel::ColumnCount; ++c)
        captions << StatementModel::columnTitle(c);
    captions << QStringLiteral("Bakiye");
    QString text = csvLine(captions);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < StatementModel::ColumnCount; ++c)
            cells << model.data(model.index(r, c)).toString();
        // Rows are matched to statement.lines by index, so this needs the model to show one row
        // per line, in the same order.
        cells << statement.lines.at(r).balance.toText();
        text += csvLine(cells);
    }
    text += QLatin1Char('\n');
    text += csvLine(figureLine(QStringLiteral("Devir"), statement.carryOver, kAmountFormat));
    text += csvLine(figureLine(QStringLiteral("T."), statement.totals, kAmountFormat));
    // The period line uses the no-zero format, while the carry-over and totals lines use the plain
    // amount format.
    text += csvLine(figureLine(QStringLiteral("D."), statement.period(), kAmountFormatNoZero));
    return text;
}

} // namespace dalvira
