/*
 * Renders a balance list as CSV text. The first line holds the captions balanceColumns gives for
 * the list's kind and types. Each row, total rows included, then gets one line of balanceCellText
 * cells in the same column order.
 */
#include "balances/BalanceListCsv.h"

#include "balances/BalanceListColumns.h"
#include "spreadsheet/CsvText.h"

namespace dalvira {

QString balanceListCsv(const BalanceList &list)
{
    const QList<BalanceColumn> columns = balanceColumns(list.kind, list.types);
    QStringList captions;
    for (const BalanceColumn &column : columns)
        captions << column.caption;
    QString text = csvLine(captions);
    for (const BalanceRow &row : list.rows) {
        QStringList cells;
        for (const BalanceColumn &column : columns)
            cells << balanceCellText(list.kind, row, column);
        text += csvLine(cells);
    }
    return text;
}

} // namespace dalvira
